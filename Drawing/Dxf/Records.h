// Splits the bytes of an ASCII or binary DXF file into records of group codes and values.
// Values are converted only when asked for, so damage in what nobody reads does no harm.
#pragma once

#include "Drawing/Model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Drawing::Dxf {

/// A place in the file: a line of an ASCII file, a byte of a binary one.
struct Location {
    std::size_t number = 0;
    bool isByte = false;
};

/// Throws a Drawing::Error that tells the problem and its place.
[[noreturn]] void fail(const Location& where, const std::string& problem);

/// The start of a value from the file in quotes, made safe for a message.
std::string excerpt(std::string_view value);

/// Names of blocks, line types and styles are compared without regard to case.
std::string nameKey(std::string_view name);

/// One group. Its text points into the file's bytes.
struct Tag {
    int code = 0;
    std::string_view text;
    std::optional<double> binaryNumber;
    Location location;

    /// Throws unless the value is a finite number.
    double number() const;
    int integer() const;
};

/// The groups from one code 0 to the next.
struct Record {
    std::string_view type;
    Location location;
    std::vector<Tag> tags;         ///< Without application groups, embedded objects and extended data.
    std::vector<Tag> extendedData; ///< Codes from 1000 on.

    /// These read the first group of the code.
    const Tag* find(int code) const;
    std::string_view text(int code, std::string_view fallback = {}) const;
    double number(int code, double fallback = 0.0) const;
    int integer(int code, int fallback = 0) const;
    /// From the groups `code`, `code` + 10 and `code` + 20; the fallback when all three are missing.
    Point point(int code, const Point& fallback = {}) const;

    /// These read all groups of the code.
    std::vector<double> numbers(int code) const;
    std::vector<Point> points(int code) const;
};

/// A position in a DXF file. It is cheap to copy, to come back to a place later.
class RecordReader {
public:
    /// Throws unless the bytes begin like a DXF file. They must outlive the reader and its records.
    explicit RecordReader(std::string_view bytes);

    /// The type of the record that `read` gives next; empty at the end of the file.
    std::string_view nextType() const { return m_next ? m_next->text : std::string_view(); }
    bool hasByteOrderMark() const;
    bool atEnd() const { return !m_next; }

    /// Throws at the end of the file.
    void read(Record& record);

private:
    enum class Format { Ascii, BinaryByteCodes, BinaryWordCodes };

    std::optional<Tag> readTag();
    std::optional<Tag> readAsciiTag();
    Tag readBinaryTag();
    std::string_view takeLine();
    std::string_view takeBytes(std::size_t count);
    Location here() const;

    std::string_view m_bytes;
    std::size_t m_offset = 0;
    std::size_t m_line = 0;
    Format m_format = Format::Ascii;
    char m_lineEnd = '\n';
    std::optional<Tag> m_next;
};

} // namespace Drawing::Dxf
