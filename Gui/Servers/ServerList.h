// The servers that the user has chosen, kept in the preferences.
// Every value is stored as text.
#pragma once

#include "Gui/Servers/KestServer.h"

#include <vector>

namespace CindralGui {

/// A value of the servers' preference group; empty when missing.
std::string getKestServerParameter(const std::string& key);
void setKestServerParameter(const std::string& key, const std::string& value);

/// Missing keys give empty texts and zeros.
std::vector<KestServer> loadKestServers();
/// The keys of an earlier, longer list stay behind and are never read.
void saveKestServers(const std::vector<KestServer>& servers);

/// The name of the server last selected, which may have been deleted since.
std::string defaultKestServer();
void setDefaultKestServer(const std::string& name);

} // namespace CindralGui
