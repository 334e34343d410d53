// A group of the user's preferences.
// Each type has keys of its own: a key stored as text is missing for getFloat().
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Host {

class Parameters {
public:
    /// The path below "User parameter:BaseApp/Preferences", such as "Mod/Draft". The host is not touched yet.
    explicit Parameters(std::string path) : m_path(std::move(path)) {}

    Parameters group(const std::string& name) const { return Parameters(m_path + '/' + name); }

    /// True when the group holds no value of its own; subgroups do not count.
    bool isEmpty() const;

    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    double getFloat(const std::string& key, double fallback = 0.0) const;

    void setString(const std::string& key, const std::string& value) const;
    void setBool(const std::string& key, bool value) const;
    void setInt(const std::string& key, int value) const;
    void setFloat(const std::string& key, double value) const;

    /// Whether the key exists, with any type.
    bool has(const std::string& key) const;
    /// Removes the key with every type.
    void remove(const std::string& key) const;
    /// The key's value of type bool; nothing when it has none. Cheaper than has() and getBool().
    std::optional<bool> findBool(const std::string& key) const;
    /// Removes the key's value of type bool, and leaves its values of other types.
    void removeBool(const std::string& key) const;
    /// Removes all values, those of subgroups too.
    void clear() const;

private:
    std::string m_path;
};

} // namespace Host
