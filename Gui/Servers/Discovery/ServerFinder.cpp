// Finds servers and their addresses by whichever means the system has.
// The handlers given to the system's browse run on its thread, and touch only the table.
#include "Gui/Servers/Discovery/ServerFinder.h"

#include "Gui/Servers/Discovery/BrowseAnswer.h"
#include "Gui/Servers/Discovery/DnsSdSearch.h"
#include "Host/Console.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtNetwork/QUdpSocket>

namespace CindralGui {
namespace {

using namespace std::chrono_literals;

// Chooses between the system's browse, when there is one, and the blocking DNS-SD search. Either
// way the results go into the shared table, and an address lookup reads its answer back from
// there. startBrowse() stops the previous browse before it starts another, and a single-shot timer
// ends it if nobody does so sooner.
constexpr auto kBrowseTime = 6s;
// 60 polls of 100 ms make 6 s, as long as the browse itself runs.
constexpr int kLookupPolls = 60;
constexpr unsigned long kPollMilliseconds = 100;
constexpr quint16 kMulticastDnsPort = 5353;

void writeFromAnyThread(const std::string& text)
{
    // The text is copied into the queued call, which runs on the application's thread once its
    // event loop turns.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { Host::Console::message(text); }, Qt::QueuedConnection);
}

} // namespace

ServerFinder::ServerFinder(FoundServers& found, std::unique_ptr<SystemBrowse> browse)
    : m_found(found), m_browse(std::move(browse))
{
    m_browseLimit.setSingleShot(true);
    m_browseLimit.callOnTimeout([this] { stopLookingForKestservers(); });
}

ServerFinder::~ServerFinder()
{
    // The handler refers to the table, which need only outlive the finder, so the browse must end
    // here.
    if (m_browse)
        m_browse->stop(100ms);
}

bool ServerFinder::discover(const std::function<void(int)>& onPass)
{
    if (!m_browse)
        return dnssdDiscover(m_found, onPass);
    // Captures the table and not `this`, because the handler runs on a thread of the system.
    startBrowse([&found = m_found](const KestServer& server) {
        if (found.addIfNew(server))
            writeFromAnyThread("Found New " + server.name + '\n');
    });
    return true;
}

KestServer ServerFinder::updateKestServerIP(KestServer server)
{
    Host::Console::message("update KestServer IP... \n");
    stopLookingForKestservers();
    m_found.beginLookup(server.hostTarget);
    const auto refresh = [&found = m_found](const KestServer& seen) {
        found.setAddress(seen.hostTarget, {seen.ip, seen.port});
    };
    if (!m_browse) {
        dnssdLookUp(m_found, server.hostTarget);
    } else if (startBrowse(refresh)) {
        // An answer ends the polling but not the browse, which goes on refreshing the table until
        // it is stopped or its time is over. Processing events keeps the window alive and lets
        // queued messages through.
        for (int poll = 0; poll < kLookupPolls && !m_found.lookupAnswer(); ++poll) {
            QThread::msleep(kPollMilliseconds);
            QCoreApplication::processEvents();
        }
    }
    if (const std::optional<ServerAddress> address = m_found.lookupAnswer()) {
        server.ip = address->ip;
        // The library's lookup gives an address without a port, and then the port already known
        // stays.
        server.port = address->port.value_or(server.port);
    }
    return server;
}

void ServerFinder::stopLookingForKestservers()
{
    // Stopped first, so that the old limit cannot cut short a browse started afterwards.
    m_browseLimit.stop();
    if (m_browse)
        m_browse->stop(200ms);
}

// Needs m_browse, which both callers test beforehand.
bool ServerFinder::startBrowse(std::function<void(const KestServer&)> onServer)
{
    stopLookingForKestservers();
    if (!m_multicastPort) {
        // Held open for as long as we may browse, but never read: the answers come through the system.
        m_multicastPort = std::make_unique<QUdpSocket>();
        m_multicastPort->bind(QHostAddress::AnyIPv4, kMulticastDnsPort,
                              QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    }
    const bool started =
        m_browse->start([onServer = std::move(onServer)](const std::vector<DnsRecord>& records) {
            if (const std::optional<KestServer> server = serverInAnswer(records))
                onServer(*server);
        });
    if (started)
        m_browseLimit.start(kBrowseTime);
    return started;
}

} // namespace CindralGui
