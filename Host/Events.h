// What happens in the host, and the few events of our own that cross layers.
// Handlers run at once, on the GUI thread, in the order of connection; what they throw is reported and
// dropped.
#pragma once

#include "Host/Object.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Host {

/// Keeps a handler connected for as long as it lives.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : m_disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : m_disconnect(std::exchange(other.m_disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        std::swap(m_disconnect, other.m_disconnect);
        return *this;
    }
    ~Connection()
    {
        if (m_disconnect)
            m_disconnect();
    }

private:
    std::function<void()> m_disconnect;
};

/// The extra entries of the archive that is being saved. An entry that is not added again is gone from it.
class ArchiveEntries {
public:
    using Entry = std::pair<std::string, std::string>;

    explicit ArchiveEntries(std::string file = {}) : m_file(std::move(file)) {}
    /// The file that the host writes: the document's own, or a copy's.
    const std::string& file() const { return m_file; }

    /// Entries are written in the order of these calls.
    void addKestFile(std::string name, std::string bytes)
    {
        m_entries.emplace_back(std::move(name), std::move(bytes));
    }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::string m_file;
    std::vector<Entry> m_entries;
};

namespace Events {

using DocumentHandler = std::function<void(const Document&)>;
using ObjectHandler = std::function<void(const Object&)>;
using Names = std::vector<std::string>;

/// Not raised for a document while it is being read; it follows the end of the restore.
Connection onDocumentActivated(DocumentHandler handler);
/// The document still exists while the handler runs.
Connection onDocumentDeleted(DocumentHandler handler);
/// After all those handlers: the moment to drop what is kept for the document, since nobody will ask again.
Connection onDocumentClosed(DocumentHandler handler);

/// However the document is opened. Each start is followed by a finish, unless the document is deleted because
/// reading failed. At the finish, objects and view providers are complete and Document::readEntry() works.
Connection onRestoreStarted(DocumentHandler handler);
Connection onRestoreFinished(DocumentHandler handler);
/// Raises both for each document that was opened before anyone listened, then the activation of the active
/// one.
void replayRestores();

/// Before the host writes anything, however the save was started. The handler may still change the document.
Connection onSaveStarted(std::function<void(const Document&, ArchiveEntries&)> handler);
/// After the save, also a failed one.
Connection onSaveFinished(DocumentHandler handler);
/// Just before the finish, and only when the file has been written.
Connection onSaveWritten(DocumentHandler handler);

/// Object events are not raised while a document is being read or closed.
Connection onObjectCreated(ObjectHandler handler);
/// The object still exists, in its group, while the handler runs.
Connection onObjectDeleted(ObjectHandler handler);
/// With the property's name, such as "Shape", "Placement", "Label" or "Group".
Connection onObjectChanged(std::function<void(const Object&, const std::string& property)> handler);

/// When the user applies the host's preferences dialog.
Connection onPreferencesApplied(std::function<void()> handler);
void raisePreferencesApplied();

/// When a saved project has been laid out in this document.
Connection onProjectAdded(DocumentHandler handler);
void raiseProjectAdded(const Document& document);

/// A request to work out the cut order of a group, and its answer.
Connection
onSortGroup(std::function<void(const Document&, const std::string& group, const Names& objects)> handler);
void raiseSortGroup(const Document& document, const std::string& group, const Names& objects);
Connection onGroupSorted(std::function<void(const std::string& tag, const Names& entries)> handler);
void raiseGroupSorted(const std::string& tag, const Names& entries);

} // namespace Events
} // namespace Host
