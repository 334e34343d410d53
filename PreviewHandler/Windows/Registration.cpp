// Tells Explorer that this library previews project files, and takes that back.
// Both stop at the first step that fails.
#include "PreviewHandler/Windows/Server.h"

#include <olectl.h>

#include <array>
#include <string>

namespace Preview {
namespace {

// Must spell the same identifier as kHandlerClass in Server.h, or DllGetClassObject() would turn
// down the class registered here. It also has to stand above kClassKey, since the strings of one
// file are initialised from top to bottom.
const std::wstring kClassId = L"{AC174E38-1735-4BC4-841E-2E5B128072D5}";
const std::wstring kClassKey = L"CLSID\\" + kClassId;
/// Windows' own preview host, which every preview handler on the machine shares.
const std::wstring kHostId = L"{6D2B5079-2F0B-48DD-AB7F-97CEC514D30B}";
const std::wstring kHandlerList = L"Software\\Microsoft\\Windows\\CurrentVersion\\PreviewHandlers";

// One registry value. A null name stands for the key's default value.
struct Setting {
    HKEY root;
    std::wstring key;
    const wchar_t* name;
    std::wstring data;
    DWORD type = REG_SZ;
};

HRESULT write(std::initializer_list<Setting> settings)
{
    for (const Setting& setting : settings) {
        if (setting.key.size() >= MAX_PATH)
            return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
        // Counted in bytes and with the terminator: "Apartment" has 9 characters, so (9 + 1) * 2 =
        // 20.
        const auto bytes = static_cast<DWORD>((setting.data.size() + 1) * sizeof(wchar_t));
        // Creates the key if it is missing. What was written before a failure is not taken back.
        const LSTATUS status = RegSetKeyValueW(setting.root, setting.key.c_str(), setting.name, setting.type,
                                               setting.data.c_str(), bytes);
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    return S_OK;
}

HRESULT deleteClassesKey(const std::wstring& key)
{
    return HRESULT_FROM_WIN32(RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str()));
}

/// Below the file type's programmatic identifier if it has one, else below the ending itself.
std::wstring shellExtensionKey()
{
    std::array<wchar_t, MAX_PATH> identifier{};
    // In bytes, not characters: 260 * 2 = 520. A default value that is missing, empty, too long or
    // of another type leads to the ending itself.
    DWORD bytes = sizeof identifier;
    const bool named = RegGetValueW(HKEY_CLASSES_ROOT, L".kest", nullptr, RRF_RT_REG_SZ, nullptr,
                                    identifier.data(), &bytes) == ERROR_SUCCESS &&
                       identifier[0] != L'\0';
    return std::wstring(named ? identifier.data() : L".kest") +
           L"\\shellex\\{8895b1c6-b41f-4c1c-a562-0d564250836f}";
}

HRESULT registerInprocServer(const std::wstring& modulePath)
{
    const HRESULT status =
        write({{HKEY_CLASSES_ROOT, kClassKey, nullptr, L"KestPreviewHandler Class"},
               {HKEY_CLASSES_ROOT, kClassKey, L"AppID", kHostId},
               {HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", nullptr, modulePath},
               {HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"}});
    const std::wstring hostKey = L"AppID\\" + kHostId;
    // Without buffers, this only asks whether the value exists. If it does, it is left as it is,
    // because other handlers run in the same host; the status returned is then a success.
    if (FAILED(status) || RegGetValueW(HKEY_CLASSES_ROOT, hostKey.c_str(), L"DllSurrogate",
                                       RRF_RT_ANY | RRF_NOEXPAND, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        return status;
    // With this type, a reader knows to expand %SystemRoot%; plain REG_SZ would mark it as literal
    // text.
    return write({{HKEY_CLASSES_ROOT, hostKey, L"DllSurrogate", L"%SystemRoot%\\system32\\prevhost.exe",
                   REG_EXPAND_SZ}});
}

HRESULT registerPreviewHandler()
{
    return write({{HKEY_CLASSES_ROOT, shellExtensionKey(), nullptr, kClassId},
                  {HKEY_CURRENT_USER, kHandlerList, kClassId.c_str(), L"KestPreviewHandler"}});
}

HRESULT unregisterPreviewHandler()
{
    if (const HRESULT status = deleteClassesKey(shellExtensionKey()); FAILED(status))
        return status;
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kHandlerList.c_str(), kClassId.c_str());
    // A list entry that is already gone counts as removed. The host's AppID key is left in place,
    // since other handlers need it.
    return status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

} // namespace
} // namespace Preview

STDAPI DllRegisterServer()
{
    using namespace Preview;
    return fenced([] {
        std::array<wchar_t, MAX_PATH> path{};
        const DWORD length = GetModuleFileNameW(moduleHandle(), path.data(), MAX_PATH);
        if (length == 0 || length == MAX_PATH) // the second is a path that was cut short
            return lastError();
        const HRESULT status = registerInprocServer(path.data());
        // The file type is pointed at the class only once the class itself is fully written.
        return FAILED(status) ? status : registerPreviewHandler();
    });
}

STDAPI DllUnregisterServer()
{
    using namespace Preview;
    return fenced([] {
        const HRESULT status = deleteClassesKey(kClassKey);
        return FAILED(status) ? status : unregisterPreviewHandler();
    });
}
