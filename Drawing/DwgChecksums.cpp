// Checks a DWG file against its own check sums.
// Layouts and sums as the format's public description gives them: a 16-bit CRC over the parts of the
// formats from R13 to 2000, and from 2004 on a CRC-32 over the file header and Adler sums over the pages.
#include "Drawing/DwgChecksums.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <vector>

namespace Drawing {
namespace {

/// Thrown by a read past the end of what it reads from.
struct CutShort {
    std::size_t at;
};

/// Damage that the check has found, in the words of findDwgDamage().
struct Damage {
    std::string what;
};

/// Little-endian numbers at byte offsets, every read checked against the end.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t size() const { return m_bytes.size(); }
    std::string_view range(std::uint64_t at, std::uint64_t length) const
    {
        if (at > m_bytes.size() || length > m_bytes.size() - at)
            throw CutShort{m_bytes.size()};
        return m_bytes.substr(at, length);
    }
    std::uint8_t byte(std::uint64_t at) const { return static_cast<std::uint8_t>(range(at, 1)[0]); }
    std::uint64_t number(std::uint64_t at, int length) const
    {
        const std::string_view bytes = range(at, length);
        std::uint64_t value = 0;
        for (int i = length - 1; i >= 0; --i)
            value = value << 8U | static_cast<std::uint8_t>(bytes[i]);
        return value;
    }
    std::uint16_t word(std::uint64_t at) const { return static_cast<std::uint16_t>(number(at, 2)); }
    std::uint16_t bigEndianWord(std::uint64_t at) const
    {
        return static_cast<std::uint16_t>(byte(at) << 8U | byte(at + 1));
    }
    std::uint32_t dword(std::uint64_t at) const { return static_cast<std::uint32_t>(number(at, 4)); }
    std::uint64_t qword(std::uint64_t at) const { return number(at, 8); }

private:
    std::string_view m_bytes;
};

template <typename Value, Value kPolynomial>
constexpr std::array<Value, 256> reflectedCrcTable()
{
    std::array<Value, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto value = static_cast<Value>(i);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1U) != 0 ? static_cast<Value>(value >> 1U ^ kPolynomial)
                                      : static_cast<Value>(value >> 1U);
        table[i] = value;
    }
    return table;
}

/// The 16-bit CRC of the polynomial 0x8005, bits reflected, from a seed and without a final inversion.
std::uint16_t crc16(std::string_view bytes, std::uint16_t seed)
{
    static constexpr auto kTable = reflectedCrcTable<std::uint16_t, 0xA001>();
    std::uint16_t crc = seed;
    for (const char byte : bytes)
        crc = static_cast<std::uint16_t>(crc >> 8U ^ kTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFU]);
    return crc;
}

/// The common CRC-32, as in ZIP archives.
std::uint32_t crc32(std::string_view bytes)
{
    static constexpr auto kTable = reflectedCrcTable<std::uint32_t, 0xEDB88320>();
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes)
        crc = crc >> 8U ^ kTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFU];
    return ~crc;
}

/// Adler's sum, going on from a seed that holds both halves.
std::uint32_t adlerSum(std::uint32_t seed, std::string_view bytes)
{
    constexpr std::uint32_t kModulus = 65521;
    constexpr std::size_t kRun = 5552; // The longest run whose sums cannot overflow.
    std::uint32_t low = seed & 0xFFFFU;
    std::uint32_t high = seed >> 16U;
    for (std::size_t start = 0; start < bytes.size(); start += kRun) {
        for (const char byte : bytes.substr(start, kRun)) {
            low += static_cast<std::uint8_t>(byte);
            high += low;
        }
        low %= kModulus;
        high %= kModulus;
    }
    return high << 16U | low;
}

/// A copy of `bytes` whose four bytes at `at` are zero, as they were when their sum was taken.
std::string withZeros(std::string_view bytes, std::size_t at)
{
    std::string copy(bytes);
    copy.replace(at, 4, 4, '\0');
    return copy;
}

std::string byteNumber(std::uint64_t at)
{
    return "byte " + std::to_string(at);
}

// The formats from R13 to 2000. The file header lists the sections; the object map gives the place of every
// object. Sections, map sections and objects each end in a CRC of what they hold, their size included.

constexpr std::uint16_t kSectionSeed = 0xC0C1;
constexpr std::size_t kSentinelSize = 16;

enum class Record : std::uint32_t { HeaderVariables = 0, Classes = 1, ObjectMap = 2 };

/// The file header's CRC is changed by a value that depends on how many sections it lists.
std::optional<std::uint16_t> headerMaskFor(std::uint32_t records)
{
    switch (records) {
    case 3: return 0xA598;
    case 4: return 0x8101;
    case 5: return 0x3CC4;
    case 6: return 0x8461;
    default: return std::nullopt;
    }
}

