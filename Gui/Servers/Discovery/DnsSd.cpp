// The few calls that we make of the DNS-SD library.
// Its header gives the types only: a system without the library must still load the workbench.
#include "Gui/Servers/Discovery/DnsSd.h"

#include "Host/Console.h"

#include <QtCore/QLibrary>
#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/select.h>
#endif
#include <dns_sd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace CindralGui::DnsSd {
namespace {

// Binds six DNS-SD functions at run time and wraps each question to the daemon in an Operation,
// whose heap-held State is the context pointer that the library hands back. The static makers
// browse(), resolve() and getAddrInfo() store the reply function in the State, then State::start()
// leaves either a live reference with its socket or an error. Answers arrive only when process()
// finds a socket readable and has the library run the matching static reply function, which
// converts the raw arguments and passes them on. Check error() before giving an operation to
// process(), which uses socket and reference without testing them.
struct Library {
    decltype(&DNSServiceBrowse) browse;
    decltype(&DNSServiceResolve) resolve;
    decltype(&DNSServiceQueryRecord) queryRecord;
    decltype(&DNSServiceRefSockFD) socket;
    decltype(&DNSServiceProcessResult) processResult;
    decltype(&DNSServiceRefDeallocate) deallocate;
};

// All or nothing: one missing function gives nullopt, so callers need not test the pointers one by
// one. The pointers outlive `file`, because destroying a QLibrary does not unload the library.
std::optional<Library> loadLibrary()
{
#ifdef _WIN32
    QLibrary file("dnssd");
#else
    qputenv("AVAHI_COMPAT_NOWARN", "1"); // Or Avahi tells the user to rewrite the program.
    QLibrary file("dns_sd", 1);
#endif
    const auto find = [&file](auto& function, const char* name) {
        // `decltype(function)` is a reference to the field, and the cast needs the plain pointer
        // type beneath it.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(file.resolve(name));
        return function != nullptr;
    };
    Library calls{};
    if (find(calls.browse, "DNSServiceBrowse") && find(calls.resolve, "DNSServiceResolve") &&
        find(calls.queryRecord, "DNSServiceQueryRecord") && find(calls.socket, "DNSServiceRefSockFD") &&
        find(calls.processResult, "DNSServiceProcessResult") &&
        find(calls.deallocate, "DNSServiceRefDeallocate"))
        return calls;
    return std::nullopt;
}

/// Null when it is missing.
const Library* library()
{
    // Tried once, on first use. A failure is remembered too, so a library installed later is not
    // noticed until the program starts again.
    static const std::optional<Library> loaded = loadLibrary();
    return loaded ? &*loaded : nullptr;
}

/// The texts of a reply that reports an error may be null.
std::string textOf(const char* text)
{
    return text != nullptr ? text : "";
}

// Elsewhere than on Windows an fd_set is a bitmap indexed by descriptor, so FD_SET would write
// past its end for a large one: with an FD_SETSIZE of 1024, 1023 fits and 1024 does not. Windows
// stores the handles in an array, where their values do not matter.
bool fitsSocketSet(int socket)
{
#ifdef _WIN32
    return socket != -1;
#else
    return socket >= 0 && socket < FD_SETSIZE;
#endif
}

} // namespace

bool Announcement::isAdded() const
{
    return (flags & kDNSServiceFlagsAdd) != 0;
}

/// The context of the library's callbacks, which stays where it is when the operation moves.
struct Operation::State {
    DNSServiceRef reference = nullptr;
    // Stands until start() has made its call, so a missing library reports the same error as a
    // missing daemon.
    Error error = kServiceNotRunning;
    int socket = -1;
    std::function<void(Error, const Announcement&)> onAnnouncement;
    std::function<void(Error, const Location&)> onLocation;
    std::function<void(const std::string&)> onAddress;

    ~State()
    {
        // A reference exists only after start() has found the library, so library() is not null
        // here.
        if (reference != nullptr)
            library()->deallocate(reference);
    }

    template <typename Call>
    void start(Call call)
    {
        if (library() == nullptr)
            return;
        // Kept apart from `reference` until the call has succeeded, so that the destructor never
        // releases what a failed call left behind.
        DNSServiceRef made = nullptr;
        const Error result = call(*library(), &made);
        // Avahi has no code for a missing daemon or message bus, and calls both unknown.
        error = result == kDNSServiceErr_Unknown ? kServiceNotRunning : result;
        if (error != 0)
            return;
        reference = made;
        socket = library()->socket(reference);
        // The reference is already stored, so an operation refused here still has its connection
        // released by the destructor.
        if (!fitsSocketSet(socket))
            error = kDNSServiceErr_BadReference;
    }

    static void DNSSD_API browseReply(DNSServiceRef, DNSServiceFlags flags, uint32_t interfaceIndex,
                                      Error code, const char* name, const char* type, const char* domain,
                                      void* context)
    {
        static_cast<State*>(context)->onAnnouncement(
            code, {flags, interfaceIndex, textOf(name), textOf(type), textOf(domain)});
    }

