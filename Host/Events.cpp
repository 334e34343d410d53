// Follows the host's documents and passes on what happens to them.
// Python hears nothing of a restore, so its start and end are told from the document's own state.
#include "Host/Python/Bridge.h"

#include "Host/Events.h"
#include "Host/MainWindow.h"
#include "Host/Python/Internals.h"
#include "Host/Python/Signal.h"
#include "Support/ScopeGuard.h"
#include "Support/Strings.h"

#include <QtCore/QChildEvent>
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMainWindow>

#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace Host {

using namespace Python;

namespace {

struct State {
    Signal<const Document&> activated, deleted, closed, restoreStarted, restoreFinished, saveWritten,
        saveFinished, projectAdded;
    Signal<const Document&, ArchiveEntries&> saveStarted;
    Signal<const Object&> objectCreated, objectDeleted;
    Signal<const Object&, const std::string&> objectChanged;
    Signal<> preferencesApplied;
    Signal<const Document&, const std::string&, const Events::Names&> sortGroup;
    Signal<const std::string&, const Events::Names&> groupSorted;

    std::set<Document> restoring;
    /// The host's own handles of the documents in `restoring`, to tell their objects by.
    std::map<Document, py::object> restoringHandles;
    /// The host's handles of the objects that it has made while reading each of them. Reading tells of every
    /// property that it sets, and asking an object for its document costs more than all else that is done
    /// with the news. They are held, so that none of their addresses can pass to another object meanwhile.
    std::map<Document, std::unordered_map<PyObject*, py::object>> restoringObjects;
    std::set<Document> saving;
    std::set<Object> announced;
    /// Set by OwnChanges.
    const char* ownProperty = nullptr;
    /// Set by KnownObject.
    PyObject* knownHandle = nullptr;
    Object knownObject;
};

/// Never destroyed: the host closes its documents late, while the process ends.
State& state()
{
    static auto* const instance = new State;
    return *instance;
}

/// Makes sure that the host is observed before a handler waits for it.
State& observed()
{
    if (Py_IsInitialized())
        call([] { app(); });
    return state();
}

void later(std::function<void()> action)
{
    if (QCoreApplication::instance() != nullptr)
        QTimer::singleShot(0, guarded(std::move(action)));
}

/// A Python reference is let go of only with the interpreter's lock held.
void forgetRestoringHandle(const Document& document)
{
    if (state().restoringHandles.count(document) != 0 || state().restoringObjects.count(document) != 0)
        call([&] {
            state().restoringHandles.erase(document);
            state().restoringObjects.erase(document);
        });
}

bool isBeingRead(const Document& document)
{
    return call([&] { return py::getattr(find(document), "Restoring", py::bool_(false)).cast<bool>(); });
}

/// False while the host is still reading the document.
bool finishRestore(const Document& document)
{
    if (state().restoring.count(document) == 0)
        return true;
    if (isBeingRead(document))
        return false;
    state().restoring.erase(document);
    forgetRestoringHandle(document);
    forgetObjectLists(document);
    // The host's reading changed every property without our hearing of it.
    forgetShapes(document);
    state().restoreFinished(document);
    return true;
}

/// Opening ends by activating the document, but reverting does not.
void finishRestoreSoon(const Document& document)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    QTimer::singleShot(20, guarded([document] {
                           if (state().restoring.count(document) == 0)
                               return;
                           if (!finishRestore(document))
                               finishRestoreSoon(document);
                           else if (document == Document::active())
                               state().activated(document);
                       }));
}

void slotChangedDocument(const Document& document)
{
    forgetObjectLists(document);
    if (isBeingRead(document) && state().restoring.insert(document).second) {
        call([&] { state().restoringHandles[document] = find(document); });
        forgetShapes(document);
        forgetUnmodifyingViews(document);
        state().restoreStarted(document);
        finishRestoreSoon(document);
    }
}

void slotActivateDocument(const Document& document)
{
    observeViews();
    if (finishRestore(document))
        state().activated(document);
}

void slotDeletedDocument(const Document& document)
{
    forgetObjectLists(document);
    state().deleted(document);
    state().closed(document);
    state().restoring.erase(document);
    forgetRestoringHandle(document);
    state().saving.erase(document);
    forgetShapes(document);
    forgetViews(document);
    forgetUnmodifyingViews(document);
    restoreFileName(document);
}

void slotStartSaveDocument(const Document& document, const std::string& file)
{
    finishRestore(document);
    finishSave(document);
    ArchiveEntries entries(file);
    state().saveStarted(document, entries);
    state().saving.insert(document);
    later([document] { finishSave(document); }); // the host is silent about a save that fails
    storeEntries(document, entries);
}

