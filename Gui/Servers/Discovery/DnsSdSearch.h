// Finding servers and their addresses with the DNS-SD library.
// A search lives inside its call, runs the event loop ten times a second, and tells the console what it sees.
#pragma once

#include "Gui/Servers/Discovery/DnsSd.h"
#include "Gui/Servers/Discovery/FoundServers.h"

namespace CindralGui {

/// Listens for about eight seconds and adds the servers heard of. False at once when there is no daemon.
bool dnssdDiscover(FoundServers& found, const std::function<void(int)>& onPass);

/// Asks for the host's address until the table's lookup is answered, for about four seconds at most.
void dnssdLookUp(FoundServers& found, const std::string& hostTarget);

/// The first label of a full service name, without its escapes.
std::string instanceName(std::string_view fullName);

/// Adds a resolved service, if it is a server and new.
void dnssdResolveReply(FoundServers& found, DnsSd::Error error, const DnsSd::Location& location);

/// A browse reply for diagnosis, which no search uses: prints the announcement and records its name.
void dnssdBrowsePrintReply(FoundServers& found, DnsSd::Error error, const DnsSd::Announcement& service);

} // namespace CindralGui
