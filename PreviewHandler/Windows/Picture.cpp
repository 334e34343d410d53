// The thumbnail, from PNG bytes to a bitmap of the pane's size.
// The Windows Imaging Component decodes it and GDI scales it.
#include "PreviewHandler/Windows/Picture.h"

#include <shlwapi.h>

namespace Preview {
namespace {

/// The decoder of Windows 8 and later. Older systems and Wine have only the first one.
constexpr CLSID kPngDecoder2{0xE018945B, 0xAA86, 0x4008, {0x9B, 0xD4, 0x67, 0x77, 0xA1, 0xE4, 0x0C, 0x11}};
/// Far above any thumbnail, and small enough that stride times height cannot overflow.
constexpr UINT kLargestSide = 4096;

bool hasSaneSize(IWICBitmapSource* source, UINT& width, UINT& height)
{
    return SUCCEEDED(source->GetSize(&width, &height)) && width > 0 && height > 0 && width <= kLargestSide &&
           height <= kLargestSide;
}

/// A memory device context that draws on, or from, a bitmap.
class Canvas {
public:
    explicit Canvas(HBITMAP bitmap)
        : m_context(CreateCompatibleDC(nullptr)), m_previous(SelectObject(m_context, bitmap))
    {}
    ~Canvas()
    {
        SelectObject(m_context, m_previous);
        DeleteDC(m_context);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC context() const { return m_context; }

private:
    HDC m_context;
    HGDIOBJ m_previous;
};

/// With a negative height, the first row is the top one.
Bitmap createDib(int width, int height, WORD bitsPerPixel, void** pixels)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, bitsPerPixel, BI_RGB};
    return Bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, pixels, nullptr, 0));
}

/// Lays the premultiplied pixels over the dialog's colour, and makes them opaque.
void flatten(const BITMAP& picture)
{
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const BYTE behind[] = {GetBValue(face), GetGValue(face), GetRValue(face)};
    auto* pixel = static_cast<BYTE*>(picture.bmBits);
    for (LONG count = picture.bmWidth * picture.bmHeight; count > 0; --count, pixel += 4) {
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] += behind[channel] * (255 - pixel[3]) / 255;
        pixel[3] = 255;
    }
}

} // namespace

ComPtr<IWICBitmapSource> decodePngStream(IStream* stream)
{
    ComPtr<IWICBitmapDecoder> decoder;
    for (const CLSID& decoderClass : {kPngDecoder2, CLSID_WICPngDecoder})
        if (!decoder)
            CoCreateInstance(decoderClass, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(decoder.GetAddressOf()));

    UINT frames = 0;
    UINT width = 0;
    UINT height = 0;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICBitmapSource> converted;
    if (decoder && SUCCEEDED(decoder->Initialize(stream, WICDecodeMetadataCacheOnLoad)) &&
        SUCCEEDED(decoder->GetFrameCount(&frames)) && frames == 1 &&
        SUCCEEDED(decoder->GetFrame(0, frame.GetAddressOf())) && hasSaneSize(frame.Get(), width, height))
        WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.Get(), converted.GetAddressOf());
    return converted;
}

Bitmap createDibFromBitmapSource(IWICBitmapSource* source)
{
    UINT width = 0;
    UINT height = 0;
    if (!hasSaneSize(source, width, height))
        return nullptr;
    void* pixels = nullptr;
    Bitmap bitmap = createDib(static_cast<int>(width), -static_cast<int>(height), 32, &pixels);
    const UINT stride = width * 4;
    if (!bitmap || FAILED(source->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels))))
        return nullptr;
    return bitmap;
}

Bitmap decodePicture(std::string_view png)
{
    // A PNG gives its size at a fixed place. Some decoders unpack all pixels before they can be asked for it.
    const auto side = [&](std::size_t offset) {
        UINT value = 0;
        for (const char byte : png.substr(offset, 4))
            value = value << 8U | static_cast<BYTE>(byte);
        return value;
    };
    if (png.size() < 24 || png.substr(12, 4) != "IHDR" || side(16) > kLargestSide || side(20) > kLargestSide)
        return nullptr;

    ComPtr<IStream> stream;
    stream.Attach(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(png.data()), static_cast<UINT>(png.size())));
    const ComPtr<IWICBitmapSource> source = stream ? decodePngStream(stream.Get()) : nullptr;
    return source ? createDibFromBitmapSource(source.Get()) : nullptr;
}

Bitmap fitToPane(HBITMAP picture, const Size& pane)
{
    BITMAP source{};
    GetObjectW(picture, sizeof source, &source);
    const auto scaled =
        scalePicture({static_cast<int>(source.bmWidth), static_cast<int>(source.bmHeight)}, pane);
    // Without an alpha channel, so that the picture control shows this very bitmap and makes no copy.
    void* pixels = nullptr;
    Bitmap fitted = scaled ? createDib(scaled->bitmap.width, scaled->bitmap.height, 24, &pixels) : nullptr;
    if (!fitted)
        return nullptr;

    flatten(source);
    const Canvas from(picture);
    const Canvas to(fitted.get());
    const RECT whole{0, 0, scaled->bitmap.width, scaled->bitmap.height};
    FillRect(to.context(), &whole, GetSysColorBrush(COLOR_3DFACE));
    // Centred, since the control centres the padded bitmap and would cut off one side of the picture.
    SetStretchBltMode(to.context(), HALFTONE);
    StretchBlt(to.context(), (scaled->bitmap.width - scaled->drawn.width) / 2,
               (scaled->bitmap.height - scaled->drawn.height) / 2, scaled->drawn.width, scaled->drawn.height,
               from.context(), 0, 0, source.bmWidth, source.bmHeight, SRCCOPY);
    return fitted;
}

} // namespace Preview
