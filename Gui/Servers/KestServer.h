// A machine's server, as it is found on the network and kept in the preferences.
// Every text in it comes from the network and is to be trusted no further.
#pragma once

#include <string>

namespace CindralGui {

struct KestServer {
    std::string serviceName; ///< Set only by dnssdBrowsePrintReply(); not saved.
    std::string name;        ///< What the lists show, and the key by which records are matched.
    std::string hostTarget;  ///< The host name with its final dot; from the system's browse, the name again.
    std::string ip;          ///< Dotted IPv4; empty until it has been looked up.
    int port = 0;
    int manual = 0; ///< Only carried through the preferences.
};

} // namespace CindralGui
