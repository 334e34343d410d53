// The codes inside the texts of a drawing.
// All codes are ASCII, so the UTF-8 text can be walked byte by byte.
#include "Drawing/TextCodes.h"

#include "Geometry/Units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

namespace Drawing {
namespace {

// Two readers of text share `takeSpecialCharacter`: `plainText` for single lines, and
// `ContentsParser`, behind `parseParagraphs`, for formatted contents. The helpers named take...
// cut what they read off the front of a view, so the shrinking view is the reading position. The
// parser keeps the format in force, a stack of the formats outside open braces, and the paragraph
// being built. Codes change that state, and `append` gives text the format in force at that
// moment.
constexpr std::size_t npos = std::string_view::npos;

/// Takes a %% code off the front of `rest` and gives what it stands for; leaves `rest` alone when it starts
/// otherwise.
std::optional<std::string> takeSpecialCharacter(std::string_view& rest)
{
    if (rest.size() < 3 || rest.substr(0, 2) != "%%")
        return std::nullopt;
    // Each letter stands in both cases, so half its index selects the meaning: 'D' at 3 gives
    // entry 1, the degree sign, and '%' at 12 gives entry 6. A new pair must therefore go before
    // the single '%'. An empty meaning still counts as a code taken, which is how the line
    // switches disappear.
    constexpr std::string_view kLetters = "cCdDpPuUoOkK%";
    constexpr const char* kMeanings[] = {"Ø", "°", "±", "", "", "", "%"};
    if (const std::size_t letter = kLetters.find(rest[2]); letter != npos) {
        rest.remove_prefix(3);
        return kMeanings[letter / 2];
    }
    const std::string_view digits = rest.substr(2, 3);
    unsigned code = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), code).ptr;
    // Exactly three digits are needed: with "%%65" or "%%6a5" the end falls short and the text
    // stays as it is. Control characters below the blank are refused too.
    if (end != digits.data() + 3 || code < ' ')
        return std::nullopt;
    rest.remove_prefix(5);
    if (code < 0x80)
        return std::string(1, static_cast<char>(code));
    // Three digits reach 999 at most, below 0x800, so two UTF-8 bytes are enough: 176 becomes C2
    // B0, the degree sign.
    return std::string{static_cast<char>(0xC0U | code >> 6U), static_cast<char>(0x80U | (code & 0x3FU))};
}

std::string_view takeUntil(std::string_view& rest, char delimiter)
{
    // The delimiter is consumed but not returned: "a;b" gives "a" and leaves "b". Without a
    // delimiter everything is taken, and the minimum keeps the cut within the view.
    const std::string_view taken = rest.substr(0, rest.find(delimiter));
    rest.remove_prefix(std::min(taken.size() + 1, rest.size()));
    return taken;
}

std::optional<double> leadingNumber(std::string_view text)
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // What follows the number is ignored, so "2.5x" gives 2.5. The check for finite values is
    // needed because `from_chars` also accepts "inf" and "nan".
    return result.ec == std::errc() && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

/// "2.5" is a size, and "2.5x" a multiple of the current one. Nonsense keeps the current size.
double changedSize(std::string_view argument, double current)
{
    constexpr double kLargestSize = 1e9;
    const bool relative = !argument.empty() && (argument.back() == 'x' || argument.back() == 'X');
    // An unreadable number counts as 0 and so fails the range test below, as negative sizes do.
    // With a current size of 3, "0.5x" gives 1.5 and "0.5" gives 0.5.
    const double size = leadingNumber(argument).value_or(0.0) * (relative ? current : 1.0);
    return size > 0.0 && size < kLargestSize ? size : current;
}

/// Such as "Arial|b1|i0|c0|p34".
Font fontOf(std::string_view argument, bool isFile)
{
    constexpr std::size_t kLongestName = 260; // Every run holds a copy.
    Font font;
    std::string_view name = takeUntil(argument, '|').substr(0, kLongestName);
    // "txt,big" gives the file "txt" and the big font "big". `takeUntil` shortens `name`, so the
    // file must be taken first.
    if (isFile) {
        font.file = takeUntil(name, ',');
        font.bigFontFile = name;
    } else {
        font.typeface = name;
    }
    while (!argument.empty()) {
        const std::string_view option = takeUntil(argument, '|');
        font.bold = font.bold || option == "b1";
        font.italic = font.italic || option == "i1";
    }
    return font;
}

