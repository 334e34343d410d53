// The thumbnail, from PNG bytes to a bitmap of the pane's size.
// Every failure gives a null result; the summary is then shown without a picture.
#pragma once

#include "PreviewHandler/Layout.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <memory>
#include <string_view>

namespace Preview {

using Microsoft::WRL::ComPtr;

struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

/// The only frame of a PNG picture, in premultiplied BGRA.
ComPtr<IWICBitmapSource> decodePngStream(IStream* stream);
/// A top-down 32-bit bitmap.
Bitmap createDibFromBitmapSource(IWICBitmapSource* source);
Bitmap decodePicture(std::string_view png);

/// Takes a result of decodePicture(), which it makes opaque.
Bitmap fitToPane(HBITMAP picture, const Size& pane);

} // namespace Preview
