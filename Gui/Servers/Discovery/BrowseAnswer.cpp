// What one answer of the system's browse says about a server.
// Each record is traced to the debug output, which is all there is to go on at a customer's site.
#include "Gui/Servers/Discovery/BrowseAnswer.h"

#include "Gui/Servers/Discovery/FoundServers.h"

#include <QtCore/QString>

namespace CindralGui {
namespace {

// Folds the records of one answer into a single server, tracing each record on the way. The
// address, name and port come from different record types, and the result is dropped unless the
// name passes the check and an address was found.
std::string without(const std::string& text, const char* piece)
{
    return QString::fromStdString(text).remove(piece).toStdString();
}

void trace(const DnsRecord& record)
{
    qDebug("Found : %s  type: %d", record.name.c_str(), static_cast<int>(record.type));
    switch (record.type) {
    case DnsRecord::Type::A: qDebug(" ip: %s", record.value.c_str()); break;
    case DnsRecord::Type::Ptr: qDebug(" host: %s", record.value.c_str()); break;
    case DnsRecord::Type::Aaaa: qDebug(" IP %s", record.value.c_str()); break;
    case DnsRecord::Type::Srv:
        qDebug(" pNameTarget %s\n wPrioritry %d\n wWeight %d\n wPort %d", record.value.c_str(),
               record.priority, record.weight, record.port);
        break;
    }
}

} // namespace

std::optional<KestServer> serverInAnswer(const std::vector<DnsRecord>& records)
{
    qDebug("\n%s ", std::string(74, '-').c_str());
    KestServer server;
    for (const DnsRecord& record : records) {
        trace(record);
        if (record.type == DnsRecord::Type::A) {
            server.ip = record.value;
        } else if (record.type == DnsRecord::Type::Ptr) {
            server.name = without(record.value, "._http._tcp.local");
        } else if (record.type == DnsRecord::Type::Srv) {
            server.port = record.port;
            // The host is added only if the name came earlier, so "Press._http._tcp.local"
            // followed by "shop.local" gives "Press (shop)". In the reverse order the name stays
            // "Press".
            if (!server.name.empty())
                server.name += " (" + without(record.value, ".local") + ')';
        }
    }
    // The check sees the name as assembled, before printableName() changes it.
    if (!isKestServerName(server.name) || server.ip.empty())
        return std::nullopt;
    server.name = printableName(server.name);
    server.hostTarget = server.name;
    return server;
}

} // namespace CindralGui
