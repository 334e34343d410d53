// Splits the bytes of an ASCII or binary DXF file into records of group codes and values.
// Every read is checked against the end of the bytes.
#include "Drawing/Dxf/Records.h"

#include "Drawing/Error.h"
#include "Support/Numbers.h"
#include "Support/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Drawing::Dxf {
namespace {

using namespace std::string_view_literals;

// Turns the file into groups with one group of lookahead. The constructor settles the format and
// stops at the first group 0; `read` then starts from the group held in `m_next`, sorts what
// follows into the record, and leaves the next group 0 for the following call. All bytes are taken
// through `takeLine` or `takeBytes`, which move `m_offset` forward. Texts stay views of the
// caller's bytes. Binary numbers are decoded at once, because their width has to be known to find
// the next group, while ASCII numbers stay text until `Tag::number` is called.
constexpr auto kBinarySentinel = "AutoCAD Binary DXF\r\n\x1a\0"sv;
constexpr auto kByteOrderMark = "\xEF\xBB\xBF"sv;
constexpr int kEmbeddedObjectCode = 101;
constexpr int kApplicationGroupCode = 102;
constexpr int kFirstExtendedCode = 1000;

enum class ValueType { Text, Chunk, Real, Int8, Int16, Int32, Int64 };

// A binary value does not tell its own type, so its width follows from the code alone. A wrong
// range here would put every later group out of step. Codes outside the table, such as 5 or 100,
// are text ended by a zero byte.
ValueType binaryTypeOf(int code)
{
    struct Range {
        int first;
        int last;
        ValueType type;
    };
    static constexpr Range kRanges[] = {
        {10, 59, ValueType::Real},      {60, 79, ValueType::Int16},    {90, 99, ValueType::Int32},
        {110, 149, ValueType::Real},    {160, 169, ValueType::Int64},  {170, 179, ValueType::Int16},
        {210, 239, ValueType::Real},    {270, 289, ValueType::Int16},  {290, 299, ValueType::Int8},
        {310, 319, ValueType::Chunk},   {370, 389, ValueType::Int16},  {400, 409, ValueType::Int16},
        {420, 429, ValueType::Int32},   {440, 459, ValueType::Int32},  {460, 469, ValueType::Real},
        {1004, 1004, ValueType::Chunk}, {1010, 1059, ValueType::Real}, {1060, 1070, ValueType::Int16},
        {1071, 1071, ValueType::Int32}};
    for (const Range& range : kRanges)
        if (code >= range.first && code <= range.last)
            return range.type;
    return ValueType::Text;
}

// Works the same on any host: the bytes 34 12 give 0x1234. The result is unsigned, so callers cast
// it to the width they read to get the sign back. It holds eight bytes at most.
std::uint64_t littleEndian(std::string_view bytes)
{
    std::uint64_t value = 0;
    // Goes from the last byte, the most significant, to the first. The cast to unsigned char keeps
    // bytes from 0x80 on from spreading their sign over the higher bits.
    for (std::size_t i = bytes.size(); i-- > 0;)
        value = value << 8U | static_cast<unsigned char>(bytes[i]);
    return value;
}

/// Files from DOS end in Ctrl-Z, and some programs pad theirs with zero bytes.
std::string_view withoutPadding(std::string_view text)
{
    // The suffix sv keeps the zero byte in the set; a plain literal would end before it. When
    // neither byte occurs, the search gives npos and the whole text is kept.
    return Support::trimmed(text.substr(0, text.find_first_of("\x1a\0"sv)));
}

} // namespace

void fail(const Location& where, const std::string& problem)
{
    throw Error((where.isByte ? "Byte " : "Line ") + std::to_string(where.number) + ": " + problem + ".");
}

// Cuts after 40 bytes, not characters. A UTF-8 sequence cut in two does no harm, since each byte
// beyond printable ASCII becomes a question mark.
std::string excerpt(std::string_view value)
{
    constexpr std::size_t kLongest = 40;
    std::string shown(value.substr(0, kLongest));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    return '"' + shown + (value.size() > kLongest ? "...\"" : "\"");
}

// Both sides of a comparison must go through this, or names that differ in case or outer spaces
// will not meet.
std::string nameKey(std::string_view name)
{
    return Support::toUpper(Support::trimmed(name));
}

// A binary group brings its number along; an ASCII one is parsed on each call. Infinity and NaN
// can arrive as the bits of a binary real, and are refused here rather than while reading.
double Tag::number() const
{
    const std::optional<double> value = binaryNumber ? binaryNumber : Support::parseDouble(text);
    if (!value || !std::isfinite(*value)) {
        fail(location, "group " + std::to_string(code) + " must hold a finite number" +
                           (binaryNumber ? "" : ", but holds " + excerpt(text)));
    }
    return *value;
}

