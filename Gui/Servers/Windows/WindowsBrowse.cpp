// The browse for HTTP services that Windows has since version 1903.
// The system is given a number as its context, so an answer that comes late finds nothing to call.
#include "Gui/Servers/Discovery/SystemBrowse.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// After winsock2.h, or it would bring in the old winsock.h.
#include <windns.h>

#include <cstdint>
#include <map>

namespace CindralGui {
namespace {

/// DNS_REQUEST_PENDING, which MinGW's headers lack.
constexpr DNS_STATUS kRequestPending = 9506;

/// Looked up at run time: a module that imported these would not load on an older Windows.
template <typename Function>
Function* findFunction(const wchar_t* library, const char* name)
{
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module != nullptr
               ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

bool isRecentWindows()
{
    // GetVersionEx() would give the version that the host's manifest names.
    auto* getVersion = findFunction<LONG WINAPI(RTL_OSVERSIONINFOW*)>(L"ntdll", "RtlGetVersion");
    RTL_OSVERSIONINFOW version{sizeof(RTL_OSVERSIONINFOW)};
    if (getVersion == nullptr || getVersion(&version) != 0)
        return false;
    constexpr DWORD kFirstBuild = 18362;
    return version.dwMajorVersion > 10 ||
           (version.dwMajorVersion == 10 && version.dwBuildNumber >= kFirstBuild);
}

std::string toUtf8(const wchar_t* text)
{
    const int size =
        text != nullptr ? WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr) : 0;
    if (size <= 0)
        return {};
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

std::string addressText(int family, const void* address)
{
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(family, address, text, sizeof text);
    return text;
}

DnsRecord readRecord(const DNS_RECORDW& source)
{
    DnsRecord record{toUtf8(source.pName), static_cast<DnsRecord::Type>(source.wType)};
    switch (record.type) {
    case DnsRecord::Type::A: record.value = addressText(AF_INET, &source.Data.A.IpAddress); break;
    case DnsRecord::Type::Aaaa: record.value = addressText(AF_INET6, &source.Data.AAAA.Ip6Address); break;
    case DnsRecord::Type::Ptr: record.value = toUtf8(source.Data.PTR.pNameHost); break;
    case DnsRecord::Type::Srv:
        record.value = toUtf8(source.Data.SRV.pNameTarget);
        record.port = source.Data.SRV.wPort;
        record.priority = source.Data.SRV.wPriority;
        record.weight = source.Data.SRV.wWeight;
        break;
    }
    return record;
}

/// What the system refers to while it browses.
struct Browse {
    DNS_SERVICE_BROWSE_REQUEST request{};
    DNS_SERVICE_CANCEL cancel{};
    SystemBrowse::AnswerHandler handler;
};

/// The browses under way. Whichever thread takes one out ends it, so each is ended once.
class RunningBrowses {
public:
    std::uintptr_t add(std::shared_ptr<Browse> browse)
    {
        const Lock lock(m_lock);
        m_browses.emplace(++m_lastNumber, std::move(browse));
        return m_lastNumber;
    }

    std::shared_ptr<Browse> take(std::uintptr_t number)
    {
        const Lock lock(m_lock);
        auto entry = m_browses.extract(number);
        return entry ? std::move(entry.mapped()) : nullptr;
    }

    /// Under the lock, so that no handler still runs once take() has returned.
    void deliver(std::uintptr_t number, const std::vector<DnsRecord>& records)
    {
        const Lock lock(m_lock);
        if (const auto entry = m_browses.find(number); entry != m_browses.end())
            entry->second->handler(records);
    }

private:
    /// MinGW's library for Win32 threads has no std::mutex.
    struct Lock {
        explicit Lock(SRWLOCK& lock) : held(lock) { AcquireSRWLockExclusive(&held); }
        ~Lock() { ReleaseSRWLockExclusive(&held); }
        SRWLOCK& held;
    };

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::map<std::uintptr_t, std::shared_ptr<Browse>> m_browses;
    std::uintptr_t m_lastNumber = 0;
};

RunningBrowses running;

void WINAPI dnsServiceBrowseCallback(DWORD status, void* context, PDNS_RECORD list) noexcept
{
    if (list == nullptr)
        return;
    const auto number = reinterpret_cast<std::uintptr_t>(context);
    if (status == ERROR_SUCCESS) {
        std::vector<DnsRecord> records;
        // The texts are wide, whatever UNICODE makes of the declaration.
        for (auto* record = reinterpret_cast<const DNS_RECORDW*>(list); record != nullptr;
             record = record->pNext)
            records.push_back(readRecord(*record));
        running.deliver(number, records);
    } else {
        running.take(number); // The system has ended it.
    }
    DnsFree(list, DnsFreeRecordList);
}

class WindowsBrowse final : public SystemBrowse {
public:
    ~WindowsBrowse() override { stop({}); }

    bool isAvailable() const { return m_start != nullptr && m_cancel != nullptr; }

    bool start(AnswerHandler handler) override
    {
        const auto browse = std::make_shared<Browse>();
        browse->handler = std::move(handler);
        m_number = running.add(browse);
        browse->request.Version = DNS_QUERY_REQUEST_VERSION1;
        browse->request.QueryName = L"_http._tcp.local";
        browse->request.pBrowseCallback = dnsServiceBrowseCallback;
        browse->request.pQueryContext = reinterpret_cast<void*>(m_number);
        if (m_start(&browse->request, &browse->cancel) == kRequestPending)
            return true;
        running.take(m_number);
        return false;
    }

    void stop(std::chrono::milliseconds grace) override
    {
        if (const std::shared_ptr<Browse> browse = running.take(m_number)) {
            m_cancel(&browse->cancel);
            Sleep(static_cast<DWORD>(grace.count()));
        }
    }

private:
    decltype(&DnsServiceBrowse) m_start =
        findFunction<decltype(DnsServiceBrowse)>(L"dnsapi", "DnsServiceBrowse");
    decltype(&DnsServiceBrowseCancel) m_cancel =
        findFunction<decltype(DnsServiceBrowseCancel)>(L"dnsapi", "DnsServiceBrowseCancel");
    std::uintptr_t m_number = 0;
};

} // namespace

std::unique_ptr<SystemBrowse> makeSystemBrowse()
{
    auto browse = std::make_unique<WindowsBrowse>();
    if (!isRecentWindows() || !browse->isAvailable())
        return nullptr;
    return browse;
}

} // namespace CindralGui