// Decides whether `append` may extend the last run. A new formatting field must be added to the
// list, or texts that differ only in it would be merged.
bool sameFormat(const TextFragment& a, const TextFragment& b)
{
    const auto format = [](const TextFragment& f) {
        return std::tie(f.font.typeface, f.font.file, f.font.bigFontFile, f.font.bold, f.font.italic,
                        f.capsHeight, f.widthFactor, f.obliqueAngle, f.trackingFactor, f.stackTop,
                        f.stackBottom, f.underlined, f.overlined, f.strikeThrough);
    };
    return format(a) == format(b);
}

// Good for one run only, since `run` moves the paragraphs out. It holds a view of the contents,
// which must outlive it.
class ContentsParser {
public:
    ContentsParser(std::string_view contents, TextFragment start)
        : m_rest(contents), m_format(std::move(start))
    {}

    std::vector<Paragraph> run()
    {
        while (!m_rest.empty()) {
            if (const auto special = takeSpecialCharacter(m_rest)) {
                append(*special);
                continue;
            }
            const char character = take();
            // A backslash that ends the contents has no code after it and is shown as text.
            if (character == '\\' && !m_rest.empty())
                applyCode(take());
            else if (character == '{')
                m_outerFormats.push_back(m_format);
            else if (character == '}')
                leaveGroup();
            else if (character == '\n')
                endParagraph();
            else if (character != '\r')
                append({&character, 1});
        }
        // What follows the last break is a paragraph too, so empty contents give one paragraph
        // without runs.
        endParagraph();
        return std::move(m_paragraphs);
    }

private:
    char take()
    {
        const char character = m_rest.front();
        m_rest.remove_prefix(1);
        return character;
    }

    std::string_view takeArgument() { return takeUntil(m_rest, ';'); }

    /// The semicolon after a number is optional.
    std::string_view takeNumber()
    {
        std::size_t size = std::min(m_rest.find_first_not_of("0123456789.+-eE"), m_rest.size());
        // `substr` at the very end gives an empty view, where indexing would read past it.
        // "2.5x;abc" returns "2.5x" and leaves "abc".
        size += m_rest.substr(size, 1) == "x" || m_rest.substr(size, 1) == "X" ? 1 : 0;
        const std::string_view number = m_rest.substr(0, size);
        m_rest.remove_prefix(size + (m_rest.substr(size, 1) == ";" ? 1 : 0));
        return number;
    }

    void applyCode(char code)
    {
        switch (code) {
        case 'P':
        case 'N':
        case 'X': return endParagraph();
        case 'p': return applyParagraphOptions(takeArgument());
        case 'S': return appendStack();
        case '~': return append("\u00A0");
        case '\\':
        case '{':
        case '}': return append({&code, 1});
        case 'A':
        case 'C':
        case 'c':
            takeNumber(); // Alignment within the line, and colour.
            return;
        default:
            // An unknown code is shown with its backslash, and whatever follows it is read as
            // ordinary text.
            if (!applyFormatCode(code))
                append(std::string{'\\', code});
        }
    }

    // Returns false, with nothing consumed, for a letter that is no format code. Changes last
    // until the enclosing brace closes. An unreadable size keeps the old one, but an unreadable
    // oblique angle becomes 0.
    bool applyFormatCode(char code)
    {
        if (code == 'f' || code == 'F')
            m_format.font = fontOf(takeArgument(), code == 'F');
        else if (code == 'H')
            m_format.capsHeight = changedSize(takeNumber(), m_format.capsHeight);
        else if (code == 'W')
            m_format.widthFactor = changedSize(takeNumber(), m_format.widthFactor);
        else if (code == 'T')
            m_format.trackingFactor = changedSize(takeNumber(), m_format.trackingFactor);
        else if (code == 'Q')
            m_format.obliqueAngle = Geometry::toRadians(leadingNumber(takeNumber()).value_or(0.0));
        else if (code == 'L' || code == 'l')
            m_format.underlined = code == 'L';
        else if (code == 'O' || code == 'o')
            m_format.overlined = code == 'O';
        else if (code == 'K' || code == 'k')
            m_format.strikeThrough = code == 'K';
        else
            return false;
        return true;
    }