int Tag::integer() const
{
    // Some programs write integers as "1.0".
    using Limits = std::numeric_limits<int>;
    // The clamp comes before the cast because converting a double beyond the range of int is
    // undefined: 3e9 gives 2147483647. A fraction is cut off, so 2.9 gives 2.
    return static_cast<int>(std::clamp<double>(number(), Limits::min(), Limits::max()));
}

// The pointer goes into `tags` and ends with the next `read` into the same record.
const Tag* Record::find(int code) const
{
    const auto found =
        std::find_if(tags.begin(), tags.end(), [code](const Tag& tag) { return tag.code == code; });
    return found == tags.end() ? nullptr : &*found;
}

// The fallback serves only for a missing group. A numeric group of a binary file is present but
// has an empty text.
std::string_view Record::text(int code, std::string_view fallback) const
{
    const Tag* tag = find(code);
    return tag ? tag->text : fallback;
}

double Record::number(int code, double fallback) const
{
    const Tag* tag = find(code);
    return tag ? tag->number() : fallback;
}

int Record::integer(int code, int fallback) const
{
    const Tag* tag = find(code);
    return tag ? tag->integer() : fallback;
}

// As soon as one coordinate is there, the missing ones are 0 and not those of the fallback: with a
// fallback of (0, 0, 1), a lone first group of 5 gives (5, 0, 0).
Point Record::point(int code, const Point& fallback) const
{
    if (!find(code) && !find(code + 10) && !find(code + 20))
        return fallback;
    return {number(code), number(code + 10), number(code + 20)};
}

std::vector<double> Record::numbers(int code) const
{
    std::vector<double> values;
    for (const Tag& tag : tags)
        if (tag.code == code)
            values.push_back(tag.number());
    return values;
}

// Each group of `code` starts a point, and the other two fill in the latest one. So 10, 20, 10, 20
// with the values 1, 2, 3, 4 give (1, 2, 0) and (3, 4, 0). A y or z ahead of the first point is
// dropped.
std::vector<Point> Record::points(int code) const
{
    std::vector<Point> values;
    for (const Tag& tag : tags)
        if (tag.code == code)
            values.push_back({tag.number(), 0.0, 0.0});
        else if (tag.code == code + 10 && !values.empty())
            values.back().y = tag.number();
        else if (tag.code == code + 20 && !values.empty())
            values.back().z = tag.number();
    return values;
}

RecordReader::RecordReader(std::string_view bytes) : m_bytes(bytes)
{
    if (Support::startsWith(bytes, kBinarySentinel)) {
        // The first group is 0 "SECTION": its code is one zero byte up to R12, and two from then on.
        m_offset = kBinarySentinel.size();
        // With codes of one byte, the second byte is already the S of SECTION; with codes of two,
        // it is the high byte of the code 0.
        const bool wordCodes = bytes.size() > m_offset + 1 && bytes[m_offset + 1] == '\0';
        m_format = wordCodes ? Format::BinaryWordCodes : Format::BinaryByteCodes;
    } else {
        m_offset = hasByteOrderMark() ? kByteOrderMark.size() : 0;
        // Lines may end in a lone carriage return, but only if the file has no line feed at all.
        // With CR LF the lines are split at the line feed, and `takeLine` strips the rest.
        m_lineEnd = bytes.find('\n') == std::string_view::npos ? '\r' : '\n';
    }
    // Groups ahead of the first record, such as comments, are passed over. From here on `m_next`
    // is either a group 0 or empty, which `read` and `nextType` rely on.
    do {
        m_next = readTag();
    } while (m_next && m_next->code != 0);
    if (!m_next)
        throw Error("The file holds no DXF drawing.");
}

bool RecordReader::hasByteOrderMark() const
{
    return Support::startsWith(m_bytes, kByteOrderMark);
}

void RecordReader::read(Record& record)
{
    if (!m_next)
        fail(here(), "the file ends in the middle of the drawing");
    record.type = m_next->text;
    record.location = m_next->location;
    record.tags.clear();
    record.extendedData.clear();

    bool inApplicationGroup = false;
    bool inEmbeddedObject = false;
    // Extended data is tested first, so it is kept even inside an application group or an embedded
    // object. A group 102 opens an application group if it starts with a brace "{", and otherwise
    // closes it. Nothing closes an embedded object: it lasts to the end of the record.
    for (m_next = readTag(); m_next && m_next->code != 0; m_next = readTag())
        if (m_next->code >= kFirstExtendedCode)
            record.extendedData.push_back(*m_next);
        else if (m_next->code == kApplicationGroupCode)
            inApplicationGroup = Support::startsWith(m_next->text, "{");
        else if (m_next->code == kEmbeddedObjectCode)
            inEmbeddedObject = true;
        else if (!inApplicationGroup && !inEmbeddedObject)
            record.tags.push_back(*m_next);
}

