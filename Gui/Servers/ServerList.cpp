// The servers that the user has chosen, kept in the preferences.
// The keys are stored in users' profiles and must not change.
#include "Gui/Servers/ServerList.h"

#include "App/Preferences.h"
#include "Support/Numbers.h"

#include <algorithm>

namespace CindralGui {
namespace {

/// More than any shop has; a damaged count must not keep the dialog from opening.
constexpr int kMostServers = 1000;

int getNumber(const std::string& key)
{
    return Support::parseInt(getKestServerParameter(key)).value_or(0);
}

} // namespace

std::string getKestServerParameter(const std::string& key)
{
    return Cindral::Preferences::kServers.getString(key);
}

void setKestServerParameter(const std::string& key, const std::string& value)
{
    Cindral::Preferences::kServers.setString(key, value);
}

std::vector<KestServer> loadKestServers()
{
    std::vector<KestServer> servers(std::clamp(getNumber("Count"), 0, kMostServers));
    for (std::size_t i = 0; i < servers.size(); ++i) {
        const std::string index = std::to_string(i);
        servers[i].name = getKestServerParameter("KS_Name" + index);
        servers[i].hostTarget = getKestServerParameter("KS_Host" + index);
        servers[i].port = getNumber("KS_Port" + index);
        servers[i].ip = getKestServerParameter("KS_IP" + index);
        servers[i].manual = getNumber("KS_Manual" + index);
    }
    return servers;
}

void saveKestServers(const std::vector<KestServer>& servers)
{
    setKestServerParameter("Count", std::to_string(servers.size()));
    for (std::size_t i = 0; i < servers.size(); ++i) {
        const std::string index = std::to_string(i);
        setKestServerParameter("KS_Name" + index, servers[i].name);
        setKestServerParameter("KS_Host" + index, servers[i].hostTarget);
        setKestServerParameter("KS_Port" + index, std::to_string(servers[i].port));
        setKestServerParameter("KS_IP" + index, servers[i].ip);
        setKestServerParameter("KS_Manual" + index, std::to_string(servers[i].manual));
    }
}

std::string defaultKestServer()
{
    return getKestServerParameter("Default");
}

void setDefaultKestServer(const std::string& name)
{
    setKestServerParameter("Default", name);
}

} // namespace CindralGui
