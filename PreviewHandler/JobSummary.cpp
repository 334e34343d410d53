// The text under the picture.
// It takes a handful of values and counts its way past the other lines.
#include "PreviewHandler/JobSummary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Preview {
namespace {

// Reads a job from a text in which a value is known only by its line, and formats it as labelled
// lines. buildJobSummary() has readJob() draw line after line from a Lines cursor, then joins the
// time, the material and either the tube or the sheet size. The order of reads in readJob() is the
// format itself: one read too many or too few shifts the values after it. The version decides
// which blocks are read and which labels are printed. The material fields are views into the
// input, which must outlive the Job.
enum class TubeShape { Round, Square, Rectangle };

/// Lengths are millimetres.
struct Job {
    int version = 0;
    bool inches = false;
    bool tube = false;
    TubeShape shape = TubeShape::Round;
    std::string_view material;
    std::string_view materialType;
    double width = 0.0;
    double height = 0.0;
    double thickness = 0.0;
    double cornerRadius = 0.0;
    double tubeLength = 0.0;
    double sheetX = 0.0;
    double sheetY = 0.0;
    int seconds = 0;
};

/// Past the end of the text every line is empty.
class Lines {
public:
    explicit Lines(std::string_view text) : m_rest(text) {}

    bool atEnd() const { return m_rest.empty(); }

