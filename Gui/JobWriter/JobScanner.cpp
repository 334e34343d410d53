// Splits a job text into lines and raster blocks, and tells what each line commands.
// Commands are found as the controller finds them: by a word anywhere in the line, in a fixed order.
#include "Gui/JobWriter/JobScanner.h"

#include "Support/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace CindralGui {

namespace {

using Support::contains;
using Support::startsWith;
using Kind = JobLine::Kind;

constexpr std::string_view kRasterWord = " PICT2";
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::size_t kLongestLine = 999;
/// Readers walk an arc in small single-precision steps, which stop advancing on huge angles. No arc has ten
/// turns.
constexpr float kLargestArcAngle = 3600.0F;

// The line feed is not among the blanks, but a carriage return is, so numbers and words can be
// read across it.
void skipBlanks(std::string_view& text)
{
    // An all-blank text gives npos here, which the minimum turns into the size, so the text
    // becomes empty. Removing more than the size would be undefined.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
}

/// Takes a number from the front of `text`.
template <class Number>
std::optional<Number> take(std::string_view& text)
{
    skipBlanks(text);
    // std::from_chars does not accept a leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars also reads "inf" and "nan", which the finiteness test turns away. On failure
    // `text` has lost its blanks and plus sign, but nothing of what followed them.
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// Stops at the first number that cannot be read. The earlier ones are then already stored and
// taken from `text`. `count` may be 5 at most, or `at` throws.
bool takeNumbers(std::string_view& text, std::size_t count, std::array<float, 5>& numbers)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = take<float>(text);
        if (!number)
            return false;
        numbers.at(i) = *number;
    }
    return true;
}

// Compares a prefix and does not ask for a blank after it, so "U" would also be taken from the
// front of "U5".
bool takeWord(std::string_view& text, std::string_view word)
{
    skipBlanks(text);
    if (!startsWith(text, word))
        return false;
    text.remove_prefix(word.size());
    return true;
}

// `word` and `commented` are searched for in the whole line, hence their leading blanks.
// `numberCount` is how many numbers must stand at the front of the line.
struct MoveForm {
    std::string_view word;
    std::string_view commented;
    std::size_t numberCount;
    Kind kind;
};

/// " U5" comes before " U", which it contains.
constexpr std::array<MoveForm, 4> kMoveForms{{{" AC", " AC ` ", 2, Kind::MoveXY},
                                              {" U5", " U5 ` ", 5, Kind::MoveXYZU},
                                              {" U", " U ` ", 3, Kind::MoveXYZ},
                                              {" R", " R ` ", 5, Kind::Arc}}};

// The numbers come before their word: "1.5 2 AC" gives 1.5 and 2. `line.penDown` must still hold
// the state from before this line.
bool readMove(const MoveForm& form, JobLine& line)
{
    std::string_view rest = line.text;
    if (!takeNumbers(rest, form.numberCount, line.numbers))
        return false;
    if (line.penDown && contains(line.text, form.commented)) {
        // A comment on a cutting move carries two numbers.
        std::array<float, 5> unused{};
        // For "1 2 AC ` 3 4" the rest is now " AC ` 3 4". Word, backtick and two numbers must
        // follow one another, or the move counts as malformed.
        if (!takeWord(rest, form.word.substr(1)) || !takeWord(rest, "`") || !takeNumbers(rest, 2, unused))
            return false;
    }
    if (form.kind == Kind::Arc)
        return std::abs(line.numbers[3]) <= kLargestArcAngle && std::abs(line.numbers[4]) <= kLargestArcAngle;
    return form.kind != Kind::MoveXYZU || std::abs(line.numbers[3]) <= kLargestRotation;
}

