// The library's entry points and its class factory.
// Registration has a file of its own.
#include "PreviewHandler/Windows/Server.h"

#include "PreviewHandler/Windows/KestPreviewHandler.h"

#include <shlwapi.h>

namespace Preview {
namespace {

HINSTANCE module = nullptr;
/// Live factories, live handlers and server locks.
LONG objectCount = 0;

class ClassFactory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID interfaceId, void** result) override
    {
        // IClassFactory is the only base, so its offset is 0. The empty entry ends the table.
        static const QITAB kInterfaces[] = {{&IID_IClassFactory, 0}, {}};
        return QISearch(this, kInterfaces, interfaceId, result);
    }

    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&m_references); }

    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID interfaceId, void** result) override
    {
        if (result == nullptr)
            return E_POINTER;
        *result = nullptr;
        // createObject() drops its own reference after the query. On success the caller therefore
        // holds the only one, and an object that lacks the wanted interface is deleted at once.
        return outer != nullptr ? CLASS_E_NOAGGREGATION
                                : createObject<KestPreviewHandler>(interfaceId, result);
    }

    STDMETHODIMP LockServer(BOOL lock) override
    {
        InterlockedExchangeAdd(&objectCount, lock ? 1 : -1);
        return S_OK;
    }

private:
    ModuleLock m_lock;
    LONG m_references = 1;
};

} // namespace

HINSTANCE moduleHandle()
{
    return module;
}

ModuleLock::ModuleLock()
{
    InterlockedIncrement(&objectCount);
}

ModuleLock::~ModuleLock()
{
    // Both classes that hold a lock declare it as their first member, so it is destroyed last. The
    // count falls only after their other members have been cleaned up by this library's code.
    InterlockedDecrement(&objectCount);
}

} // namespace Preview

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // The dialog template and the path to register are both looked up by this handle.
        Preview::module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID interfaceId, void** result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    // This hands out the factory, not a handler; COM then calls its CreateInstance() for each
    // handler.
    return classId == Preview::kHandlerClass
               ? Preview::createObject<Preview::ClassFactory>(interfaceId, result)
               : CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow()
{
    return Preview::objectCount > 0 ? S_FALSE : S_OK;
}
