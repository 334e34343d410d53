// Guards that put things back however a scope is left.
// For flags that must never stay switched after an early return or an exception.
#pragma once

#include <utility>

namespace Support {

/// Gives a variable another value until the end of the scope, then restores the one it had.
template <typename T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, T value)
        : m_variable(variable), m_saved(std::exchange(variable, std::move(value)))
    {}
    ~ScopedValue() { m_variable = std::move(m_saved); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_saved;
};

/// Runs an action, which must not throw, at the end of the scope unless dismissed.
template <typename Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ~ScopeExit()
    {
        if (m_armed)
            m_action();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    void dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};

} // namespace Support