/// The host says so only when the file is written.
void slotFinishSaveDocument(const Document& document)
{
    if (state().saving.count(document) != 0)
        state().saveWritten(document);
    finishSave(document);
}

bool isAudible(const Object& object)
{
    return object && object.name() != kEntryCarrier && state().restoring.count(object.document()) == 0;
}

void slotCreatedObject(const Object& object)
{
    forgetShape(object);
    forgetUnmodifyingView(object);
    if (isAudible(object))
        state().objectCreated(object);
}

void slotDeletedObject(const Object& object)
{
    removeFromObjectLists(object);
    if (isAudible(object) && state().announced.count(object) == 0)
        state().objectDeleted(object);
    forgetShape(object);
    forgetUnmodifyingView(object);
}

void slotChangedObject(const Object& object, const std::string& property)
{
    if (property == "Group")
        forgetMembers(object);
    if (property == "Shape")
        forgetShape(object);
    else if (property == "Placement")
        forgetPlacement(object);
    if (isAudible(object) && !Support::startsWith(property, "_"))
        state().objectChanged(object, property);
}

/// The document that the host is reading with the object, if any; asking the object costs more than the rest
/// of what is done with the news of it.
std::optional<Document> beingReadWith(py::handle object)
{
    if (state().restoringHandles.empty())
        return std::nullopt;
    const py::object owner = py::getattr(object, "Document", py::none());
    for (const auto& [document, handle] : state().restoringHandles)
        if (owner.is(handle))
            return document;
    return std::nullopt;
}

py::cpp_function documentSlot(void (*slot)(const Document&))
{
    return py::cpp_function(
        [slot](py::handle document, const py::args&) { runGuarded([&] { slot(toDocument(document)); }); });
}

py::cpp_function objectSlot(void (*slot)(const Object&))
{
    return py::cpp_function([slot](py::handle object) { runGuarded([&] { slot(toObject(object)); }); });
}

/// The host's preferences dialog is a child of the main window, and applies on OK and on Apply.
class PreferencesWatcher : public QObject {
public:
    explicit PreferencesWatcher(QMainWindow* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* /*window*/, QEvent* event) override
    {
        if (event->type() != QEvent::ChildPolished)
            return false;
        const QObject* child = static_cast<QChildEvent*>(event)->child();
        auto* buttons = child->inherits("Gui::Dialog::DlgPreferencesImp")
                            ? child->findChild<QDialogButtonBox*>("buttonBox")
                            : nullptr;
        if (buttons != nullptr)
            connect(buttons, &QDialogButtonBox::clicked, this, [buttons](QAbstractButton* button) {
                const auto role = buttons->buttonRole(button);
                if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::ApplyRole)
                    later(Events::raisePreferencesApplied); // after the pages have stored their values
            });
        return false;
    }
};

} // namespace

void Python::observeDocuments()
{
    const py::object observer = makeRecord();
    observer.attr("slotChangedDocument") = documentSlot(slotChangedDocument);
    observer.attr("slotActivateDocument") = documentSlot(slotActivateDocument);
    observer.attr("slotDeletedDocument") = documentSlot(slotDeletedDocument);
    observer.attr("slotStartSaveDocument") = py::cpp_function([](py::handle document, const py::args& file) {
        runGuarded([&] {
            const Document saved = toDocument(document);
            slotStartSaveDocument(saved, file.empty() ? saved.fileName() : file[0].cast<std::string>());
        });
    });
    observer.attr("slotFinishSaveDocument") = documentSlot(slotFinishSaveDocument);
    observer.attr("slotCreatedObject") = py::cpp_function([](py::handle object) {
        runGuarded([&] {
            // An object that the host makes while it reads a document: the document's lists and shapes are
            // all read anew at the end, and nobody hears of it.
            if (const std::optional<Document> read = beingReadWith(object)) {
                state().restoringObjects[*read].emplace(object.ptr(),
                                                        py::reinterpret_borrow<py::object>(object));
                forgetObjectLists(*read);
                return;
            }
            const Object created = toObject(object);
            try {
                addToObjectLists(object, created);
            } catch (...) {
                forgetObjectLists(created.document());
                throw;
            }
            slotCreatedObject(created);
        });
    });
    observer.attr("slotDeletedObject") = objectSlot(slotDeletedObject);
    observer.attr("slotChangedObject") = py::cpp_function([](py::handle object, const std::string& property) {
        if (const char* own = state().ownProperty; own != nullptr && property == own)
            return;
        // A group reports such a change of its own for every member whose visibility changes, and no handler
        // hears of them.
        if (Support::startsWith(property, "_"))
            return;
        // Reading a document changes every property of every object. Since its start, nothing of ours has
        // read its shapes, placements or lists, and its lists are read anew at its end.
        for (const auto& [document, objects] : state().restoringObjects)
            if (objects.count(object.ptr()) != 0)
                return;
        if (beingReadWith(object))
            return;
        runGuarded([&] {
            slotChangedObject(object.ptr() == state().knownHandle ? state().knownObject : toObject(object),
                              property);
        });
    });
    app().attr("addDocumentObserver")(observer);
}

