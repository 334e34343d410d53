// Reads the entries of a project's zip archive, front to back as the host does.
// zipios++ checks neither sizes nor checksums, and takes a cut-off archive for a whole one, so we do that.
#include "Host/Archive.h"

#include "Host/Error.h"

#include <zipios++/zipinputstream.h>
#include <zlib.h>

#include <array>
#include <sstream>

namespace Host {
namespace {

constexpr std::string_view kEntryMark("PK\3\4", 4);
constexpr std::string_view kDirectoryMark("PK\1\2", 4);
constexpr std::string_view kEndMark("PK\5\6", 4);

[[noreturn]] void fail(const std::string& reason)
{
    throw Error("Invalid project file: " + reason, Error::Kind::File);
}

/// An entry as it lies in the archive.
struct Packed {
    std::string name;
    std::string_view bytes; ///< header and data
    std::size_t size = 0;
    std::uint32_t checksum = 0;
};

/// Takes the first entry off the archive.
Packed takeEntry(std::string_view& archive)
{
    constexpr std::size_t kHeaderSize = 30;
    if (archive.size() < kHeaderSize)
        fail("the archive is cut off");
    const auto field = [&](std::size_t offset, std::size_t length) {
        std::uint32_t value = 0;
        while (length-- > 0)
            value = value << 8U | static_cast<unsigned char>(archive[offset + length]);
        return value;
    };
    const std::size_t nameLength = field(26, 2);
    const std::size_t length = kHeaderSize + nameLength + field(28, 2) + field(18, 4);
    if (length > archive.size())
        fail("the archive is cut off");
    Packed entry{std::string(archive.substr(kHeaderSize, nameLength)), archive.substr(0, length),
                 field(22, 4), field(14, 4)};
    archive.remove_prefix(length);
    return entry;
}

std::string unpack(const Packed& entry)
{
    std::string bytes;
    try {
        std::istringstream packed{std::string(entry.bytes)};
        zipios::ZipInputStream stream(packed);
        std::array<char, 16384> block{};
        while (bytes.size() <= entry.size && stream.read(block.data(), block.size()).gcount() > 0)
            bytes.append(block.data(), static_cast<std::size_t>(stream.gcount()));
    } catch (const std::exception&) {
        fail('"' + entry.name + "\" cannot be unpacked");
    }
    if (bytes.size() != entry.size ||
        crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != entry.checksum)
        fail('"' + entry.name + "\" is damaged");
    return bytes;
}

} // namespace

std::vector<ArchiveEntry> readArchive(std::string_view archive,
                                      const std::function<bool(const std::string&)>& wanted,
                                      std::size_t maxBytes)
{
    std::vector<ArchiveEntry> entries;
    while (archive.substr(0, 4) == kEntryMark) {
        const Packed entry = takeEntry(archive);
        if (!wanted(entry.name))
            continue;
        if (entry.size > maxBytes)
            fail('"' + entry.name + "\" is too large");
        maxBytes -= entry.size;
        entries.push_back({entry.name, unpack(entry)});
    }
    if (archive.substr(0, 4) != kDirectoryMark && archive.substr(0, 4) != kEndMark)
        fail("it is no whole zip archive");
    return entries;
}

} // namespace Host