    // TextByte is deduced where resolve() passes this function, from the pointer type that the
    // library's header declares.
    template <typename TextByte> // The two libraries declare it differently.
    static void DNSSD_API resolveReply(DNSServiceRef, DNSServiceFlags, uint32_t, Error code,
                                       const char* fullName, const char* hostTarget, uint16_t port, uint16_t,
                                       const TextByte*, void* context)
    {
        // The port comes in network byte order: the bytes 1F 90 become 8080 on any machine.
        static_cast<State*>(context)->onLocation(
            code, {textOf(fullName), textOf(hostTarget), qFromBigEndian(port)});
    }

    static void DNSSD_API recordReply(DNSServiceRef, DNSServiceFlags flags, uint32_t, Error code, const char*,
                                      uint16_t type, uint16_t, uint16_t size, const void* data, uint32_t,
                                      void* context)
    {
        if (code == 0 && (flags & kDNSServiceFlagsAdd) != 0 && type == kDNSServiceType_A &&
            size == sizeof(quint32) && data != nullptr)
            static_cast<State*>(context)->onAddress(
                QHostAddress(qFromBigEndian<quint32>(data)).toString().toStdString());
    }
};

// This and the next three are defined here because unique_ptr can destroy a State only where the
// type is complete.
Operation::Operation() : m_state(std::make_unique<State>()) {}
// Moves the pointer and leaves the other operation without a State: it may then be destroyed or
// assigned to, but not asked for its error.
Operation::Operation(Operation&&) noexcept = default;
Operation& Operation::operator=(Operation&&) noexcept = default;
Operation::~Operation() = default;

Error Operation::error() const
{
    return m_state->error;
}

Operation Operation::browse(const std::string& type, std::function<void(Error, const Announcement&)> reply)
{
    Operation operation;
    // Refers to the heap object, not to the local `operation`, so the address given to the library
    // stays good after the return.
    State& state = *operation.m_state;
    state.onAnnouncement = std::move(reply);
    state.start([&](const Library& calls, DNSServiceRef* made) {
        return calls.browse(made, 0, kDNSServiceInterfaceIndexAny, type.c_str(), "", State::browseReply,
                            &state);
    });
    return operation;
}

Operation Operation::resolve(const Announcement& service, std::function<void(Error, const Location&)> reply)
{
    Operation operation;
    State& state = *operation.m_state;
    state.onLocation = std::move(reply);
    state.start([&](const Library& calls, DNSServiceRef* made) {
        // Asks only on the interface where the service was announced, since the same name may be
        // seen on several.
        return calls.resolve(made, 0, service.interfaceIndex, service.name.c_str(), service.type.c_str(),
                             service.domain.c_str(), State::resolveReply, &state);
    });
    return operation;
}

Operation Operation::getAddrInfo(const std::string& hostName, std::function<void(const std::string&)> reply)
{
    Operation operation;
    State& state = *operation.m_state;
    state.onAddress = std::move(reply);
    state.start([&](const Library& calls, DNSServiceRef* made) {
        return calls.queryRecord(made, 0, kDNSServiceInterfaceIndexAny, hostName.c_str(), kDNSServiceType_A,
                                 kDNSServiceClass_IN, State::recordReply, &state);
    });
    return operation;
}

// Makes one select() call for all the operations, then serves each readable one once. The reply
// functions run inside the second loop, so they must not change the vector.
bool Operation::process(const std::vector<Operation*>& operations, std::chrono::milliseconds wait)
{
    fd_set readable;
    FD_ZERO(&readable);
    int highest = -1;
    for (const Operation* operation : operations) {
        FD_SET(operation->m_state->socket, &readable);
        highest = std::max(highest, operation->m_state->socket);
    }
    // Splits the wait into seconds and microseconds: 1250 ms gives 1 and 250000. A wait of zero
    // only looks, without blocking.
    timeval limit{static_cast<long>(wait.count() / 1000), static_cast<long>(wait.count() % 1000 * 1000)};
    if (const int result = select(highest + 1, &readable, nullptr, nullptr, &limit); result < 0) {
        // Saved at once, as building the message could overwrite errno.
        const int number = errno;
        Host::Console::message("select() returned " + std::to_string(result) + " errno " +
                               std::to_string(number) + ' ' + std::strerror(number) + '\n');
        // A signal that interrupts the wait is no failure, and the caller may simply call again.
        return number == EINTR;
    }
    for (const Operation* operation : operations) {
        // When the time runs out select() clears the whole set, so each operation is skipped and
        // the result is true. Processing a socket with nothing to read would block.
        if (!FD_ISSET(operation->m_state->socket, &readable))
            continue;
        if (const Error code = library()->processResult(operation->m_state->reference); code != 0) {
            Host::Console::message("DNSServiceProcessResult returned " + std::to_string(code) + '\n');
            return false;
        }
    }
    return true;
}

} // namespace CindralGui::DnsSd