Python::OwnChanges::OwnChanges(const char* property) : m_before(std::exchange(state().ownProperty, property))
{}

Python::OwnChanges::~OwnChanges()
{
    state().ownProperty = m_before;
}

Python::KnownObject::KnownObject(py::handle host, const Object& object)
    : m_handle(std::exchange(state().knownHandle, host.ptr())),
      m_object(std::exchange(state().knownObject, object))
{}

Python::KnownObject::~KnownObject()
{
    state().knownHandle = m_handle;
    state().knownObject = std::move(m_object);
}

void Python::finishSave(const Document& document)
{
    if (state().saving.erase(document) != 0)
        state().saveFinished(document);
}

void Python::announceRemoval(const std::vector<Object>& objects, const std::function<void()>& remove)
{
    const Support::ScopeExit forget([&] {
        for (const Object& object : objects)
            state().announced.erase(object);
    });
    for (const Object& object : objects)
        if (object.exists() && isAudible(object) && state().announced.insert(object).second)
            state().objectDeleted(object);
    remove();
}

namespace Events {

Connection onDocumentActivated(DocumentHandler handler)
{
    return observed().activated.connect(std::move(handler));
}

Connection onDocumentDeleted(DocumentHandler handler)
{
    return observed().deleted.connect(std::move(handler));
}

Connection onDocumentClosed(DocumentHandler handler)
{
    return observed().closed.connect(std::move(handler));
}

Connection onRestoreStarted(DocumentHandler handler)
{
    return observed().restoreStarted.connect(std::move(handler));
}

Connection onRestoreFinished(DocumentHandler handler)
{
    return observed().restoreFinished.connect(std::move(handler));
}

void replayRestores()
{
    for (const Document& document : Document::all()) {
        if (document.fileName().empty() || isBeingRead(document))
            continue;
        state().restoreStarted(document);
        state().restoreFinished(document);
    }
    if (const Document active = Document::active())
        slotActivateDocument(active);
}

Connection onSaveStarted(std::function<void(const Document&, ArchiveEntries&)> handler)
{
    return observed().saveStarted.connect(std::move(handler));
}

Connection onSaveWritten(DocumentHandler handler)
{
    return observed().saveWritten.connect(std::move(handler));
}

Connection onSaveFinished(DocumentHandler handler)
{
    return observed().saveFinished.connect(std::move(handler));
}

Connection onObjectCreated(ObjectHandler handler)
{
    return observed().objectCreated.connect(std::move(handler));
}

Connection onObjectDeleted(ObjectHandler handler)
{
    return observed().objectDeleted.connect(std::move(handler));
}

Connection onObjectChanged(std::function<void(const Object&, const std::string&)> handler)
{
    return observed().objectChanged.connect(std::move(handler));
}

Connection onPreferencesApplied(std::function<void()> handler)
{
    static const PreferencesWatcher* watcher = nullptr;
    if (watcher == nullptr && mainWindow() != nullptr)
        watcher = new PreferencesWatcher(mainWindow());
    return state().preferencesApplied.connect(std::move(handler));
}

void raisePreferencesApplied()
{
    state().preferencesApplied();
}

Connection onProjectAdded(DocumentHandler handler)
{
    return state().projectAdded.connect(std::move(handler));
}

void raiseProjectAdded(const Document& document)
{
    state().projectAdded(document);
}

Connection onSortGroup(std::function<void(const Document&, const std::string&, const Names&)> handler)
{
    return state().sortGroup.connect(std::move(handler));
}

void raiseSortGroup(const Document& document, const std::string& group, const Names& objects)
{
    state().sortGroup(document, group, objects);
}

Connection onGroupSorted(std::function<void(const std::string&, const Names&)> handler)
{
    return state().groupSorted.connect(std::move(handler));
}

void raiseGroupSorted(const std::string& tag, const Names& entries)
{
    state().groupSorted(tag, entries);
}

} // namespace Events
} // namespace Host
