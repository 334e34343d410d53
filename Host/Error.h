// The one exception that the host layer throws,
// and the fence that keeps exceptions out of Qt's and Coin's event loops.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Host {

class Error : public std::runtime_error {
public:
    enum class Kind { General, File, BadValue };

    explicit Error(const std::string& text, Kind kind = Kind::General)
        : std::runtime_error(text), m_kind(kind)
    {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

/// The text of the exception being handled, be it a standard one or OpenCASCADE's. Call it in a catch block.
std::string currentErrorText();

/// Writes the exception being handled to the console as an error. Call it in a catch block.
void reportCurrentError() noexcept;

/// Runs the action and reports whatever it throws. False if it threw.
template <typename Action>
bool runGuarded(Action&& action) noexcept
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        reportCurrentError();
        return false;
    }
}

/// A slot that never throws: `connect(button, &QPushButton::released, this, Host::guarded([this] { ... }))`.
/// For a slot that takes the signal's arguments, name their types: `Host::guarded<int>([this](int index) {
/// ... })`.
template <typename... Arguments, typename Slot>
auto guarded(Slot slot)
{
    return [slot = std::move(slot)](Arguments... arguments) { runGuarded([&] { slot(arguments...); }); };
}

} // namespace Host
