// The servers seen on the network, and the answer to the address lookup that is under way.
// Any thread may use it: the system's browse answers on one of its own.
#pragma once

#include "Gui/Servers/KestServer.h"

#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace CindralGui {

/// Whether an HTTP service of this name is a machine's server.
bool isKestServerName(std::string_view name);

/// Valid UTF-8 with a blank for each control character, which would leave the preference file unreadable.
std::string printableName(const std::string& name);

struct ServerAddress {
    std::string ip;
    std::optional<int> port; ///< Only the system's browse tells it.
};

class FoundServers {
public:
    /// In the order found. None is ever removed, so a position stays good.
    std::vector<KestServer> all() const;

    void append(KestServer server);
    /// False when a server of that name is known already.
    bool addIfNew(KestServer server);

    /// Forgets the last lookup's answer, and waits for the address of this host.
    void beginLookup(const std::string& hostTarget);
    /// Refreshes the host's servers, and answers the lookup if it is for this host, known or not.
    void setAddress(const std::string& hostTarget, const ServerAddress& address);
    std::optional<ServerAddress> lookupAnswer() const;

private:
    mutable std::mutex m_mutex;
    std::vector<KestServer> m_servers;
    std::string m_wantedHost;
    std::optional<ServerAddress> m_answer;
};

/// Every server found since the module was loaded.
FoundServers& foundKestServers();

} // namespace CindralGui
