// The "PICT2" block: a picture inside a job text, as the machine scans it.
// A 20-byte header, then one LZW stream of all scan lines, each followed by the bytes 00 FF.
#include "Gui/JobWriter/RasterBlock.h"

#include "Gui/JobWriter/JobError.h"
#include "Gui/JobWriter/Lzw.h"

#include <algorithm>
#include <new>

namespace CindralGui {

namespace {

constexpr std::uint32_t kMagic = 0x4763;
// The two modes differ in bit 0 alone, and `decodeRasterBlock` tests just that bit.
constexpr std::uint32_t kModeOneDirection = 320;
constexpr std::uint32_t kModeAlternating = 321;
// 2 bytes of magic, four fields of 4 bytes at offsets 2, 6, 10 and 14, and 2 bytes of mode at
// offset 18.
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kTrailerSize = 2;
/// Columns are moved a cache line's worth at a time: singly, each pixel of a large picture is a cache miss.
constexpr std::size_t kStripWidth = 64;

constexpr const char* kUnreadable = "Reading Raster failed.";
constexpr const char* kNoMemoryToRead = "Reading Raster: out of memory";

/// Runs `step`, and names the place when it runs out of memory.
template <class Step>
void orReport(const char* message, Step step)
{
    // Only `std::bad_alloc` is translated. A `JobError` thrown inside `step`, such as the one for
    // corrupt data in `decodePixels`, passes through with its own text.
    try {
        step();
    } catch (const std::bad_alloc&) {
        throw JobError(message);
    }
}

void appendLittleEndian(std::string& bytes, std::uint32_t value, unsigned size)
{
    // Lowest byte first: 320 (0x0140) in 2 bytes becomes 40 01.
    for (unsigned i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

void appendField(std::string& bytes, std::size_t value)
{
    appendLittleEndian(bytes, CLzw::to7Bit(static_cast<std::uint32_t>(value)), 4);
}

std::uint32_t fieldAt(std::string_view header, std::size_t offset)
{
    std::uint32_t word = 0;
    // The detour through `std::uint8_t` matters where `char` is signed: a byte of 0x80 would
    // otherwise widen to 0xFFFFFF80 and set all higher bits of the word. The caller must make sure
    // that `offset + 4` bytes exist.
    for (unsigned i = 0; i < 4; ++i)
        word |= std::uint32_t{static_cast<std::uint8_t>(header[offset + i])} << (8 * i);
    return CLzw::from7Bit(word);
}

/// Where the pixel of picture row `row` sits in the stored scan line of `column`.
std::size_t placeInScanLine(std::size_t row, std::size_t column, std::size_t height, bool alternating)
{
    // Even columns are stored upside down when alternating. With a height of 5, row 0 goes to
    // place 4 in column 0 and to place 0 in column 1. The mapping is its own inverse, so writing
    // and reading share it.
    return alternating && column % 2 == 0 ? height - 1 - row : row;
}

void appendHeader(std::string& block, const RasterView& picture, const RasterOptions& options)
{
    appendLittleEndian(block, kMagic, 2);
    // Height comes before width, and Y before X, because a scan line is a column. Resolutions are
    // stored in thousandths: 500 dpi as 500000.
    appendField(block, picture.height);
    appendField(block, picture.width);
    appendField(block, static_cast<std::size_t>(options.dpiY) * 1000);
    appendField(block, static_cast<std::size_t>(options.dpiX) * 1000);
    appendLittleEndian(block, options.oneDirection ? kModeOneDirection : kModeAlternating, 2);
}

/// Fills `strip` with the scan lines of `count` columns from `firstColumn` on.
void gatherStrip(const RasterView& picture, std::size_t firstColumn, std::size_t count, bool alternating,
                 std::string& strip)
{
    const std::size_t lineSize = picture.height + kTrailerSize;
    // The zeros also supply the first trailer byte of each line, so only the FF is set below. With
    // a height of 3 a line takes 5 bytes: pixels at 0 to 2, 00 at 3, FF at 4.
    strip.assign(count * lineSize, '\0');
    for (std::size_t row = 0; row < picture.height; ++row) {
        const std::uint8_t* source = picture.pixels + row * picture.stride + firstColumn;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t place = placeInScanLine(row, firstColumn + i, picture.height, alternating);
            strip[i * lineSize + place] = static_cast<char>(source[i]);
        }
    }
    for (std::size_t i = 1; i <= count; ++i)
        strip[i * lineSize - 1] = '\xFF';
}

void scatterStrip(const std::vector<std::uint8_t>& strip, std::size_t firstColumn, std::size_t count,
                  bool alternating, RasterPicture& picture)
{
    const std::size_t lineSize = picture.height + kTrailerSize;
    for (std::size_t row = 0; row < picture.height; ++row) {
        // The trailer bytes are passed over, and the padding at the end of each row keeps the 0
        // that `decodePixels` gave it.
        std::uint8_t* target = picture.pixels.data() + row * picture.stride + firstColumn;
        for (std::size_t i = 0; i < count; ++i)
            target[i] =
                strip[i * lineSize + placeInScanLine(row, firstColumn + i, picture.height, alternating)];
    }
}

void noteScanLine(const std::uint8_t* stored, std::size_t column, bool alternating, RasterPicture& picture)
{
    // Works on the stored line, whose pixels lie side by side, and not on the picture's column.
    // With a height of 10 and burnt pixels from position 2 to 6 counted from below, lead is 2 and
    // tail is 10 - 6 = 4.
    const std::size_t height = picture.height;
    const auto burns = [&](std::size_t fromBottom) {
        return stored[placeInScanLine(height - 1 - fromBottom, column, height, alternating)] != 0;
    };
    std::size_t first = 0;
    while (first < height && !burns(first))
        ++first;
    // A blank column gets no entry, so `scanLines` can be shorter than the width. This also
    // catches a height of 0 before `height - 1` could wrap round. Past this point a burning pixel
    // exists, so the search from the other end must stop.
    if (first == height)
        return;
    std::size_t last = height - 1;
    while (!burns(last))
        --last;
    picture.scanLines.push_back({column, first, height - last});
}

void decodePixels(CLzwDecoder& decoder, bool alternating, RasterPicture& picture)
{
    const std::size_t lineSize = picture.height + kTrailerSize;
    picture.pixels.resize(picture.stride * picture.height);
    std::vector<std::uint8_t> strip(std::min(kStripWidth, picture.width) * lineSize);
    // The strips are consecutive pieces of one LZW stream, so they have to be decoded from left to
    // right. A width of 150 gives strips of 64, 64 and 22 columns.
    for (std::size_t column = 0; column < picture.width; column += kStripWidth) {
        const std::size_t count = std::min(kStripWidth, picture.width - column);
        if (!decoder.decode(strip.data(), count * lineSize))
            throw JobError(kUnreadable);
        scatterStrip(strip, column, count, alternating, picture);
        for (std::size_t i = 0; i < count; ++i)
            noteScanLine(strip.data() + i * lineSize, column + i, alternating, picture);
    }
}

} // namespace

std::string encodeRasterBlock(const RasterView& picture, const RasterOptions& options)
{
    std::string block;
    std::string strip;
    CLzwEncoder encoder;
    // Reserved for a full strip, so `gatherStrip` can refill it without allocating again. The
    // reserve for `block` is only a start: it may still grow, and a failure then is reported by
    // the last step.
    orReport("Writing PICT: Out of memory lzw_inbuf",
             [&] { strip.reserve(kStripWidth * (picture.height + kTrailerSize)); });
    orReport("Writing PICT: Out of memory m_pLzwCompressedData",
             [&] { block.reserve(2 * strip.capacity()); });
    orReport("Could not initialize encoder", [&] { encoder.init(); });
    orReport("Error writing PICT", [&] {
        appendHeader(block, picture, options);
        for (std::size_t column = 0; column < picture.width; column += kStripWidth) {
            gatherStrip(picture, column, std::min(kStripWidth, picture.width - column), !options.oneDirection,
                        strip);
            encoder.encode(strip, block);
        }
        encoder.flush(block);
        // The count is taken after the flush and before the CR LF, so it covers the header and the
        // LZW data only. With 100 bytes of data the block starts with "120 PICT2".
        block.insert(0, std::to_string(block.size()) + " PICT2\r");
        block += "\r\n";
    });
    return block;
}

RasterPicture decodeRasterBlock(std::string_view block)
{
    // Keeps every `fieldAt` below, and the mode byte at 18, within the block.
    if (block.size() < kHeaderSize)
        throw JobError(kUnreadable);
    RasterPicture picture;
    picture.height = fieldAt(block, 2);
    picture.width = fieldAt(block, 6);
    // A width of 5 gives a stride of 8, and a width of 8 stays 8.
    picture.stride = (picture.width + 3) / 4 * 4;
    picture.milliDpiY = fieldAt(block, 10);
    picture.milliDpiX = fieldAt(block, 14);
    const bool alternating = (static_cast<std::uint8_t>(block[18]) & 1U) != 0;

    // Believe the sizes, and allocate for them, only if the data could fill them.
    const std::string_view data = block.substr(kHeaderSize);
    // The product is formed in 64 bits. Both fields are below 2^32, so with a 64-bit `std::size_t`
    // even the largest, (2^32 - 1) * (2^32 + 1) = 2^64 - 1, does not overflow and slip past the
    // check. A width of 0 passes and yields a picture without pixels.
    if (std::uint64_t{picture.width} * (picture.height + kTrailerSize) >
        CLzwDecoder::maxDecodedSize(data.size()))
        throw JobError(kUnreadable);

    CLzwDecoder decoder;
    orReport("Could not initialize PICT decoder.", [&] { decoder.init(data); });
    orReport(kNoMemoryToRead, [&] { decodePixels(decoder, alternating, picture); });
    return picture;
}

} // namespace CindralGui