// The first match wins, so the order of the tests is part of the result: a line with both " PU"
// and " AC" lifts the pen and does not move.
Kind classify(JobLine& line)
{
    std::string_view text = line.text;
    if (startsWith(text, "`") || contains(text, "ifmissing"))
        return Kind::Comment;
    if (contains(text, " PU"))
        return Kind::PenUp;
    if (contains(text, kRasterWord))
        return Kind::Raster;
    if (contains(text, " tool_change"))
        return Kind::ToolChange;
    if (contains(text, " set_port_ex"))
        return Kind::Port;
    // The integer after the two offsets must be there, but its value is dropped: "0.5 0 3 cr_srt"
    // stores 0.5 and 0.
    if (contains(text, " cr_srt"))
        return takeNumbers(text, 2, line.numbers) && take<int>(text) ? Kind::CopyOffset : Kind::Malformed;
    if (contains(text, " SPU"))
        return takeNumbers(text, 1, line.numbers) ? Kind::PenUpHeight : Kind::Malformed;
    // With the pen already down, " PD" is passed over and the line may still count as a move.
    if (!line.penDown && contains(text, " PD"))
        return Kind::PenDown;
    for (const MoveForm& form : kMoveForms) {
        // The first form found decides. If its numbers are bad, the later forms are not tried.
        if (contains(text, form.word))
            return readMove(form, line) ? form.kind : Kind::Malformed;
    }
    return Kind::Other;
}

/// The part of a line in which command words count.
std::string commandText(std::string_view line)
{
    line = line.substr(0, line.find('\0'));
    // A tilde after the raster word is one of the block's bytes; one before it opens free text.
    const std::size_t opening = line.find('~');
    const std::size_t raster = line.substr(0, opening).find(kRasterWord);
    // The text ends right behind the raster word, so its size is also the offset of the next byte
    // in the source. `takeRasterBlock` relies on this.
    if (raster != std::string_view::npos)
        return std::string(line.substr(0, raster + kRasterWord.size()));

    std::string text(line.substr(0, opening));
    // What lies between the first and the last tilde is dropped: "1 2 AC ~note~ x" becomes "1 2 AC
    // ~ x". With a single tilde both searches find the same place and nothing is lost.
    if (opening != std::string_view::npos)
        text += line.substr(line.rfind('~'));
    text.resize(std::min(text.size(), kLongestLine));
    return text;
}

} // namespace

std::vector<std::string_view> JobLine::words() const
{
    std::vector<std::string_view> result = Support::split(text, ' ');
    // Several blanks in a row leave empty pieces, which would shift the position of the words.
    result.erase(std::remove(result.begin(), result.end(), std::string_view()), result.end());
    return result;
}

std::optional<float> numberIn(std::string_view word)
{
    return take<float>(word);
}

std::optional<JobLine> JobScanner::next()
{
    if (m_rest.empty())
        return std::nullopt;
    const std::string_view start = m_rest;
    const std::size_t length = std::min(start.find('\n'), start.size());
    // Steps over the line feed too, unless the text ends without one. A raster block moves
    // `m_rest` again later.
    m_rest.remove_prefix(std::min(length + 1, start.size()));

    JobLine line;
    line.text = commandText(start.substr(0, length));
    // `classify` needs the pen state from before the line. The state after it is stored further
    // down.
    line.penDown = m_penDown;
    line.kind = classify(line);
    if (line.kind == Kind::Raster)
        takeRasterBlock(line, start);

    if (line.kind == Kind::PenUp || line.kind == Kind::Raster)
        m_penDown = false;
    else if (line.kind == Kind::PenDown)
        m_penDown = true;
    line.penDown = m_penDown;
    // Both views end where the job text ends, so the difference of their sizes is what was
    // consumed, raster bytes included.
    line.source = start.substr(0, start.size() - m_rest.size());
    return line;
}

// Works on `start`, not on the line, because the counted bytes may themselves contain line feeds.
// For "5 PICT2\r", five bytes and "\r\n", the head takes 7 bytes, the block starts at offset 8 and
// the source is 15 bytes long.
void JobScanner::takeRasterBlock(JobLine& line, std::string_view start)
{
    std::string_view rest = start.substr(0, line.text.size());
    const auto count = take<long long>(rest);
    if (!count)
        return;
    // From here on an empty block means that there was a count but no usable bytes. If the head is
    // wrong, reading goes on at the next line.
    line.block = std::string_view();
    if (*count < 0 || !takeWord(rest, kRasterWord.substr(1)) || start.substr(line.text.size(), 1) != "\r")
        return;

    m_rest = start.substr(line.text.size() + 1);
    const auto size = static_cast<std::size_t>(*count);
    if (size <= m_rest.size())
        line.block = m_rest.substr(0, size);
    // A count beyond the end of the text uses up all that is left, and the block stays empty.
    m_rest.remove_prefix(std::min(size, m_rest.size()));
    if (startsWith(m_rest, "\r\n"))
        m_rest.remove_prefix(2);
}

} // namespace CindralGui