/// A section between sentinels: its size in four bytes, its data, and the CRC of both.
void checkSection(const Bytes& file, std::uint64_t at, const char* name)
{
    const std::uint64_t sizeAt = at + kSentinelSize;
    const std::uint32_t size = file.dword(sizeAt);
    if (file.word(sizeAt + 4 + size) != crc16(file.range(sizeAt, 4 + std::uint64_t{size}), kSectionSeed))
        throw Damage{std::string(name) + " do not match their check sum"};
}

/// A number in bytes of seven bits each, least significant first; the last has a sign and six bits.
std::int64_t modularChar(const Bytes& file, std::uint64_t& at)
{
    constexpr int kLongest = 8;
    std::int64_t value = 0;
    for (int i = 0, shift = 0; i < kLongest; ++i, shift += 7) {
        const std::uint8_t byte = file.byte(at++);
        if ((byte & 0x80U) != 0) {
            value |= static_cast<std::int64_t>(byte & 0x7FU) << shift;
            continue;
        }
        value |= static_cast<std::int64_t>(byte & 0x3FU) << shift;
        return (byte & 0x40U) != 0 ? -value : value;
    }
    throw Damage{"the object map is damaged"};
}

/// A number in words of fifteen bits each, least significant first.
std::uint64_t modularShort(const Bytes& file, std::uint64_t& at)
{
    constexpr int kLongest = 4;
    std::uint64_t value = 0;
    for (int i = 0, shift = 0; i < kLongest; ++i, shift += 15) {
        const std::uint16_t word = file.word(at);
        at += 2;
        value |= static_cast<std::uint64_t>(word & 0x7FFFU) << shift;
        if ((word & 0x8000U) == 0)
            return value;
    }
    throw Damage{"an object's size is damaged"};
}

struct MapEntry {
    std::int64_t handle;
    std::int64_t location;
};

/// Sections of at most 2 kB, each its size in two bytes, most significant first, then pairs of a handle and
/// a place, each as an offset from the last in its section, then its CRC in the same order. An empty
/// section ends the map.
std::vector<MapEntry> readObjectMap(const Bytes& file, std::uint64_t at)
{
    constexpr std::uint16_t kEmpty = 2;
    std::vector<MapEntry> entries;
    for (int section = 1;; ++section) {
        const std::uint16_t size = file.bigEndianWord(at);
        if (size < kEmpty || file.bigEndianWord(at + size) != crc16(file.range(at, size), kSectionSeed))
            throw Damage{"section " + std::to_string(section) +
                         " of the object map does not match its check sum"};
        if (size == kEmpty)
            return entries;
        MapEntry entry{0, 0};
        for (std::uint64_t pair = at + 2; pair < at + size;) {
            entry.handle += modularChar(file, pair);
            entry.location += modularChar(file, pair);
            entries.push_back(entry);
        }
        at += size + 2;
    }
}

/// Returns the object's length in the file.
std::uint64_t checkObject(const Bytes& file, const MapEntry& object)
{
    if (object.location < 0 || static_cast<std::uint64_t>(object.location) >= file.size())
        throw Damage{"the object map places an object outside the file"};
    const auto start = static_cast<std::uint64_t>(object.location);
    std::uint64_t data = start;
    const std::uint64_t size = modularShort(file, data);
    if (size > file.size())
        throw CutShort{file.size()};
    if (file.word(data + size) != crc16(file.range(start, data + size - start), kSectionSeed)) {
        std::array<char, 20> handle{};
        std::snprintf(handle.data(), handle.size(), "%llX", static_cast<unsigned long long>(object.handle));
        throw Damage{"the object with the handle " + std::string(handle.data()) + " at " + byteNumber(start) +
                     " does not match its check sum"};
    }
    return data + size + 2 - start;
}

void checkR13Layout(const Bytes& file)
{
    constexpr std::uint64_t kRecordCount = 0x15;
    constexpr std::uint64_t kFirstRecord = 0x19;
    constexpr std::uint64_t kRecordSize = 9;
    const std::uint32_t records = file.dword(kRecordCount);
    const std::optional<std::uint16_t> mask = headerMaskFor(records);
    const std::uint64_t end = kFirstRecord + kRecordSize * records;
    if (!mask || file.word(end) != (crc16(file.range(0, end), 0) ^ *mask))
        throw Damage{"the file header does not match its check sum"};
    const auto seeker = [&](Record record) {
        return file.dword(kFirstRecord + kRecordSize * static_cast<std::uint32_t>(record) + 1);
    };
    checkSection(file, seeker(Record::HeaderVariables), "the header variables");
    checkSection(file, seeker(Record::Classes), "the classes");
    // Objects do not overlap, so a map that lists more than the file holds is damaged, and would take long.
    std::uint64_t checked = 0;
    for (const MapEntry& object : readObjectMap(file, seeker(Record::ObjectMap))) {
        checked += checkObject(file, object);
        if (checked > file.size())
            throw Damage{"the object map lists more objects than the file holds"};
    }
}

