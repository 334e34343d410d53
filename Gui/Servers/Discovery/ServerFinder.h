// Finds servers and their addresses: by the system's own browse where it has one, else by the DNS-SD library.
// Every wait is bounded and keeps the event loop running.
#pragma once

#include "Gui/Servers/Discovery/FoundServers.h"
#include "Gui/Servers/Discovery/SystemBrowse.h"

#include <QtCore/QTimer>

class QUdpSocket;

namespace CindralGui {

class ServerFinder {
public:
    /// The table must outlive the finder.
    explicit ServerFinder(FoundServers& found = foundKestServers(),
                          std::unique_ptr<SystemBrowse> browse = makeSystemBrowse());
    ~ServerFinder();

    /// Adds the network's servers to the table. The library's search is over on return, and reports each of
    /// its passes; the system's browse has only begun. False when there is no DNS service to ask.
    bool discover(const std::function<void(int)>& onPass);

    /// The server with the address that it has now, or as it is when the network does not answer.
    KestServer updateKestServerIP(KestServer server);

    /// Ends a running browse of the system; it ends by itself after six seconds.
    void stopLookingForKestservers();

private:
    bool startBrowse(std::function<void(const KestServer&)> onServer);

    FoundServers& m_found;
    std::unique_ptr<SystemBrowse> m_browse;
    std::unique_ptr<QUdpSocket> m_multicastPort;
    QTimer m_browseLimit;
};

} // namespace CindralGui
