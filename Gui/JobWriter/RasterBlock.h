// The "PICT2" block: a picture inside a job text, as the machine scans it.
// The head sweeps along Y, so each scan line of the block is one column of the upright picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CindralGui {

/// Somebody else's upright 8-bit picture: row 0 lies at the largest y, pixel 0 at the smallest x.
struct RasterView {
    const std::uint8_t* pixels = nullptr;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t stride = 0; ///< bytes from one row to the next
};

struct RasterOptions {
    int dpiX = 0;
    int dpiY = 0;
    bool oneDirection = false; ///< every scan line runs the same way, instead of to and fro
};

/// The whole block, from its byte count to its closing CR LF. Needs no turned copy of the picture.
/// Throws `JobError` when memory runs out.
std::string encodeRasterBlock(const RasterView& picture, const RasterOptions& options);

/// A scan line that burns something, with its blank ends in pixels.
struct RasterScanLine {
    std::size_t index = 0; ///< the picture's column
    std::size_t lead = 0;  ///< position of the first non-zero pixel, counted from the smallest y
    std::size_t tail = 0;  ///< the picture's height less the position of the last non-zero pixel
};

/// A block read back: the upright picture, `height` rows of `stride` bytes.
struct RasterPicture {
    std::size_t width = 0;  ///< the number of scan lines
    std::size_t height = 0; ///< the pixels of one scan line
    std::size_t stride = 0; ///< `width` rounded up to a multiple of 4; the padding is 0
    std::uint32_t milliDpiX = 0;
    std::uint32_t milliDpiY = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<RasterScanLine> scanLines;
};

/// Decodes the counted bytes of a block (`JobLine::block`). Safe on any input.
/// Throws `JobError` with the warning for the user: "Reading Raster failed." for a block that is cut short
/// or corrupt, "Reading Raster: out of memory" or "Could not initialize PICT decoder.".
RasterPicture decodeRasterBlock(std::string_view block);

} // namespace CindralGui
