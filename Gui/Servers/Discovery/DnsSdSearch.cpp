// Finding servers and their addresses with the DNS-SD library.
// We never start the daemon: that is for whoever looks after the computer.
#include "Gui/Servers/Discovery/DnsSdSearch.h"

#include "Host/Console.h"
#include "Support/Strings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

#include <deque>
#include <list>

namespace CindralGui {
namespace {

using DnsSd::Operation;
using Host::Console::message;
using std::chrono::milliseconds;

constexpr const char* kServiceType = "_http._tcp";
constexpr milliseconds kPassLength{100};
constexpr int kDiscoveryPasses = 81;
constexpr int kLookupPasses = 41;
/// Each holds a connection to the daemon, which grants a user only so many.
constexpr std::size_t kMostResolves = 32;

/// Repeats `step`, which waits no longer than it is told, until it gives false or the passes are over. A pass
/// lasts its full length however much arrives, so that a busy network does not shorten the search.
void runPasses(int count, const std::function<bool(milliseconds)>& step,
               const std::function<void(int)>& onPass)
{
    for (int pass = 1; pass <= count; ++pass) {
        for (const QDeadlineTimer end(kPassLength); !end.hasExpired();)
            if (!step(milliseconds(end.remainingTime())))
                return;
        onPass(pass);
        QCoreApplication::processEvents();
    }
}

bool reportError(DnsSd::Error error)
{
    if (error != 0)
        message("Error code " + std::to_string(error) + '\n');
    return error != 0;
}

bool reportSkipped(const std::string& name)
{
    const bool skipped = !isKestServerName(name);
    if (skipped)
        message("Skipped " + name + '\n');
    return skipped;
}

void reportMissingDaemon(const Operation& operation)
{
    if (operation.error() == DnsSd::kServiceNotRunning)
        message("mDNSResponder not running.\n");
}

/// Turns announcements into servers, a limited number at a time.
class Resolver {
public:
    explicit Resolver(FoundServers& found) : m_found(found) {}

    void dnssdBrowseReply(DnsSd::Error error, const DnsSd::Announcement& service)
    {
        if (!reportError(error) && service.isAdded() && !reportSkipped(service.name))
            m_waiting.push_back(service);
    }

    /// Ends the resolves that are answered, starts waiting ones, and gives those now running.
    std::vector<Operation*> advance()
    {
        m_running.remove_if([](const Resolve& resolve) { return resolve.answered; });
        for (; !m_waiting.empty() && m_running.size() < kMostResolves; m_waiting.pop_front())
            start(m_waiting.front());

        std::vector<Operation*> operations;
        for (Resolve& resolve : m_running)
            operations.push_back(resolve.operation.get());
        return operations;
    }

private:
    struct Resolve {
        std::unique_ptr<Operation> operation;
        bool answered = false;
    };

    void start(const DnsSd::Announcement& service)
    {
        Resolve& resolve = m_running.emplace_back();
        resolve.operation = std::make_unique<Operation>(Operation::resolve(
            service, [this, &resolve](DnsSd::Error error, const DnsSd::Location& location) {
                resolve.answered = true;
                dnssdResolveReply(m_found, error, location);
            }));
        if (reportError(resolve.operation->error()))
            m_running.pop_back();
    }

    FoundServers& m_found;
    std::deque<DnsSd::Announcement> m_waiting;
    std::list<Resolve> m_running; ///< A list, since the replies refer to its elements.
};

} // namespace

bool dnssdDiscover(FoundServers& found, const std::function<void(int)>& onPass)
{
    message(std::string("Searching for ") + kServiceType + '\n');
    Resolver resolver(found);
    Operation browse =
        Operation::browse(kServiceType, [&resolver](DnsSd::Error error, const DnsSd::Announcement& service) {
            resolver.dnssdBrowseReply(error, service);
        });
    if (browse.error() != 0) {
        reportMissingDaemon(browse);
        message("DNSService call failed " + std::to_string(browse.error()) + '\n');
        return browse.error() != DnsSd::kServiceNotRunning;
    }
    const auto step = [&](milliseconds wait) {
        std::vector<Operation*> operations = resolver.advance();
        operations.push_back(&browse);
        return Operation::process(operations, wait);
    };
    runPasses(kDiscoveryPasses, step, onPass);
    return true;
}

void dnssdLookUp(FoundServers& found, const std::string& hostTarget)
{
    const std::string hostName =
        Support::endsWith(hostTarget, ".") ? hostTarget.substr(0, hostTarget.size() - 1) : hostTarget;
    Operation lookup = Operation::getAddrInfo(hostName, [&](const std::string& ip) {
        message(hostTarget + " IP " + ip + '\n');
        found.setAddress(hostTarget, {ip});
    });
    if (lookup.error() != 0) {
        reportMissingDaemon(lookup);
        message("DNSServiceGetAddrInfo returned " + std::to_string(lookup.error()) + '\n');
        return;
    }
    message("DNSServiceGetAddrInfo running.... \n");
    const auto step = [&](milliseconds wait) {
        return Operation::process({&lookup}, wait) && !found.lookupAnswer();
    };
    runPasses(kLookupPasses, step, [](int) {});
}

std::string instanceName(std::string_view fullName)
{
    std::string name;
    for (std::size_t at = 0; at < fullName.size() && fullName[at] != '.'; ++at) {
        if (fullName[at] != '\\' || at + 1 == fullName.size()) {
            name += fullName[at];
            continue;
        }
        // A backslash is followed by a byte's three decimal digits, or by the character itself.
        const std::string digits(fullName.substr(++at, 3));
        if (digits.size() == 3 && digits.find_first_not_of("0123456789") == std::string::npos) {
            name += static_cast<char>(std::stoi(digits));
            at += 2;
        } else {
            name += fullName[at];
        }
    }
    return name;
}

void dnssdResolveReply(FoundServers& found, DnsSd::Error error, const DnsSd::Location& location)
{
    const std::string name = printableName(instanceName(location.fullName));
    if (reportError(error) || reportSkipped(name))
        return;
    const bool isNew = found.addIfNew({{}, name, printableName(location.hostTarget), {}, location.port});
    message((isNew ? "Found " : "Duplicate ") + name + '\n');
}

void dnssdBrowsePrintReply(FoundServers& found, DnsSd::Error error, const DnsSd::Announcement& service)
{
    if (error != 0)
        return;
    message(QString::asprintf("%s%6X%3d %-25s %-25s %s\n", service.isAdded() ? "Add" : "Rmv", service.flags,
                              static_cast<int>(service.interfaceIndex), service.domain.c_str(),
                              service.type.c_str(), service.name.c_str())
                .toStdString());
    found.append({service.name});
}

} // namespace CindralGui
