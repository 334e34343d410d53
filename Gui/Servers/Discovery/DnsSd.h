// The few calls that we make of the DNS-SD library, which is loaded at run time: Avahi's or Bonjour's.
// Avahi has no shared connection, no flags and no address call, so each operation connects by itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CindralGui::DnsSd {

/// The library's error code; 0 for none.
using Error = std::int32_t;
/// There is no library, or no daemon behind it.
constexpr Error kServiceNotRunning = -65563;

struct Announcement {
    std::uint32_t flags = 0;
    std::uint32_t interfaceIndex = 0;
    std::string name;
    std::string type;
    std::string domain;

    /// Otherwise the service is being withdrawn.
    bool isAdded() const;
};

struct Location {
    std::string fullName; ///< With the escapes of the DNS: "Kest\032One._http._tcp.local."
    std::string hostTarget;
    int port = 0;
};

/// A question to the daemon. It stays open, and may be answered many times, until it is destroyed.
class Operation {
public:
    /// Replies come only from inside process(). They must not throw, nor destroy their operation.
    static Operation browse(const std::string& type, std::function<void(Error, const Announcement&)> reply);
    static Operation resolve(const Announcement& service, std::function<void(Error, const Location&)> reply);
    /// Replies with each IPv4 address of the host, dotted.
    static Operation getAddrInfo(const std::string& hostName, std::function<void(const std::string&)> reply);

    /// Waits at most that long for the daemon, and delivers what it has for any of these running operations.
    /// False after a failure, which is written to the console.
    static bool process(const std::vector<Operation*>& operations, std::chrono::milliseconds wait);

    Operation(Operation&&) noexcept;
    Operation& operator=(Operation&&) noexcept;
    ~Operation();

    /// Why it did not start; 0 when it is running.
    Error error() const;

private:
    struct State;
    Operation();

    std::unique_ptr<State> m_state;
};

} // namespace CindralGui::DnsSd
