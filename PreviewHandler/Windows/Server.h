// What the files of the COM server share:
// the module's handle, the count that keeps it loaded, and the fence at the COM boundary.
#pragma once

#include <windows.h>

#include <new>

namespace Preview {

constexpr CLSID kHandlerClass{0xAC174E38, 0x1735, 0x4BC4, {0x84, 0x1E, 0x2E, 0x5B, 0x12, 0x80, 0x72, 0xD5}};

HINSTANCE moduleHandle();

/// A member of every COM object: the library stays loaded while one exists.
class ModuleLock {
public:
    ModuleLock();
    ~ModuleLock();
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
};

inline HRESULT lastError()
{
    return HRESULT_FROM_WIN32(GetLastError());
}

/// No exception may reach a COM caller.
template <typename Action>
HRESULT fenced(const Action& action) noexcept
{
    try {
        return action();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

/// Makes an object that starts with one reference, and hands out the wanted interface of it.
template <typename Object>
HRESULT createObject(REFIID interfaceId, void** result)
{
    auto* object = new (std::nothrow) Object;
    if (object == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT status = object->QueryInterface(interfaceId, result);
    object->Release();
    return status;
}

} // namespace Preview
