// The object that Explorer's preview host creates for a project file.
// It shows the project's thumbnail above its job summary, in a child dialog of the host's window.
#pragma once

#include "PreviewHandler/Windows/Picture.h"
#include "PreviewHandler/Windows/Server.h"

#include <shlobj.h>
#include <thumbcache.h>

#include <string>

namespace Preview {

class KestPreviewHandler final : public IInitializeWithFile,
                                 public IPreviewHandler,
                                 public IPreviewHandlerVisuals,
                                 public IOleWindow,
                                 public IObjectWithSite {
public:
    STDMETHODIMP QueryInterface(REFIID interfaceId, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP Initialize(LPCWSTR path, DWORD mode) override;

    STDMETHODIMP SetWindow(HWND parent, const RECT* rectangle) override;
    STDMETHODIMP SetRect(const RECT* rectangle) override;
    STDMETHODIMP DoPreview() override;
    STDMETHODIMP Unload() override;
    STDMETHODIMP SetFocus() override;
    STDMETHODIMP QueryFocus(HWND* window) override;
    STDMETHODIMP TranslateAccelerator(MSG* message) override;

    STDMETHODIMP SetBackgroundColor(COLORREF /*color*/) override { return S_OK; }
    STDMETHODIMP SetFont(const LOGFONTW* /*font*/) override { return S_OK; }
    STDMETHODIMP SetTextColor(COLORREF /*color*/) override { return S_OK; }

    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL /*enter*/) override { return E_NOTIMPL; }

    STDMETHODIMP SetSite(IUnknown* site) override;
    STDMETHODIMP GetSite(REFIID interfaceId, void** result) override;

    /// The thumbnail alone, at its own size, for the caller to delete; null when there is none. Always S_OK.
    HRESULT loadThumbnail(UINT size, HBITMAP* picture, WTS_ALPHATYPE* alpha) const;

private:
    ~KestPreviewHandler();

    HRESULT showProject();
    /// Replaces an earlier window. The picture may be null.
    HRESULT createPreviewWindow(const std::wstring& text, HBITMAP picture = nullptr);
    void layoutPreviewWindow() const;
    void destroyPreviewWindow();

    ModuleLock m_lock;
    LONG m_references = 1;
    std::wstring m_path;
    HWND m_parent = nullptr;
    Area m_pane;
    HWND m_window = nullptr;
    /// What the picture control shows, but does not own.
    Bitmap m_picture;
    ComPtr<IUnknown> m_site;
};

} // namespace Preview
