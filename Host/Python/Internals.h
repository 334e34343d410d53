// Private to Host/: what its files ask of each other.
// The observer of the host's documents drives the shape cache, the archive entries and the mouse.
#pragma once

#include "Host/Events.h"
#include "Host/Python/Bridge.h"

#include <optional>

namespace Host::Python {

/// The hidden object whose file properties are our entries of the archive.
constexpr const char* kEntryCarrier = "KestEntries";

/// The property that marks a contour to be cut in 2D, when it is 1.
constexpr const char* kCut2DMarker = "objectType";

/// Makes these the entries of the save that is starting. If that fails, the save is made to fail too.
void storeEntries(const Document& document, const ArchiveEntries& entries);

/// For a closing document whose file name was cleared. The host keeps a table of open files, and strikes out
/// only the name that a document has when it closes: opening that file again would use the deleted document.
void restoreFileName(const Document& document);

/// With one assignment for each group concerned.
void takeOutOfGroups(const std::vector<Object>& objects);

/// Forgets the shape that we keep of the object, and its placement.
void forgetShape(const Object& object);
/// After any change of which objects a document holds, or of what one of its groups holds.
void forgetObjectLists(const Document& document);
/// A new object joins the end of the lists that hold it, as the host appends it to its document; one that is
/// deleted leaves them all.
void addToObjectLists(py::handle created, const Object& object);
void removeFromObjectLists(const Object& object);
/// After a change of what the group holds.
void forgetMembers(const Object& group);
/// Object::members(), kept until the next such change.
std::vector<Object> groupMembers(const Object& group);
/// Forgets the placement that we keep of the object, and where its shape lies.
void forgetPlacement(const Object& object);
/// Forgets the shapes and the placements of all objects of the document.
void forgetShapes(const Document& document);
/// The placement that we keep of the object, if any.
std::optional<Geometry::Placement> knownPlacement(const Object& object);
/// After we have handed the host this placement: kept as the host's, where the host keeps it bit for bit.
void notePlacement(const Object& object, const Geometry::Placement& placement);
/// A placement just read from the host.
void keepReadPlacement(const Object& object, const Geometry::Placement& placement);

void observeDocuments();
void observeViews();
void forgetViews(const Document& document);
/// For a document that is read anew or closed, and for an object that is made or deleted: what
/// setVisibility() has made of their views with Shows::Panel is not known of them any more.
void forgetUnmodifyingViews(const Document& document);
void forgetUnmodifyingView(const Object& object);

/// While it lives, our handlers hear nothing of changes of this property: they are our own, made to many
/// objects at once, and nobody of ours needs to hear of them.
class OwnChanges {
public:
    explicit OwnChanges(const char* property);
    ~OwnChanges();
    OwnChanges(const OwnChanges&) = delete;
    OwnChanges& operator=(const OwnChanges&) = delete;

private:
    const char* m_before;
};

/// While it lives, a change that the host reports of this object of its own is known to be one of `object`,
/// which our handlers then hear of without asking the host for its name. For a change that we make to many
/// objects, one at a time: the handle is held, so no other object can take its address meanwhile.
class KnownObject {
public:
    KnownObject(py::handle host, const Object& object);
    ~KnownObject();
    KnownObject(const KnownObject&) = delete;
    KnownObject& operator=(const KnownObject&) = delete;

private:
    PyObject* m_handle;
    Object m_object;
};

/// For a save that the host gave up without saying so.
void finishSave(const Document& document);

/// Raises the deletion events of these objects ahead of their removal, which `remove` then does silently.
void announceRemoval(const std::vector<Object>& objects, const std::function<void()>& remove);

} // namespace Host::Python