// The formats from 2004 on. Behind the first 128 bytes lies the file header, masked; it gives the page map,
// which lists the pages in the order in which they follow each other from byte 256. A system page (the page
// map and the section map) begins with a header of 20 bytes, a data page with one of 32, masked; each holds
// compressed data and Adler sums over its header and its data.

constexpr std::uint64_t kMaskedHeader = 0x80;
constexpr std::size_t kMaskedHeaderSize = 0x6C;
constexpr std::uint64_t kFirstPage = 0x100;
constexpr std::uint32_t kPageMapPage = 0x41630E3B;
constexpr std::uint32_t kSectionMapPage = 0x4163003B;
constexpr std::uint32_t kDataPage = 0x4163043B;

std::string unmaskedFileHeader(const Bytes& file)
{
    std::string header(file.range(kMaskedHeader, kMaskedHeaderSize));
    std::uint32_t seed = 1;
    for (char& byte : header) {
        seed = seed * 0x343FD + 0x269EC3;
        byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ (seed >> 16U & 0xFFU));
    }
    return header;
}

/// The format's own LZ77: literal runs and copies from what has been written, until the end mark.
class Decompressor {
public:
    Decompressor(std::string_view packed, std::size_t unpackedSize) : m_in(packed), m_limit(unpackedSize) {}

    std::string run()
    {
        constexpr std::uint8_t kEnd = 0x11;
        std::uint8_t opcode = next();
        if ((opcode & 0xF0U) == 0) {
            copyLiterals(literalLength(opcode));
            opcode = next();
        }
        while (opcode != kEnd) {
            std::size_t length = 0;
            std::size_t offset = 0;
            std::size_t literals = 0;
            if (opcode >= 0x40) {
                length = (opcode >> 4U) - 1U;
                offset = static_cast<std::size_t>(next()) << 2U | (opcode & 0x0CU) >> 2U;
                literals = opcode & 0x03U;
            } else if (opcode >= 0x21) {
                length = opcode - 0x1EU;
                std::tie(offset, literals) = twoByteOffset();
            } else if (opcode == 0x20) {
                length = longLength() + 0x21;
                std::tie(offset, literals) = twoByteOffset();
            } else if (opcode >= 0x12) {
                length = (opcode & 0x0FU) + 2U;
                std::tie(offset, literals) = twoByteOffset();
                offset += 0x3FFF;
            } else if (opcode == 0x10) {
                length = longLength() + 9;
                std::tie(offset, literals) = twoByteOffset();
                offset += 0x3FFF;
            } else {
                throw Damage{"a page is damaged"};
            }
            copyBack(offset + 1, length);
            if (literals == 0) {
                // The next byte may begin a longer run of literals.
                opcode = next();
                if ((opcode & 0xF0U) != 0)
                    continue;
                literals = literalLength(opcode);
            }
            copyLiterals(literals);
            opcode = next();
        }
        return std::move(m_out);
    }

private:
    std::uint8_t next()
    {
        if (m_at >= m_in.size())
            throw Damage{"a page is damaged"};
        return static_cast<std::uint8_t>(m_in[m_at++]);
    }
    std::size_t literalLength(std::uint8_t opcode)
    {
        std::size_t length = opcode & 0x0FU;
        if (length == 0) {
            length = 0x0F;
            for (std::uint8_t byte = next();; byte = next()) {
                length += byte;
                if (byte != 0)
                    break;
                length += 0xFF;
            }
        }
        return length + 3;
    }
    std::size_t longLength()
    {
        std::size_t length = 0;
        std::uint8_t byte = next();
        if (byte == 0) {
            length = 0xFF;
            for (byte = next(); byte == 0; byte = next())
                length += 0xFF;
        }
        return length + byte;
    }
    std::pair<std::size_t, std::size_t> twoByteOffset()
    {
        const std::uint8_t first = next();
        const std::uint8_t second = next();
        return {static_cast<std::size_t>(first >> 2U) | static_cast<std::size_t>(second) << 6U,
                first & 0x03U};
    }
    void copyLiterals(std::size_t count)
    {
        if (count > m_in.size() - m_at || count > m_limit - m_out.size())
            throw Damage{"a page is damaged"};
        m_out.append(m_in.substr(m_at, count));
        m_at += count;
    }
    void copyBack(std::size_t distance, std::size_t count)
    {
        if (distance > m_out.size() || count > m_limit - m_out.size())
            throw Damage{"a page is damaged"};
        for (std::size_t i = 0; i < count; ++i)
            m_out.push_back(m_out[m_out.size() - distance]);
    }

    std::string_view m_in;
    std::size_t m_limit;
    std::size_t m_at = 0;
    std::string m_out;
};

