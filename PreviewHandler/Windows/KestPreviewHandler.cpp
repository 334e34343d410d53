// The object that Explorer's preview host creates for a project file.
// It is apartment-threaded, so only its reference count needs interlocking.
#include "PreviewHandler/Windows/KestPreviewHandler.h"

#include "PreviewHandler/JobSummary.h"
#include "PreviewHandler/ProjectArchive.h"
#include "PreviewHandler/Windows/Resources.h"

#include <shlwapi.h>

#include <fstream>

namespace Preview {
namespace {

/// By its wide name, so that every path that Windows can hold is read whatever the code page.
std::optional<ProjectContent> readProjectFile(const std::wstring& path)
{
    // Text mode would turn CR LF into LF and stop at a 0x1A byte, so the archive's offsets would
    // no longer fit.
    std::ifstream file(path.c_str(), std::ios::binary);
    return readProject(file);
}

/// Half of a surrogate pair is no character in any encoding.
bool isText(const std::wstring& path)
{
    // Without a buffer, the call only returns the size it would need. The flag turns an unpaired
    // surrogate into an error, which returns 0. The length of -1 counts the terminator, so even an
    // empty path gives 1 and passes.
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0, nullptr,
                               nullptr) > 0;
}

void place(HWND window, const Area& area, UINT flags = 0)
{
    SetWindowPos(window, nullptr, area.x, area.y, area.size.width, area.size.height,
                 flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

KestPreviewHandler::~KestPreviewHandler()
{
    // Covers a release without Unload(). The window must go before the members do, since its
    // picture control still uses m_picture.
    destroyPreviewWindow();
}

STDMETHODIMP KestPreviewHandler::QueryInterface(REFIID interfaceId, void** result)
{
    // A base's offset is its distance in bytes from the start of the object. IInitializeWithFile
    // is the first base, at 0; in a 64-bit build IPreviewHandler follows at 8, one vtable pointer
    // further.
    const auto entry = [this](const IID& id, const void* base) {
        return QITAB{&id, static_cast<decltype(QITAB::dwOffset)>(static_cast<const char*>(base) -
                                                                 reinterpret_cast<const char*>(this))};
    };
    const QITAB interfaces[] = {entry(IID_IPreviewHandler, static_cast<IPreviewHandler*>(this)),
                                entry(IID_IInitializeWithFile, static_cast<IInitializeWithFile*>(this)),
                                entry(IID_IPreviewHandlerVisuals, static_cast<IPreviewHandlerVisuals*>(this)),
                                entry(IID_IOleWindow, static_cast<IOleWindow*>(this)),
                                entry(IID_IObjectWithSite, static_cast<IObjectWithSite*>(this)),
                                {}};
    // QISearch() answers IID_IUnknown with the first entry, so that request yields the same
    // pointer each time, as COM's identity rule demands. On success it also adds the reference. A
    // new interface needs its entry above the empty one, which ends the table.
    return QISearch(this, interfaces, interfaceId, result);
}

STDMETHODIMP_(ULONG) KestPreviewHandler::AddRef()
{
    return InterlockedIncrement(&m_references);
}

STDMETHODIMP_(ULONG) KestPreviewHandler::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    // The object may be gone by now, so the count comes from the local copy, not from
    // m_references.
    return left;
}

STDMETHODIMP KestPreviewHandler::Initialize(LPCWSTR path, DWORD /*mode*/)
{
    if (!m_path.empty())
        return HRESULT_FROM_WIN32(ERROR_ALREADY_INITIALIZED);
    if (path == nullptr)
        return E_INVALIDARG;
    return fenced([&] {
        // A shorter path is dropped without an error: m_path stays empty, and showProject() then
        // puts up its message (3).
        if (wcslen(path) >= 2) // one character is no path
            m_path = path;
        return S_OK;
    });
}

STDMETHODIMP KestPreviewHandler::SetWindow(HWND parent, const RECT* rectangle)
{
    if (parent == nullptr || rectangle == nullptr)
        return S_OK;
    m_parent = parent;
    if (m_window != nullptr)
        SetParent(m_window, m_parent);
    return SetRect(rectangle);
}

STDMETHODIMP KestPreviewHandler::SetRect(const RECT* rectangle)
{
    if (rectangle == nullptr)
        return E_INVALIDARG;
    const auto [left, top, right, bottom] = *rectangle;
    // The host gives edges, the layout wants a corner and a size: edges 10, 20, 210, 320 become
    // position 10, 20 and size 200 by 300. Kept even without a window, because
    // createPreviewWindow() lays out by it later.
    m_pane = {static_cast<int>(left),
              static_cast<int>(top),
              {static_cast<int>(right - left), static_cast<int>(bottom - top)}};
    if (m_window != nullptr)
        layoutPreviewWindow();
    return S_OK;
}

STDMETHODIMP KestPreviewHandler::DoPreview()
{
    return fenced([this] { return showProject(); });
}

HRESULT KestPreviewHandler::showProject()
{
    if (m_window != nullptr || m_path.empty())
        return createPreviewWindow(L"Could not preview file (3)");
    if (!isText(m_path))
        return createPreviewWindow(L"Could not preview file (1).");
    const auto project = readProjectFile(m_path);
    if (!project)
        return createPreviewWindow(L"Could not preview file (2)");
    if (!project->toolPaths)
        return E_INVALIDARG;
    const std::u16string summary = buildJobSummary(*project->toolPaths);
    // wchar_t has 16 bits on Windows, so the UTF-16 units are copied one to one. The decoded
    // bitmap is a temporary that lives until the call returns; the window keeps only the scaled
    // copy that fitToPane() makes.
    return createPreviewWindow({summary.begin(), summary.end()}, decodePicture(project->thumbnail).get());
}

HRESULT KestPreviewHandler::createPreviewWindow(const std::wstring& text, HBITMAP picture)
{
    destroyPreviewWindow();
    m_window = CreateDialogW(moduleHandle(), MAKEINTRESOURCEW(IDD_PREVIEW), m_parent, nullptr);
    // A last error of 0 would become S_OK, and the host would take the missing window for a
    // success.
    if (m_window == nullptr)
        return GetLastError() != ERROR_SUCCESS ? lastError() : E_FAIL;
    layoutPreviewWindow();

    const UINT tabStop = 60; // in dialog units
    // A single value repeats along the line, with stops at 60, 120, 180 and so on. It is set
    // before the text, so that the text is laid out with it at once.
    SendDlgItemMessageW(m_window, IDC_SUMMARY, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    SetDlgItemTextW(m_window, IDC_SUMMARY, text.c_str());
    if (picture != nullptr) {
        m_picture = fitToPane(picture, m_pane.size);
        SendDlgItemMessageW(m_window, IDC_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                            reinterpret_cast<LPARAM>(m_picture.get()));
        InvalidateRect(GetDlgItem(m_window, IDC_PICTURE), nullptr, FALSE);
    }
    ShowWindow(m_window, SW_SHOW);
    return S_OK;
}

void KestPreviewHandler::layoutPreviewWindow() const
{
    place(m_window, m_pane, SWP_NOMOVE);
    place(GetDlgItem(m_window, IDC_PICTURE), pictureArea(m_pane));
    place(GetDlgItem(m_window, IDC_SUMMARY), textArea(m_pane));
}

void KestPreviewHandler::destroyPreviewWindow()
{
    // The window goes first, because its control shows m_picture without owning it. Both members
    // are reset, so a second call does nothing.
    if (m_window != nullptr)
        DestroyWindow(m_window);
    m_window = nullptr;
    m_picture.reset();
}

STDMETHODIMP KestPreviewHandler::Unload()
{
    // An empty path is what lets Initialize() accept another file. The parent, the pane and the
    // site are kept.
    m_path.clear();
    destroyPreviewWindow();
    return S_OK;
}

STDMETHODIMP KestPreviewHandler::SetFocus()
{
    if (m_window == nullptr)
        return S_FALSE;
    ::SetFocus(m_window);
    return S_OK;
}

STDMETHODIMP KestPreviewHandler::QueryFocus(HWND* window)
{
    if (window == nullptr)
        return E_INVALIDARG;
    *window = GetFocus();
    return *window != nullptr ? S_OK : lastError();
}

STDMETHODIMP KestPreviewHandler::TranslateAccelerator(MSG* message)
{
    ComPtr<IPreviewHandlerFrame> frame;
    if (!m_site || FAILED(m_site->QueryInterface(IID_PPV_ARGS(frame.GetAddressOf()))))
        return S_FALSE;
    return frame->TranslateAccelerator(message);
}

STDMETHODIMP KestPreviewHandler::GetWindow(HWND* window)
{
    if (window == nullptr)
        return E_INVALIDARG;
    *window = m_parent;
    return S_OK;
}

STDMETHODIMP KestPreviewHandler::SetSite(IUnknown* site)
{
    // GetAddressOf() does not release what the pointer holds, so the old site's reference would
    // leak without this. If the query fails, no site is left.
    m_site.Reset();
    return site != nullptr ? site->QueryInterface(IID_PPV_ARGS(m_site.GetAddressOf())) : S_OK;
}

STDMETHODIMP KestPreviewHandler::GetSite(REFIID interfaceId, void** result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    return m_site ? m_site->QueryInterface(interfaceId, result) : E_FAIL;
}

HRESULT KestPreviewHandler::loadThumbnail(UINT /*size*/, HBITMAP* picture, WTS_ALPHATYPE* alpha) const
{
    *alpha = WTSAT_UNKNOWN;
    *picture = nullptr;
    // An exception ends here, and the picture stays null as set above. Without release(), the
    // bitmap would be deleted before the caller gets it.
    fenced([&] {
        *picture = decodePicture(readProjectFile(m_path).value_or(ProjectContent()).thumbnail).release();
        return S_OK;
    });
    return S_OK;
}

} // namespace Preview
