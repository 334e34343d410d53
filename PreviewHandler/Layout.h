// Where the picture and the text go in the preview pane, and how large the picture is drawn.
// Plain arithmetic in pixels.
#pragma once

#include <optional>

namespace Preview {

struct Size {
    int width = 0;
    int height = 0;
};

struct Area {
    int x = 0;
    int y = 0;
    Size size;
};

/// The picture takes the upper three quarters of the pane, the text the rest.
Area pictureArea(const Area& pane);
Area textArea(const Area& pane);

struct ScaledPicture {
    /// Keeps the aspect, and fills the picture area in one direction.
    Size drawn;
    /// The bitmap that holds it, in whole multiples of 32.
    Size bitmap;
};

/// Nothing when the pane is too small for a picture, or absurdly large.
std::optional<ScaledPicture> scalePicture(const Size& picture, const Size& pane);

} // namespace Preview
