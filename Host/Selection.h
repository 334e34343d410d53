// The host's selection.
// Whole objects only: which edge or face was clicked does not matter to us.
#pragma once

#include "Host/Events.h"

namespace Host::Selection {

struct Change {
    enum class Kind { Added, Removed, Set, Cleared };
    Kind kind = Kind::Cleared;
    /// Null unless one object was added or removed.
    Object object;
};

/// In the order of selection, each once.
std::vector<Object> objects(const Document& document);
std::vector<Object> objectsOfAllDocuments();

void add(const Object& object);
void remove(const Object& object);
void clear(const Document& document);
void clearAll();

Connection onChanged(std::function<void(const Change&)> handler);

} // namespace Host::Selection
