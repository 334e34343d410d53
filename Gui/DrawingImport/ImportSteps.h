// The steps that every importer takes once its entities are filed, from loose pieces to document objects.
// Here the host-free steps meet the document, the preferences and the console.
#pragma once

#include "Gui/DrawingImport/ImportRun.h"
#include "Gui/DrawingImport/PartGroups.h"

namespace CindralGui {

/// A new, active document with its job data, named "Unnamed" when the name is empty.
Host::Document createImportDocument(const std::string& name);

/// Takes back, unless kept, what an import has done by the end of its scope, so that a cancelled or failed
/// import leaves no part without its outline and no empty group or document: a document that the import
/// made is closed and the one active before is active again; in any other the objects that were added go,
/// and the label comes back.
class ImportUndo {
public:
    /// The target need not exist yet.
    explicit ImportUndo(const Host::Document& target);
    ~ImportUndo();
    ImportUndo(const ImportUndo&) = delete;
    ImportUndo& operator=(const ImportUndo&) = delete;

    void madeDocument(const Host::Document& document);
    void keep() { m_kept = true; }

private:
    Host::Document m_target;
    Host::Document m_active;
    Host::Document m_made;
    std::vector<Host::Object> m_objects;
    std::string m_label;
    bool m_kept = false;
};

/// Joins, sorts and places the import as its settings say, and writes the times to the console. Parts are
/// numbered from `firstPart`, or from beyond those in the document if that is higher. Returns the next
/// free number.
int arrangeContours(ImportRun& run, PartGroups& groups, int firstPart = 1);

/// Makes the object of every entity, in cutting order, and puts it into the group of the entity's group id.
/// After a cancel the objects made so far stay. The user is told if any could not be made.
void calculateShapes(ImportRun& run, PartGroups& groups);

/// Fits the view to the document and lays the sheet's grid under it.
void showImport(const Host::Document& document, bool addToCurrent);

} // namespace CindralGui
