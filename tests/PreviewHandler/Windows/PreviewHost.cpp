// Stands in for Explorer: creates the registered handler through COM and prints what it shows for each file.
// Usage: PreviewHost SCREENSHOT.bmp FILE...; the picture is that of the first file.
#include "PreviewHandler/Windows/KestPreviewHandler.h"
#include "PreviewHandler/Windows/Resources.h"

#include <cstdio>
#include <fstream>
#include <vector>

using namespace Preview;

// A failure is printed and the run goes on. The line lands in the same output as the previews, so
// whoever compares that output sees it.
#define CHECK(condition) ((condition) ? void() : void(std::printf("FAILED %s\n", #condition)))

namespace {

// Starts at 0,0, so right and bottom also serve as width and height below.
constexpr RECT kPane{0, 0, 412, 412};

void printControl(const char* name, HWND dialog, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // The rectangle is in screen coordinates; it is converted as two points, its corners, to be
    // relative to the dialog.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    std::printf("%s %ld,%ld %ldx%ld;", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

HBITMAP shownPicture(HWND dialog)
{
    // The control hands out the handle it is showing, or null without a picture. The caller must
    // not delete it.
    return reinterpret_cast<HBITMAP>(SendDlgItemMessageW(dialog, IDC_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

/// On one line, with "|" for each line break of the text.
void printContent(HWND dialog)
{
    printControl("picture", dialog, IDC_PICTURE);
    printControl("text", dialog, IDC_SUMMARY);
    // Zeroed first, so that a dialog without a picture prints 0x0.
    BITMAP bitmap{};
    GetObjectW(shownPicture(dialog), sizeof bitmap, &bitmap);
    std::printf("bitmap %ldx%ld;", bitmap.bmWidth, bitmap.bmHeight);

    wchar_t wide[1024] = {};
    char text[4096] = {};
    GetDlgItemTextW(dialog, IDC_SUMMARY, wide, 1024);
    // The length -1 converts up to and including the terminator, which the loop below stops at.
    // 1023 UTF-16 units need at most 3069 bytes, so the buffer is large enough.
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    for (const char* c = text; *c != '\0'; ++c)
        if (*c != '\r')
            std::putchar(*c == '\n' ? '|' : *c);
}

void saveScreenshot(HWND window, const wchar_t* path)
{
    // No message loop runs in this program, so the window and its children are made to paint now,
    // before their pixels are copied.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    BITMAPINFO info{{sizeof(BITMAPINFOHEADER), kPane.right, kPane.bottom, 1, 24}};
    // A row of 412 pixels takes 1236 bytes, a multiple of 4, so rows need no padding. Another pane
    // width could need it.
    const DWORD size = kPane.right * kPane.bottom * 3;
    void* pixels = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    // The bitmap's memory is reached through the pixels pointer, so what is copied into the device
    // context can be written straight to the file.
    SelectObject(memory, CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    BitBlt(memory, 0, 0, kPane.right, kPane.bottom, GetDC(window), 0, 0, SRCCOPY);
    // The pixels follow the two headers, at 14 + 40 = 54 bytes; 24-bit colour needs no palette
    // between them.
    const DWORD start = sizeof(BITMAPFILEHEADER) + sizeof info.bmiHeader;
    const BITMAPFILEHEADER header{0x4D42, start + size, 0, 0, start};
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(&header), sizeof header)
        .write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader)
        .write(static_cast<const char*>(pixels), size);
}

void previewFiles(HWND window, const wchar_t* screenshot, const std::vector<const wchar_t*>& files)
{
    ComPtr<IPreviewHandler> handler;
    ComPtr<IInitializeWithFile> file;
    // Loading in this process is also what lets checkUnloading find the library by its name later.
    if (FAILED(CoCreateInstance(kHandlerClass, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(handler.GetAddressOf()))) ||
        FAILED(handler.As(&file)))
        return void(std::puts("FAILED to create the handler"));
    // Asked before there is a window or a file: a null rectangle is refused, and there is nothing
    // yet to take the focus.
    CHECK(handler->SetRect(nullptr) == E_INVALIDARG && handler->SetFocus() == S_FALSE);
    handler->SetWindow(window, &kPane);

    // One handler serves the whole list and gets its window once, so Unload must clear the file
    // but keep the window, or the next round fails.
    for (const wchar_t* path : files) {
        CHECK(file->Initialize(path, STGM_READ) == S_OK);
        CHECK(file->Initialize(path, STGM_READ) == HRESULT_FROM_WIN32(ERROR_ALREADY_INITIALIZED));
        std::printf("%08lx;", handler->DoPreview());
        HBITMAP picture = nullptr;
        // A refused file leaves no child window, and its line ends after the result code.
        if (HWND dialog = GetWindow(window, GW_CHILD)) {
            printContent(dialog);
            picture = shownPicture(dialog);
            // Compares pointers, not names, so the same file given twice is still saved once.
            if (path == files.front())
                saveScreenshot(window, screenshot);
            // A second DoPreview must replace the dialog, not add another.
            CHECK(handler->DoPreview() == S_OK && !IsWindow(dialog));
        }
        std::puts("");
        handler->Unload();
        // Type 0 means that the handle no longer names a GDI object, so the picture must have been
        // freed with the preview. A null handle passes too.
        CHECK(GetWindow(window, GW_CHILD) == nullptr && GetObjectType(picture) == 0);
    }
}

void checkUnloading()
{
    // Needs previewFiles to have run: it brought the library in, and its handlers are released by
    // now. One still alive would keep the last answer below from being S_OK.
    const HMODULE library = GetModuleHandleW(L"KestPreviewHandler.dll");
    const auto canUnload =
        reinterpret_cast<HRESULT (*)()>(reinterpret_cast<void*>(GetProcAddress(library, "DllCanUnloadNow")));
    const auto getClassObject = reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(
        reinterpret_cast<void*>(GetProcAddress(library, "DllGetClassObject")));
    // Starts out non-null, so that the check sees the call clear it.
    void* other = &other;
    CHECK(getClassObject(CLSID_WICPngDecoder, IID_IClassFactory, &other) == CLASS_E_CLASSNOTAVAILABLE &&
          other == nullptr);
    // The first round leaves a lock behind that still holds the library once the factory is gone.
    // The second takes it back, so only its factory holds the library, and releasing that gives
    // S_OK.
    for (const bool lock : {true, false}) {
        ComPtr<IClassFactory> factory;
        CoGetClassObject(kHandlerClass, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(factory.GetAddressOf()));
        void* aggregate = nullptr;
        CHECK(factory->CreateInstance(factory.Get(), IID_IUnknown, &aggregate) == CLASS_E_NOAGGREGATION);
        factory->LockServer(lock);
        CHECK(canUnload() == S_FALSE);
        factory.Reset();
        CHECK(canUnload() == (lock ? S_FALSE : S_OK));
    }
}

/// A pane with no room for a picture still shows the summary.
void checkTinyPanes(HWND window, const wchar_t* path)
{
    ComPtr<IPreviewHandler> handler;
    ComPtr<IInitializeWithFile> file;
    CoCreateInstance(kHandlerClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(handler.GetAddressOf()));
    handler.As(&file);
    // The picture needs more than 12 pixels of width and 16 of height, so 13 by 17 is the only
    // pane here that shows one.
    for (const RECT& pane :
         {RECT{5, 5, 5, 5}, RECT{0, 0, 12, 412}, RECT{0, 0, 412, 16}, RECT{0, 0, 13, 17}}) {
        file->Initialize(path, STGM_READ);
        handler->SetWindow(window, &pane);
        CHECK(handler->DoPreview() == S_OK);
        const HWND dialog = GetWindow(window, GW_CHILD);
        CHECK((shownPicture(dialog) != nullptr) == (pane.right == 13));
        // Relies on the first file being a project with a long summary.
        CHECK(GetWindowTextLengthW(GetDlgItem(dialog, IDC_SUMMARY)) > 100);
        handler->Unload();
    }
}

/// No interface leads to this operation, so it is tried on an object of our own.
void checkThumbnailAlone(const wchar_t* path)
{
    auto* handler = new KestPreviewHandler;
    handler->Initialize(path, STGM_READ);
    HBITMAP picture = nullptr;
    // Set to a value that is not expected back, so that the check proves the call wrote it.
    WTS_ALPHATYPE alpha = WTSAT_ARGB;
    CHECK(handler->loadThumbnail(0, &picture, &alpha) == S_OK && picture != nullptr &&
          alpha == WTSAT_UNKNOWN);
    handler->Release();
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    // The screenshot and at least one file are needed, since the first file is used again after
    // previewFiles.
    if (count < 3)
        return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A popup has no frame, so its client area is the whole pane, and being topmost keeps other
    // windows from covering it in the screenshot.
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, kPane.right,
                                  kPane.bottom, nullptr, nullptr, nullptr, nullptr);
    previewFiles(window, arguments[1], {arguments + 2, arguments + count});
    checkUnloading();
    checkThumbnailAlone(arguments[2]);
    checkTinyPanes(window, arguments[2]);
    // Failed checks do not change the exit code; they show only in the output.
    return 0;
}