    std::string_view text()
    {
        std::string_view line = m_rest.substr(0, m_rest.find('\n'));
        // The newline goes too, if there is one. Of "a\nb" the first call removes two characters;
        // on the remaining "b", size + 1 is 2 and is cut to 1.
        m_rest.remove_prefix(std::min(line.size() + 1, m_rest.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    void skip(long long count)
    {
        // Stopping at the end keeps a huge count in a damaged text from costing more than the
        // lines that are left.
        for (; count > 0 && !atEnd(); --count)
            text();
    }

    /// What the line starts with; 0 if that is no finite number of the type.
    template <typename Number>
    Number number()
    {
        std::string_view line = text();
        // from_chars accepts neither leading blanks nor a plus sign. A line of nothing else gives
        // npos, which min() turns into its full length.
        line.remove_prefix(std::min(line.find_first_not_of(" \t+"), line.size()));
        Number value{};
        // Trailing text is ignored: "12.5 x" reads as 12.5, or as 12 for an int. If nothing
        // matches or the number is out of range, the value stays 0.
        std::from_chars(line.data(), line.data() + line.size(), value);
        // from_chars also reads "inf" and "nan" as doubles; they become 0 here.
        return std::isfinite(static_cast<double>(value)) ? value : Number{};
    }

private:
    std::string_view m_rest;
};

/// The word is in lower case.
bool startsWithWord(std::string_view text, std::string_view word)
{
    constexpr char kLowerCaseBit = 0x20;
    // Setting the bit turns an ASCII capital into its small letter: 'I' is 0x49 and becomes 0x69,
    // 'i'.
    return text.size() >= word.size() && std::equal(word.begin(), word.end(), text.begin(),
                                                    [](char w, char t) { return w == (t | kLowerCaseBit); });
}

TubeShape toShape(std::string_view text)
{
    const auto is = [&](std::string_view word) {
        return text.size() == word.size() && startsWithWord(text, word);
    };
    // Anything but the two exact words, an empty line included, counts as round.
    return is("square") ? TubeShape::Square : is("rectangle") ? TubeShape::Rectangle : TubeShape::Round;
}

void skipPathRecords(Lines& lines)
{
    constexpr int kOffsetLines = 4;
    constexpr long long kTabLines = 7;
    // A path takes two lines, a number with four more lines if it is positive, and a tab count
    // with seven lines per tab. With offset 1 and two tabs that is 2 + 1 + 4 + 1 + 14 = 22 lines.
    for (int paths = lines.number<int>(); paths > 0 && !lines.atEnd(); --paths) {
        lines.skip(2);
        lines.skip(lines.number<int>() > 0 ? kOffsetLines : 0);
        // kTabLines is a long long so that a large count cannot overflow the product. A negative
        // one skips nothing.
        lines.skip(lines.number<int>() * kTabLines);
    }
}

Job readJob(Lines lines)
{
    Job job;
    job.version = lines.number<int>();
    lines.skip(1);
    job.inches = startsWithWord(lines.text(), "i");
    job.tube = lines.number<int>() != 0;
    job.materialType = lines.text();
    job.shape = toShape(lines.text());
    job.width = lines.number<double>();
    job.thickness = lines.number<double>();
    // Tubes that are not round have three more lines here, the corner radius in the middle.
    if (job.shape != TubeShape::Round) {
        lines.skip(1);
        job.cornerRadius = lines.number<double>();
        lines.skip(1);
    }
    lines.skip(3);
    skipPathRecords(lines);
    lines.skip(2);

    // Newer versions append their blocks after the older ones, so these tests must stay in
    // ascending order.
    if (job.version >= 1) {
        job.material = lines.text();
        job.height = lines.number<double>();
        lines.skip(3);
    }
    if (job.version >= 2) {
        lines.skip(1);
        job.tubeLength = lines.number<double>();
        job.sheetX = lines.number<double>();
        job.sheetY = lines.number<double>();
    }
    if (job.version >= 8) {
        // Versions 3 to 7 do not get here; their seconds stay 0 and no time is printed.
        lines.skip(1 + 2 + 5 + 2 + 4); // the blocks of versions 3 to 7
        job.seconds = lines.number<int>();
    }
    return job;
}

/// At most 128 characters. A byte that is no UTF-8 is taken as Latin-1, in which older projects were written.
std::u16string decode(std::string_view bytes)
{
    constexpr int kMaxCharacters = 128;
    std::u16string text;
    // This counts code points; one above 0xFFFF adds two UTF-16 units to the text.
    for (int count = 0; count < kMaxCharacters && !bytes.empty(); ++count) {
        const auto byte = [&](std::size_t i) -> char32_t {
            // Reading 0 past the end makes a sequence that is cut off invalid, since 0 is no
            // continuation byte.
            return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
        };
        // Below 0xC2 lie ASCII, stray continuation bytes and two lead bytes that could only begin
        // overlong forms, so each of these stands alone.
        std::size_t length = byte(0) < 0xC2 ? 1 : byte(0) < 0xE0 ? 2 : byte(0) < 0xF0 ? 3 : 4;
        // The mask keeps the payload of the lead byte. For C3 A9 the length is 2 and the mask
        // 0x1F, which leaves 3; the loop then makes 3 << 6 | 0x29 = 0xE9.
        char32_t code = length == 1 ? byte(0) : byte(0) & (0xFFU >> (length + 1));
        bool valid = true;
        for (std::size_t i = 1; i < length; ++i) {
            valid = valid && (byte(i) & 0xC0U) == 0x80;
            code = code << 6U | (byte(i) & 0x3FU);
        }
        // Only the first byte is used up, as Latin-1; those after it get their own try.
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            code = byte(0);
            length = 1;
        }
        // 0xD7C0 is 0xD800 less 0x10000 >> 10, which saves a subtraction: 0x1F600 becomes 0xD83D
        // and 0xDE00. In the other branch control characters, tabs and line breaks included, turn
        // into spaces, so a value cannot break the layout.
        if (code > 0xFFFF)
            text += {static_cast<char16_t>(0xD7C0 + (code >> 10U)),
                     static_cast<char16_t>(0xDC00 + (code & 0x3FFU))};
        else
            text += code < u' ' ? u' ' : static_cast<char16_t>(code);
        bytes.remove_prefix(length);
    }
    return text;
}

/// In the job's unit and with its sign, without trailing zeros but for one after the point.
std::u16string length(const Job& job, double millimetres, int decimals)
{
    std::array<char, 32> digits{};
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(),
                      job.inches ? millimetres / 25.4 : millimetres, std::chars_format::fixed, decimals);
    // A number too long for the buffer is shown as a question mark.
    std::u16string text = result.ec == std::errc() ? std::u16string(digits.data(), result.ptr) : u"?";
    // "3.500" becomes "3.5", and "3.000" becomes "3.", which gets its zero back below. `decimals`
    // must be at least 1: without a point, "100" would shrink to "1".
    text.erase(text.find_last_not_of(u'0') + 1);
    return text + (text.back() == u'.' ? u"0" : u"") + (job.inches ? u"\"" : u"mm");
}

std::u16string timeLine(int seconds)
{
    if (seconds <= 0)
        return {};
    const auto twoDigits = [](int value) { return (value < 10 ? ":0" : ":") + std::to_string(value); };
    // 3725 seconds are 62 minutes and give "1:02:05 hrs"; 65 give "1:05 mins" and 45 give "45
    // secs".
    const int minutes = seconds / 60;
    const std::string time = minutes >= 60 ? std::to_string(minutes / 60) + twoDigits(minutes % 60) +
                                                 twoDigits(seconds % 60) + " hrs"
                             : minutes > 0 ? std::to_string(minutes) + twoDigits(seconds % 60) + " mins"
                                           : std::to_string(seconds) + " secs";
    return u"\r\nJob Time:\t" + decode(time);
}

std::u16string tubeLines(const Job& job)
{
    const std::u16string width = length(job, job.width, 3);
    const std::u16string radius = u"\r\n\t" + length(job, job.cornerRadius, 3) + u" radius,";
    std::u16string text;
    switch (job.shape) {
    case TubeShape::Round: text = u"\r\nRound Tube\t" + width + u" diameter,"; break;
    case TubeShape::Square: text = u"\r\nSquare Tube\t" + width + u"," + radius; break;
    case TubeShape::Rectangle:
        text = u"\r\nRectangle Tube\t" + width + u", x " + length(job, job.height, 3) + u"," + radius;
        break;
    }
    text += u"\r\n\t" + length(job, job.thickness, 4) + u" wall";
    if (job.version >= 2)
        text += u"\r\nTube Length:\t" + length(job, job.tubeLength, 3);
    return text;
}

} // namespace

std::u16string buildJobSummary(std::string_view toolPaths)
{
    const Job job = readJob(Lines(toolPaths));
    std::u16string text = timeLine(job.seconds) + u"\r\nMaterial:\t";
    // For a sheet the thickness precedes the material; for a tube tubeLines() prints it as the
    // wall.
    if (!job.tube)
        text += length(job, job.thickness, 4) + u" ";
    // Version 0 has no material name, so its type follows the "Material:" label directly.
    if (job.version >= 1)
        text += decode(job.material) + u"\r\nMaterial Type:\t";
    text += decode(job.materialType);

    if (job.tube)
        text += tubeLines(job);
    else if (job.version >= 2)
        text += u"\r\nSheet Size:\t" + length(job, job.sheetX, 2) + u" x " + length(job, job.sheetY, 2);
    return text;
}

} // namespace Preview
