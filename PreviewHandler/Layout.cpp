// Where the picture and the text go in the preview pane.
// Each has a margin of six pixels at its sides.
#include "PreviewHandler/Layout.h"

#include <algorithm>
#include <cmath>

namespace Preview {
namespace {

constexpr int kMargin = 6;
constexpr double kPictureShare = 0.75;
/// Larger than any screen; it keeps a host's nonsense from becoming a bitmap of gigabytes.
constexpr int kLargestPane = 16384;

int roundUpToBlock(double pixels)
{
    constexpr int kBlock = 32;
    return static_cast<int>(std::ceil(pixels / kBlock)) * kBlock;
}

} // namespace

Area pictureArea(const Area& pane)
{
    return {
        pane.x + kMargin,
        pane.y + kMargin + 1,
        {pane.size.width - 2 * kMargin, static_cast<int>(pane.size.height * kPictureShare - 2 * kMargin)}};
}

Area textArea(const Area& pane)
{
    return {pane.x + kMargin,
            static_cast<int>(pane.size.height * kPictureShare + pane.y + kMargin),
            {pane.size.width - 2 * kMargin,
             static_cast<int>(pane.size.height * (1.0 - kPictureShare) - 2 * kMargin)}};
}

std::optional<ScaledPicture> scalePicture(const Size& picture, const Size& pane)
{
    const double roomX = pane.width - 2.0 * kMargin;
    const double roomY = pane.height * kPictureShare - 2.0 * kMargin;
    if (roomX <= 0.0 || roomY <= 0.0 || picture.width <= 0 || picture.height <= 0 ||
        std::max(pane.width, pane.height) > kLargestPane)
        return std::nullopt;
    const double scale = std::max(picture.width / roomX, picture.height / roomY);
    const double width = picture.width / scale;
    const double height = picture.height / scale;
    return ScaledPicture{{static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))},
                         {roundUpToBlock(width), roundUpToBlock(height)}};
}

} // namespace Preview