std::optional<Tag> RecordReader::readTag()
{
    if (m_offset >= m_bytes.size())
        return std::nullopt;
    std::optional<Tag> tag = m_format == Format::Ascii ? readAsciiTag() : readBinaryTag();
    // Only record types are stripped of padding, so that an EOF followed by Ctrl-Z is still
    // recognised. Moving the offset to the end makes the next call return nothing, after the EOF
    // record itself has been handed out.
    if (tag && tag->code == 0) {
        tag->text = withoutPadding(tag->text);
        if (tag->text == "EOF")
            m_offset = m_bytes.size(); // Some programs leave rubbish behind it.
    }
    return tag;
}

std::optional<Tag> RecordReader::readAsciiTag()
{
    std::string_view codeLine = takeLine();
    // Blank lines are skipped only where a code is due. A value may be empty, and skipping it
    // would take the next code for the value.
    while (withoutPadding(codeLine).empty()) {
        if (m_offset >= m_bytes.size())
            return std::nullopt;
        codeLine = takeLine();
    }
    const std::optional<int> code = Support::parseInt(codeLine);
    if (!code)
        fail(here(), "a DXF group code was expected, but the line reads " + excerpt(codeLine));
    const std::string_view value = takeLine();
    // The value keeps its leading spaces. `here` is called after the value was taken, so the
    // location is the line of the value, not that of the code.
    return Tag{*code, value, std::nullopt, here()};
}

Tag RecordReader::readBinaryTag()
{
    constexpr int kWordFollows = 255;
    Tag tag;
    tag.location = here();
    tag.code = static_cast<int>(littleEndian(takeBytes(m_format == Format::BinaryWordCodes ? 2 : 1)));
    // In the older format, the byte 255 announces a code of two bytes, for codes that do not fit
    // in one.
    if (m_format == Format::BinaryByteCodes && tag.code == kWordFollows)
        tag.code = static_cast<int>(littleEndian(takeBytes(2)));
    switch (binaryTypeOf(tag.code)) {
    case ValueType::Text:
        // Without a closing zero byte this takes all that is left, and the `takeBytes(1)` after it
        // then reports the broken end.
        tag.text = takeBytes(std::min(m_bytes.find('\0', m_offset), m_bytes.size()) - m_offset);
        takeBytes(1);
        break;
    // The inner call reads the length byte, the outer one skips that many bytes. The data is
    // dropped, so the tag has neither text nor number.
    case ValueType::Chunk: takeBytes(littleEndian(takeBytes(1))); break;
    case ValueType::Real: {
        const std::uint64_t bits = littleEndian(takeBytes(sizeof(double)));
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        tag.binaryNumber = value;
        break;
    }
    // A single byte stays unsigned, so FF gives 255. The wider integers are signed: FF FF gives
    // -1.
    case ValueType::Int8: tag.binaryNumber = static_cast<double>(littleEndian(takeBytes(1))); break;
    case ValueType::Int16: tag.binaryNumber = static_cast<std::int16_t>(littleEndian(takeBytes(2))); break;
    case ValueType::Int32: tag.binaryNumber = static_cast<std::int32_t>(littleEndian(takeBytes(4))); break;
    case ValueType::Int64:
        tag.binaryNumber = static_cast<double>(static_cast<std::int64_t>(littleEndian(takeBytes(8))));
        break;
    }
    return tag;
}

std::string_view RecordReader::takeLine()
{
    // The last line may lack its end; then the rest of the bytes is the line, and the offset stops
    // at the size instead of going past it.
    const std::size_t end = std::min(m_bytes.find(m_lineEnd, m_offset), m_bytes.size());
    std::string_view line = m_bytes.substr(m_offset, end - m_offset);
    m_offset = std::min(end + 1, m_bytes.size());
    ++m_line;
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::string_view RecordReader::takeBytes(std::size_t count)
{
    // Compares with what is left, since `m_offset` plus a huge count could wrap around. `m_offset`
    // does not exceed the size, so the difference cannot.
    if (count > m_bytes.size() - m_offset)
        fail(here(), "the file ends in the middle of a value");
    const std::string_view bytes = m_bytes.substr(m_offset, count);
    m_offset += count;
    return bytes;
}

// A line number counts from 1 and names the line taken last; a byte offset counts from 0 and names
// the byte to be taken next.
Location RecordReader::here() const
{
    return m_format == Format::Ascii ? Location{m_line, false} : Location{m_offset, true};
}

} // namespace Drawing::Dxf
