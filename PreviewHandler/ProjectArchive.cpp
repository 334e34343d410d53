// A small zip reader: the end record, the central directory, and stored or deflated entries.
// The numbers in field() calls are offsets in the zip format's fixed records.
#include "PreviewHandler/ProjectArchive.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <string_view>

namespace Preview {
namespace {

using Offset = std::uint64_t;

// Unpacks two named entries from a zip archive in a seekable stream. readProject() gets the
// central directory from readDirectory(), walks its records to find the entries, and hands the
// chosen records to readEntry(), which reads, inflates and checks the data. Bytes are read through
// readAt(), which refuses lengths above kMaxEntryBytes before it allocates. A damaged tool path
// entry fails the whole project, while a damaged thumbnail is left empty.
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kDirectoryRecordSize = 46;
constexpr std::size_t kEntryHeaderSize = 30;
constexpr std::size_t kMaxCommentSize = 0xFFFF;

/// Little-endian. The caller has checked that the record is long enough.
std::uint32_t field(std::string_view record, std::size_t offset, std::size_t length)
{
    // At most four bytes fit. The bytes 16 00 in hex give 22.
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < length; ++i)
        value |= std::uint32_t{static_cast<unsigned char>(record[offset + i])} << (8 * i);
    return value;
}

std::optional<std::string> readAt(std::istream& archive, Offset offset, std::size_t length)
{
    if (length > kMaxEntryBytes)
        return std::nullopt;
    std::string bytes(length, '\0');
    // An earlier read past the end leaves the stream failed, and seeking would then fail too.
    archive.clear();
    archive.seekg(static_cast<std::streamoff>(offset));
    if (!archive.read(bytes.data(), static_cast<std::streamsize>(length)))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> readDirectory(std::istream& archive)
{
    const std::streamoff size = archive.seekg(0, std::ios::end).tellg();
    // This also catches a failed tellg(), which returns -1.
    if (size < static_cast<std::streamoff>(kEndRecordSize))
        return std::nullopt;
    // A comment of up to 65535 bytes may follow the end record, so it is searched for in the last
    // 65557 bytes.
    const auto tailSize = static_cast<std::size_t>(std::min<Offset>(size, kEndRecordSize + kMaxCommentSize));
    const auto tail = readAt(archive, size - tailSize, tailSize);
    // The search runs backwards from the last place where a whole record fits: in a tail of 100
    // bytes that is 78. So the fields read below lie inside the tail.
    const std::size_t end = tail ? tail->rfind("PK\5\6", tailSize - kEndRecordSize) : std::string::npos;
    if (!tail || end == std::string::npos)
        return std::nullopt;
    return readAt(archive, field(*tail, end + 16, 4), field(*tail, end + 12, 4));
}

/// Exactly `size` bytes, or nothing: the stream never gets room for more than it has announced.
std::optional<std::string> inflateTo(std::string_view packed, std::size_t size)
{
    std::string bytes(size, '\0');
    z_stream stream{};
    // Negative window bits mean raw deflate data, as zip stores it, without zlib's header and
    // checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<const Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(size);
    // Data that would need more room does not reach Z_STREAM_END, and data that ends early leaves
    // avail_out above 0; both are refused.
    const bool whole = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
}

std::optional<std::string> readEntry(std::istream& archive, std::string_view record)
{
    const std::uint32_t method = field(record, 10, 2);
    const std::uint32_t size = field(record, 24, 4);
    const Offset start = field(record, 42, 4);
    const auto header = readAt(archive, start, kEntryHeaderSize);
    // The announced size is checked before inflateTo() allocates that much.
    if (size > kMaxEntryBytes || !header || header->compare(0, 4, "PK\3\4") != 0 ||
        (method != 0 && method != Z_DEFLATED))
        return std::nullopt;

    // The local header has its own name and extra lengths, which can differ from those in the
    // directory, so the start of the data is worked out from them. The packed size comes from the
    // directory, as a local header may leave it 0.
    auto bytes = readAt(archive, start + kEntryHeaderSize + field(*header, 26, 2) + field(*header, 28, 2),
                        field(record, 20, 4));
    if (bytes && method == Z_DEFLATED)
        bytes = inflateTo(*bytes, size);
    // The checksum covers the unpacked bytes, for stored entries too.
    if (bytes &&
        crc32_z(0, reinterpret_cast<const Bytef*>(bytes->data()), bytes->size()) != field(record, 16, 4))
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<ProjectContent> readProject(std::istream& archive)
{
    const auto directory = readDirectory(archive);
    if (!directory)
        return std::nullopt;

    // Each entry is unpacked once, however often an archive repeats its name: the last one counts.
    std::string_view toolPaths;
    // Both views point into `directory`, which must stay alive until the entries are read.
    std::string_view thumbnail;
    for (std::string_view rest = *directory; !rest.empty();) {
        if (rest.size() < kDirectoryRecordSize || rest.substr(0, 4) != "PK\1\2")
            return std::nullopt;
        const std::string_view name = rest.substr(kDirectoryRecordSize, field(rest, 28, 2));
        const std::size_t length =
            kDirectoryRecordSize + field(rest, 28, 2) + field(rest, 30, 2) + field(rest, 32, 2);
        // substr() has cut an overlong name short without complaint; this test rejects such a
        // record before the name is used.
        if (length > rest.size())
            return std::nullopt;
        if (name == "ToolPaths.txt")
            toolPaths = rest;
        else if (name == "thumbnails/Thumbnail.png")
            thumbnail = rest;
        rest.remove_prefix(length);
    }

    ProjectContent content;
    // An empty view means that the archive has no such entry, which is no failure, unlike an entry
    // that cannot be read.
    if (!toolPaths.empty()) {
        content.toolPaths = readEntry(archive, toolPaths);
        if (!content.toolPaths)
            return std::nullopt;
    }
    if (!thumbnail.empty())
        content.thumbnail = readEntry(archive, thumbnail).value_or("");
    return content;
}

} // namespace Preview
