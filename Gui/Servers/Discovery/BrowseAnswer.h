// What one answer of the system's browse says about a server.
// Runs on a thread of the system, so it must not touch the host.
#pragma once

#include "Gui/Servers/Discovery/SystemBrowse.h"
#include "Gui/Servers/KestServer.h"

#include <optional>

namespace CindralGui {

/// Named "instance (host)". Nothing for another kind of service, or without an IPv4 address.
std::optional<KestServer> serverInAnswer(const std::vector<DnsRecord>& records);

} // namespace CindralGui
