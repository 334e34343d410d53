// The operating system's own browse for HTTP services, which Windows has since version 1903.
// Free of Qt and of Windows types, so that each side of it compiles without the other.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CindralGui {

struct DnsRecord {
    /// The numbers of the DNS; any other may occur too.
    enum class Type { A = 1, Ptr = 12, Aaaa = 28, Srv = 33 };

    std::string name;
    Type type = Type::A;
    std::string value; ///< The address of an A or AAAA record as text; the target of a PTR or SRV record.
    int port = 0;
    int priority = 0;
    int weight = 0;
};

class SystemBrowse {
public:
    /// Called on a thread of the system with the records of one answer.
    using AnswerHandler = std::function<void(const std::vector<DnsRecord>&)>;

    virtual ~SystemBrowse() = default;

    /// False when the system refuses. Stop a running browse first.
    virtual bool start(AnswerHandler handler) = 0;
    /// Cancels a running browse, whose handler is not called again, and gives the system that long to let go.
    virtual void stop(std::chrono::milliseconds grace) = 0;
};

/// Null on a system that has none.
#ifdef _WIN32
std::unique_ptr<SystemBrowse> makeSystemBrowse();
#else
inline std::unique_ptr<SystemBrowse> makeSystemBrowse()
{
    return nullptr;
}
#endif

} // namespace CindralGui
