// The servers seen on the network.
// The lock is held only for a copy or a change, never across a wait.
#include "Gui/Servers/Discovery/FoundServers.h"

#include "Support/Strings.h"

#include <QtCore/QString>

#include <algorithm>

namespace CindralGui {

// Keeps the table of servers and the state of one address lookup behind a single mutex, with two
// helpers that judge and tidy names. beginLookup() sets the awaited host, setAddress() then
// updates the table and fills in the answer, and lookupAnswer() is polled for it. Readers get
// copies, so they hold nothing that another thread can change.
bool isKestServerName(std::string_view name)
{
    return Support::contains(Support::toLower(name), "kest");
}

std::string printableName(const std::string& name)
{
    QString text = QString::fromStdString(name);
    for (QChar& letter : text)
        if (letter.category() == QChar::Other_Control || letter.isNonCharacter())
            letter = ' ';
    return text.toStdString();
}

std::vector<KestServer> FoundServers::all() const
{
    const std::lock_guard lock(m_mutex);
    return m_servers;
}

void FoundServers::append(KestServer server)
{
    const std::lock_guard lock(m_mutex);
    m_servers.push_back(std::move(server));
}

bool FoundServers::addIfNew(KestServer server)
{
    // The search and the insertion share one lock, or two threads could both add the same name.
    const std::lock_guard lock(m_mutex);
    if (std::any_of(m_servers.begin(), m_servers.end(),
                    [&server](const KestServer& known) { return known.name == server.name; }))
        return false;
    m_servers.push_back(std::move(server));
    return true;
}

void FoundServers::beginLookup(const std::string& hostTarget)
{
    const std::lock_guard lock(m_mutex);
    m_wantedHost = hostTarget;
    // Without this, polling would end at once with the previous host's address.
    m_answer.reset();
}

void FoundServers::setAddress(const std::string& hostTarget, const ServerAddress& address)
{
    const std::lock_guard lock(m_mutex);
    // Several servers may share a host, so the loop does not stop at the first. A known port of
    // 8080 stays when the answer brings none.
    for (KestServer& server : m_servers) {
        if (server.hostTarget == hostTarget) {
            server.ip = address.ip;
            server.port = address.port.value_or(server.port);
            server.manual = 0;
        }
    }
    if (hostTarget == m_wantedHost)
        m_answer = address;
}

std::optional<ServerAddress> FoundServers::lookupAnswer() const
{
    const std::lock_guard lock(m_mutex);
    return m_answer;
}

FoundServers& foundKestServers()
{
    static FoundServers found;
    return found;
}

} // namespace CindralGui
