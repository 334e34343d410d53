// A handle to an open host document.
// Also how our own entries get into its archive, in the host's own save.
#include "Host/Python/Bridge.h"

#include "Host/Archive.h"
#include "Host/Parameters.h"
#include "Host/Python/Internals.h"
#include "Support/Files.h"
#include "Support/ScopeGuard.h"
#include "Support/Strings.h"

#include <TopoDS_Shape.hxx>

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryFile>

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace Host {

using namespace Python;

namespace {

/// Gives one of the host's document preferences another value for the length of a scope.
class ScopedPreference {
public:
    ScopedPreference(const char* key, bool value) : m_key(key), m_saved(m_group.findBool(key)), m_value(value)
    {
        if (m_saved != value)
            m_group.setBool(key, value);
    }
    ~ScopedPreference()
    {
        if (m_saved == m_value)
            return;
        runGuarded([this] {
            if (m_saved)
                m_group.setBool(m_key, *m_saved);
            else
                m_group.removeBool(m_key);
        });
    }
    ScopedPreference(const ScopedPreference&) = delete;
    ScopedPreference& operator=(const ScopedPreference&) = delete;

private:
    Parameters m_group{"Document"};
    const char* m_key;
    std::optional<bool> m_saved;
    bool m_value;
};

/// Shapes are saved in the host's binary form, which is written and read several times faster than its text,
/// and holds the same numbers exactly. The host reads either form by the entry's name, so projects saved
/// with text open as before, and ours open in any host that has this preference.
constexpr const char* kBinaryShapes = "SaveBinaryBrep";

/// What a document holds, in its order, and what each of its groups holds, as last read. A panel switch or a
/// step and repeat walks over the job several times, and reading thousands of names from the host each time
/// costs more than the walk; the host tells of every change that could outdate these lists.
struct ObjectLists {
    std::optional<std::vector<Object>> all;
    std::map<std::string, std::vector<Object>, std::less<>> ofType;
    std::unordered_map<std::string, std::vector<Object>> members;
};

/// Never destroyed: the host closes its documents late, while the process ends, and tells of it.
std::map<Document, ObjectLists>& objectLists()
{
    static auto* const lists = new std::map<Document, ObjectLists>;
    return *lists;
}

/// A document that the host is still reading fills without telling: its lists are read anew until it is done.
bool keepsItsLists(py::handle document)
{
    return !py::getattr(document, "Restoring", py::bool_(false)).cast<bool>();
}

std::map<Document, std::string>& clearedFileNames()
{
    static auto* const names = new std::map<Document, std::string>;
    return *names;
}

void saveUnder(const Document& document, const std::string& path, const std::function<void()>& save)
{
    if (path.empty())
        throw Error("Object attribute 'FileName' is not set", Error::Kind::BadValue);
    const ScopedPreference keepEnding("CheckExtension", false);
    const ScopedPreference thumbnail("SaveThumbnail", true);
    const ScopedPreference binaryShapes(kBinaryShapes, true);
    Support::ScopeExit undo([&document, oldName = document.fileName(), oldLabel = document.label()] {
        runGuarded([&] {
            finishSave(document);
            document.setFileName(oldName);
            document.setLabel(oldLabel);
        });
    });
    save();
    undo.dismiss();
}

/// A removed property lingers in the host and deletes its file later, by when a new entry may have that name.
/// So each gets a file that nobody needs before it goes.
void detachEntries(py::handle carrier)
{
    const auto folder = carrier.attr("Document").attr("TransientDir").cast<std::string>();
    for (const py::handle property : carrier.attr("PropertiesList")) {
        if (!Support::startsWith(property.cast<std::string>(), "Entry"))
            continue;
        carrier.attr("setPropertyStatus")(property, "NoModify");
        QTemporaryFile spare(QString::fromStdString(folder + "/spare"));
        if (spare.open()) {
            // The name must be free: the host garbles a taken one when the folder's path holds a dot.
            const std::string path = spare.fileName().toStdString();
            carrier.attr(property) =
                py::make_tuple(toText(path), toText(Support::fileName(path) + ".unused"));
        }
        carrier.attr("removeProperty")(property);
    }
}

/// Returns the file that the property then holds.
std::string attachEntry(py::handle carrier, std::size_t index, const std::string& name,
                        std::string_view bytes)
{
    // The host writes the files in the order of their properties' names.
    const std::string property = "Entry" + std::to_string(100 + index);
    const auto folder = carrier.attr("Document").attr("TransientDir").cast<std::string>();
    std::string target = folder + '/' + name;
    const std::string staged = target + ".new";
    QFile::remove(QString::fromStdString(target)); // or the host would pick another entry name
    Support::writeFile(staged, bytes);
    carrier.attr("addProperty")("App::PropertyFileIncluded", property, "Cindral");
    // Written at every save, also of a copy, which leaves the document unmodified.
    carrier.attr("setPropertyStatus")(property, "NoModify");
    carrier.attr(property.c_str()) = py::make_tuple(toText(staged), toText(name));
    return target;
}

} // namespace

void Python::forgetObjectLists(const Document& document)
{
    objectLists().erase(document);
}

void Python::addToObjectLists(py::handle created, const Object& object)
{
    const auto lists = objectLists().find(object.document());
    if (lists == objectLists().end() || object.name() == kEntryCarrier)
        return;
    if (lists->second.all)
        lists->second.all->push_back(object);
    for (auto& [type, objects] : lists->second.ofType)
        if (created.attr("isDerivedFrom")(type).cast<bool>())
            objects.push_back(object);
}

void Python::removeFromObjectLists(const Object& object)
{
    const auto lists = objectLists().find(object.document());
    if (lists == objectLists().end())
        return;
    const auto leave = [&](std::vector<Object>& objects) {
        objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
    };
    if (lists->second.all)
        leave(*lists->second.all);
    for (auto& [type, objects] : lists->second.ofType)
        leave(objects);
    // The host takes a deleted object out of its group.
    lists->second.members.erase(object.name());
    for (auto& [group, members] : lists->second.members)
        leave(members);
}

void Python::forgetMembers(const Object& group)
{
    if (const auto lists = objectLists().find(group.document()); lists != objectLists().end())
        lists->second.members.erase(group.name());
}

std::vector<Object> Python::groupMembers(const Object& group)
{
    const auto lists = objectLists().find(group.document());
    if (lists != objectLists().end())
        if (const auto found = lists->second.members.find(group.name()); found != lists->second.members.end())
            return found->second;
    bool keep = false;
    std::vector<Object> members = call([&] {
        keep = keepsItsLists(require(group.document()));
        return toObjects(group.document(), py::getattr(require(group), "Group", py::list()));
    });
    if (keep)
        objectLists()[group.document()].members.emplace(group.name(), members);
    return members;
}

void Python::restoreFileName(const Document& document)
{
    if (const auto cleared = clearedFileNames().extract(document); cleared && document.fileName().empty())
        document.setFileName(cleared.mapped());
}

void Python::takeOutOfGroups(const std::vector<Object>& objects)
{
    std::map<Object, std::unordered_set<Object>> leaving;
    for (const Object& object : objects)
        if (const Object group = object.exists() ? object.group() : Object())
            leaving[group].insert(object);
    for (const auto& [group, leavers] : leaving) {
        call([&, &group = group, &leavers = leavers] {
            py::list staying;
            for (const Object& member : group.members())
                if (leavers.count(member) == 0)
                    staying.append(require(member));
            require(group).attr("Group") = staying;
        });
    }
}

void Python::storeEntries(const Document& document, const ArchiveEntries& entries)
{
    call([&] {
        const py::object host = require(document);
        py::object carrier = host.attr("getObject")(kEntryCarrier);
        if (carrier.is_none()) {
            if (entries.entries().empty())
                return;
            carrier = host.attr("addObject")(Type::kPythonFeature, kEntryCarrier);
            if (const py::object view = carrier.attr("ViewObject"); !view.is_none())
                view.attr("ShowInTree") = false;
        }

        try {
            detachEntries(carrier);
            std::size_t index = 0;
            for (const auto& [name, bytes] : entries.entries())
                attachEntry(carrier, index++, name, bytes);
        } catch (...) {
            // An observer cannot call a save off, but the host gives up on an entry whose file is missing,
            // and that keeps the earlier project from being replaced by one without its entries.
            QFile::remove(QString::fromStdString(
                attachEntry(carrier, entries.entries().size() + 100, "unwritten", {})));
            throw;
        }
        carrier.attr("purgeTouched")();
    });
}

Document Document::active()
{
    return call([] { return toDocument(app().attr("activeDocument")()); });
}

std::vector<Document> Document::all()
{
    return call([] {
        std::vector<Document> documents;
        for (const py::handle name : app().attr("listDocuments")())
            documents.emplace_back(name.cast<std::string>());
        return documents;
    });
}

Document Document::create(const std::string& name)
{
    return call(
        [&] { return toDocument(app().attr("newDocument")(toText(name.empty() ? "Unnamed" : name))); });
}

Document Document::open(const std::string& path)
{
    Document document = call([&] { return toDocument(app().attr("openDocument")(toText(path))); });
    if (document != active())
        document.activate(); // it was open already
    return document;
}

bool Document::exists() const
{
    return *this && call([&] { return !find(*this).is_none(); });
}

std::string Document::label() const
{
    return call([&] { return require(*this).attr("Label").cast<std::string>(); });
}

void Document::setLabel(const std::string& label) const
{
    call([&] { require(*this).attr("Label") = toText(label); });
}

std::string Document::fileName() const
{
    return call([&] { return require(*this).attr("FileName").cast<std::string>(); });
}

void Document::setFileName(const std::string& path) const
{
    if (const std::string present = fileName(); path.empty() && !present.empty())
        clearedFileNames()[*this] = present;
    call([&] { require(*this).attr("FileName") = toText(path); });
}

std::string Document::transientDirectory() const
{
    return call([&] { return require(*this).attr("TransientDir").cast<std::string>(); });
}

std::vector<Object> Document::objects() const
{
    if (const auto lists = objectLists().find(*this); lists != objectLists().end() && lists->second.all)
        return *lists->second.all;
    bool keep = false;
    std::vector<Object> objects = call([&] {
        const py::object document = require(*this);
        keep = keepsItsLists(document);
        return toObjects(*this, document.attr("Objects"));
    });
    if (keep)
        objectLists()[*this].all = objects;
    return objects;
}

std::vector<Object> Document::objectsOfType(const char* type) const
{
    const auto lists = objectLists().find(*this);
    if (lists != objectLists().end())
        if (const auto found = lists->second.ofType.find(std::string_view(type));
            found != lists->second.ofType.end())
            return found->second;
    bool keep = false;
    std::vector<Object> objects = call([&] {
        const py::object document = require(*this);
        keep = keepsItsLists(document);
        return toObjects(*this, document.attr("findObjects")(type));
    });
    if (keep)
        objectLists()[*this].ofType.emplace(type, objects);
    return objects;
}

Object Document::object(const std::string& name) const
{
    const Object candidate(*this, name);
    return candidate.exists() ? candidate : Object();
}

std::vector<Object> Document::objectsByLabel(const std::string& label) const
{
    return call([&] { return toObjects(*this, require(*this).attr("getObjectsByLabel")(toText(label))); });
}

Object Document::addObject(const char* type, const std::string& name) const
{
    return call([&] { return toObject(require(*this).attr("addObject")(type, toText(name))); });
}

Object Document::addGroup(const std::string& name) const
{
    return addObject(Type::kGroup, name);
}

Object Document::addFeature(const std::string& name, const FeatureLook& look) const
{
    return addFeature(name, look, TopoDS_Shape());
}

Object Document::addFeature(const std::string& name, const FeatureLook& look, const TopoDS_Shape& shape) const
{
    // Otherwise the host copies every label of the document, only to compare it with the new one.
    const ScopedPreference unchecked("DuplicateLabels", true);
    return call([&] {
        const py::object feature = require(*this).attr("addObject")(Type::kFeature, toText(name));
        Object object = toObject(feature);
        if (const py::object view = feature.attr("ViewObject"); !view.is_none()) {
            for (const char* list : {"DiffuseColor", "LineColorArray", "PointColorArray"})
                view.attr("setPropertyStatus")(list, "Transient");
            if (look.lineStyle)
                if (const auto index = static_cast<std::size_t>(*look.lineStyle);
                    index < kLineStyleNames.size())
                    setIfDifferent(view, "DrawStyle", std::string(kLineStyleNames[index]));
            if (look.lineColor)
                setIfDifferent(view, "LineColor", *look.lineColor);
            if (look.lineWidth)
                setIfDifferent(view, "LineWidth", *look.lineWidth);
            if (look.pointColor)
                setIfDifferent(view, "PointColor", *look.pointColor);
            if (look.pointSize)
                setIfDifferent(view, "PointSize", *look.pointSize);
            setIfDifferent(view, "Visibility", look.visible);
        }
        if (!look.shapeSaved)
            leaveShapeUnsaved(feature);
        if (!shape.IsNull()) {
            try {
                assignShape(feature, shape);
            } catch (...) {
                require(*this).attr("removeObject")(object.name()); // no feature without its shape
                throw;
            }
        }
        return object;
    });
}

void Document::removeObjects(const std::vector<Object>& objects) const
{
    announceRemoval(objects, [&] {
        takeOutOfGroups(objects);
        for (const Object& object : objects)
            object.remove();
    });
}

void Document::recompute() const
{
    call([&] { require(*this).attr("recompute")(); });
}

void Document::clearUndos() const
{
    call([&] { require(*this).attr("clearUndos")(); });
}

bool Document::isUndoing() const
{
    return call([&] { return require(*this).attr("Transacting").cast<bool>(); });
}

void Document::activate() const
{
    call([&] {
        require(*this);
        if (!findGuiDocument(*this).is_none())
            gui().attr("setActiveDocument")(m_name); // brings its view to the front
        app().attr("setActiveDocument")(m_name);
    });
}

bool Document::isModified() const
{
    return call([&] {
        const py::object shown = findGuiDocument(*this);
        return !shown.is_none() && shown.attr("Modified").cast<bool>();
    });
}

void Document::markModified() const
{
    call([&] {
        // The host takes a touched object for a change of the document. Nothing is left to recompute.
        const py::list objects = require(*this).attr("Objects");
        if (objects.empty())
            return;
        objects[0].attr("touch")();
        objects[0].attr("purgeTouched")();
    });
}

void Document::close() const
{
    call([&] { app().attr("closeDocument")(require(*this).attr("Name")); });
}

void Document::saveAs(const std::string& path) const
{
    saveUnder(*this, path, [&] { call([&] { require(*this).attr("saveAs")(toText(path)); }); });
}

void Document::saveAsFromWindow(const std::string& path) const
{
    // Found here, an unwritable place is our error; later it would be a question of the host's.
    if (QSaveFile probe(QString::fromStdString(path)); !probe.open(QIODevice::WriteOnly))
        throw Error(path + ": " + probe.errorString().toStdString(), Error::Kind::File);

    // The host compares real paths, and takes a file that is not there yet for that of any unsaved document.
    QFile placeholder(QString::fromStdString(path));
    const bool isNew = placeholder.open(QIODevice::NewOnly);
    placeholder.close();
    std::optional<ScopedPreference> noBackup;
    if (isNew)
        noBackup.emplace("CreateBackupFiles", false);
    const Support::ScopeExit tidy([&] {
        if (isNew && placeholder.size() == 0)
            placeholder.remove();
    });

    saveUnder(*this, path, [&] {
        setFileName(path);
        setLabel(Support::fileStem(path));
        call([&] { findGuiDocument(*this).attr("ActiveView").attr("message")("Save"); });
        if (isModified())
            throw Error(path + ": the project could not be written", Error::Kind::File);
    });
}

void Document::saveCopy(const std::string& path) const
{
    if (path.empty())
        throw Error("Object attribute 'FileName' is not set", Error::Kind::BadValue);
    // The host copies nothing onto the document's own file, and says nothing about it.
    if (const QFileInfo target(QString::fromStdString(path));
        target.exists() &&
        target.canonicalFilePath() == QFileInfo(QString::fromStdString(fileName())).canonicalFilePath())
        throw Error(path + ": a copy cannot replace the document's own file", Error::Kind::BadValue);
    if (QSaveFile probe(QString::fromStdString(path)); !probe.open(QIODevice::WriteOnly))
        throw Error(path + ": " + probe.errorString().toStdString(), Error::Kind::File);
    const ScopedPreference keepEnding("CheckExtension", false);
    const ScopedPreference thumbnail("SaveThumbnail", true);
    const ScopedPreference binaryShapes(kBinaryShapes, true);
    const Support::ScopeExit finish([this] { runGuarded([this] { finishSave(*this); }); });
    call([&] { require(*this).attr("saveCopy")(toText(path)); });
}

std::optional<std::string> Document::readEntry(const std::string& entryName) const
{
    const std::string path = fileName();
    if (!QFile::exists(QString::fromStdString(path)))
        return std::nullopt;
    try {
        auto entries =
            readArchive(Support::readFile(path), [&](const std::string& name) { return name == entryName; });
        if (entries.empty())
            return std::nullopt;
        return std::move(entries.back().bytes);
    } catch (const Support::FileError& error) {
        throw Error(error.what(), Error::Kind::File);
    }
}

} // namespace Host