/// Its type, its sizes unpacked and packed, its kind of compression, and the sum over header and data.
struct SystemPage {
    std::uint32_t type;
    std::uint32_t unpackedSize;
    std::string_view data;
};

constexpr std::size_t kSystemPageHeader = 20;

SystemPage checkSystemPage(const Bytes& file, std::uint64_t at)
{
    constexpr std::size_t kHeaderSize = kSystemPageHeader;
    constexpr std::size_t kSumAt = 16;
    const std::string_view header = file.range(at, kHeaderSize);
    const SystemPage page{file.dword(at), file.dword(at + 4),
                          file.range(at + kHeaderSize, file.dword(at + 8))};
    if (file.dword(at + kSumAt) != adlerSum(adlerSum(0, withZeros(header, kSumAt)), page.data))
        throw Damage{"the page at " + byteNumber(at) + " does not match its check sum"};
    return page;
}

/// Eight numbers of four bytes, each masked by the page's place: its type, section, packed and unpacked
/// sizes, its place in the section in eight bytes, the sum over its header and the sum over its data.
/// Returns the length of the page's header and data.
std::uint64_t checkDataPage(const Bytes& file, std::uint64_t at)
{
    constexpr std::size_t kHeaderSize = 32;
    constexpr std::size_t kHeaderSumAt = 24;
    constexpr std::size_t kDataSumAt = 28;
    const auto mask = static_cast<std::uint32_t>(0x4164536BU ^ at);
    std::string header(file.range(at, kHeaderSize));
    for (std::size_t i = 0; i < kHeaderSize; i += 4) {
        const std::uint32_t value = Bytes(header).dword(i) ^ mask;
        for (std::size_t byte = 0; byte < 4; ++byte)
            header[i + byte] = static_cast<char>(value >> (8 * byte) & 0xFFU);
    }
    const Bytes fields(header);
    const std::string_view data = file.range(at + kHeaderSize, fields.dword(8));
    const std::uint32_t dataSum = fields.dword(kDataSumAt);
    if (fields.dword(0) != kDataPage || adlerSum(0, data) != dataSum ||
        fields.dword(kHeaderSumAt) != adlerSum(dataSum, withZeros(header, kHeaderSumAt)))
        throw Damage{"the page at " + byteNumber(at) + " does not match its check sum"};
    return kHeaderSize + data.size();
}

void checkR2004Layout(const Bytes& file)
{
    constexpr std::size_t kCrcAt = 0x68;
    constexpr std::size_t kPageMapAt = 0x54;
    // Far more than the page map of any drawing needs.
    constexpr std::uint32_t kLargestPageMap = 1U << 24U;
    const std::string header = unmaskedFileHeader(file);
    if (Bytes(header).dword(kCrcAt) != crc32(withZeros(header, kCrcAt)))
        throw Damage{"the file header does not match its check sum"};

    const SystemPage map = checkSystemPage(file, Bytes(header).qword(kPageMapAt) + kFirstPage);
    if (map.type != kPageMapPage || map.unpackedSize > kLargestPageMap)
        throw Damage{"the page map is damaged"};
    const std::string pages = Decompressor(map.data, map.unpackedSize).run();
    const Bytes list(pages);
    std::uint64_t address = kFirstPage;
    std::uint64_t summed = 0;
    for (std::uint64_t entry = 0; entry < list.size();) {
        const auto number = static_cast<std::int32_t>(list.dword(entry));
        const std::uint32_t size = list.dword(entry + 4);
        entry += 8;
        if (number < 0) {
            entry += 16; // A gap, with its place in the tree of gaps.
        } else if (size == 0) {
            throw Damage{"the page map is damaged"};
        } else {
            const std::uint32_t type = file.dword(address);
            summed += type == kPageMapPage || type == kSectionMapPage
                          ? kSystemPageHeader + checkSystemPage(file, address).data.size()
                          : checkDataPage(file, address);
            // Pages follow each other: one writer lets its page map run a few bytes into the next place,
            // but far more than the file holds would be summed only for a damaged map, and would take long.
            if (summed > 2 * file.size())
                throw Damage{"the page map is damaged"};
        }
        address += size;
    }
}

} // namespace

std::optional<std::string> findDwgDamage(std::string_view dwg)
{
    const Bytes file(dwg);
    const std::string_view version = dwg.substr(0, 6);
    try {
        if (version == "AC1012" || version == "AC1014" || version == "AC1015")
            checkR13Layout(file);
        else if (version == "AC1018" || version >= "AC1024")
            checkR2004Layout(file);
    } catch (const Damage& damage) {
        return damage.what;
    } catch (const CutShort& end) {
        return "the file is cut short: it ends at " + byteNumber(end.at) + ", before what it lists";
    }
    return std::nullopt;
}

} // namespace Drawing