    /// Such as "xi-3,l3,qc,sm1.5". The options stay in force for the paragraphs that follow.
    void applyParagraphOptions(std::string_view options)
    {
        while (!options.empty()) {
            std::string_view option = takeUntil(options, ',');
            option.remove_prefix(option.substr(0, 1) == "x" ? 1 : 0);
            // The exact options must be tested before the bare "q", which takes the remaining
            // alignments as left. A reset value makes the layout fall back on that of the whole
            // text. Options not listed here are ignored.
            if (option == "qc")
                m_paragraph.alignment = HorizontalMode::Centre;
            else if (option == "qr")
                m_paragraph.alignment = HorizontalMode::Right;
            else if (option == "q*")
                m_paragraph.alignment.reset();
            else if (option.substr(0, 1) == "q")
                m_paragraph.alignment = HorizontalMode::Left;
            else if (option.substr(0, 2) == "sm")
                m_paragraph.lineSpacingFactor = changedSize(option.substr(2), 1.0);
            else if (option == "s*")
                m_paragraph.lineSpacingFactor.reset();
        }
    }

    /// "1/2" and "1#2" are fractions; "+0.1^-0.2" has no bar, and may lack either half.
    void appendStack()
    {
        std::string halves[2];
        char separator = '\0';
        while (!m_rest.empty()) {
            const char character = take();
            if (character == ';')
                break;
            // Only the first separator divides: "1/2/3" gives "1" and "2/3". An escaped character
            // is taken literally below, so "\;" does not end the stack.
            if (separator == '\0' && (character == '/' || character == '#' || character == '^')) {
                separator = character;
            } else {
                halves[separator == '\0' ? 0 : 1] +=
                    character == '\\' && !m_rest.empty() ? take() : character;
            }
        }
        // The flags are part of the format, so each half gets a run of its own. The loop above
        // copies %% codes unread, which is why the halves go through `plainText`.
        m_format.stackTop = true;
        append(plainText(halves[0]) + (halves[0].empty() || halves[1].empty() ? "" : "/"));
        m_format.stackTop = false;
        m_format.stackBottom = true;
        append(plainText(halves[1]));
        m_format.stackBottom = false;
    }

    void append(std::string_view text)
    {
        // Dropped switches such as %%u arrive here as empty text; a run for them would hide that
        // the paragraph is empty.
        if (text.empty())
            return;
        if (m_paragraph.runs.empty() || !sameFormat(m_paragraph.runs.back().format, m_format))
            m_paragraph.runs.push_back({{}, m_format});
        m_paragraph.runs.back().text += text;
    }

    void leaveGroup()
    {
        // A closing brace without an opening one is ignored. Paragraph options are not part of the
        // format, so they outlast the group.
        if (!m_outerFormats.empty()) {
            m_format = std::move(m_outerFormats.back());
            m_outerFormats.pop_back();
        }
    }

    void endParagraph()
    {
        // Only the runs are cleared after the copy, so alignment and line spacing carry over to
        // the next paragraph.
        m_paragraph.emptyHeight = m_format.capsHeight;
        m_paragraphs.push_back(m_paragraph);
        m_paragraph.runs.clear();
    }

    std::string_view m_rest;
    TextFragment m_format;
    std::vector<TextFragment> m_outerFormats;
    Paragraph m_paragraph;
    std::vector<Paragraph> m_paragraphs;
};

} // namespace

std::string plainText(std::string_view text)
{
    std::string plain;
    while (!text.empty()) {
        // What a code gives is not read again: "%%%%c" becomes "%%c", not a diameter sign.
        if (const auto special = takeSpecialCharacter(text)) {
            plain += *special;
        } else {
            plain += text.front();
            text.remove_prefix(1);
        }
    }
    return plain;
}

// `start` should have no text of its own: each run copies it as its format, and the layout appends
// the run's text to that copy.
std::vector<Paragraph> parseParagraphs(std::string_view contents, const TextFragment& start)
{
    return ContentsParser(contents, start).run();
}

} // namespace Drawing
