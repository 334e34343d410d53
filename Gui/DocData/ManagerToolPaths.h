// The registry of every open document's job data, which it keeps in step with what happens in the host.
// Operations on one document forward to its DocData, where their contracts are, and do nothing for a null
// document.
#pragma once

#include "Gui/DocData/DocData.h"
#include "Gui/DocData/ToolPathPanels.h"

#include <map>
#include <memory>

namespace Host {
class Connection;
}

namespace CindralGui {

class ToolPathEditor;

class ManagerToolPaths {
public:
    static ManagerToolPaths& instance();
    ManagerToolPaths(const ManagerToolPaths&) = delete;
    ManagerToolPaths& operator=(const ManagerToolPaths&) = delete;

    /// While it is false, new and changed objects are not acted on. Clear it with a Support::ScopedValue.
    bool updatesEnabled = true;
    /// The last imported drawing was in inches.
    bool inchUnits = false;
    /// The job's lower left corner and its height, as last found by updateJobExtents().
    Geometry::Vector3d jobOrigin;
    double jobExtentY = 0.0;

    /// At start-up: from then on job data is saved and restored with its document, and the 3D views edit it.
    void connectApplicationSignals();
    /// Not owned; null for none. Returns the previous one.
    ToolPathPanels* setPanels(ToolPathPanels* panels);
    ToolPathPanels& panels();

    /// Created on first use, and valid until the document is closed. Throws Host::Error for a null document.
    DocData& getDocData(const Host::Document& document);
    /// These three never create job data.
    DocData* findDocData(const Host::Document& document);
    ToolPath* getToolPath(const Host::Object& part);
    double getMarkerSize(const Host::Document& document);

    void setInchUnits(bool inches) { inchUnits = inches; }
    /// Measures the job, and gives a sheet that has no size yet that of the job.
    void updateJobExtents(const Host::Document& document);
    void refreshJobExtents(const Host::Document& document) { updateJobExtents(document); }
    /// Sets the Draft grid's preferences to the machine's bed, or to its longest tube.
    static void updateDraftGrid(bool tube);

    // For all documents
    enToolPathEditMode getToolPathMode() const { return m_mode; }
    /// Entering tab or lead-in editing begins an edit, which endEdit() ends.
    void setToolPathMode(enToolPathEditMode mode);
    /// Documents in which nothing was edited stay untouched.
    void endEdit(EditResult result);
    void restoreSnapshots();
    void setLeadInLength(double length);
    void removeBorderShifts();

    // For one document
    void rebuildOffsets(const Host::Document& document);
    /// After parts were edited by hand: the same, but the displays stay as the editing mode wants them.
    void catchUpOffsets(const Host::Document& document);
    /// Nothing until the panels have laid the tube out.
    void createAutomaticTabs(const Host::Document& document);
    bool hasAutomaticTabs(const Host::Document& document);
    void removeTabs(const Host::Document& document, TabKind kind, Removal removal);
    void setItemTabLength(const Host::Document& document, double length);
    void cancelTabMove(const Host::Document& document);
    void clearToolPaths(const Host::Document& document);

    // For one part
    bool addToolPathItem(const Host::Object& part, const ToolPathTab& tab,
                         Report report = Report::InMessageBox);
    bool hasOffset(const Host::Object& part);
    void updateOffset(const Host::Object& part, double value, bool force);
    void removeOffset(const Host::Object& part);
    void moveToolPathItems(const Host::Object& part);
    /// Places many features at once, in the order of the list, and their display objects follow as they would
    /// follow each one: with one call into the host for the features and one for each kind of display.
    void placeFeatures(const std::vector<Host::Placed>& placed);
    void rotateToolPathItems(const Host::Object& part, const Geometry::Vector3d& centre, double radians);

private:
    ManagerToolPaths();
    ~ManagerToolPaths();

    void slotChangedObject(const Host::Object& object, const std::string& property);
    void slotDeletedObject(const Host::Object& object);
    void slotNewObject(const Host::Object& object);
    void slotDeleteDocument(const Host::Document& document);
    void slotStartRestoreDocument(const Host::Document& document);
    void slotFinishRestoreDocument(const Host::Document& document);
    void slotFinishAddDocument(const Host::Document& document);
    static void slotSortGroup();

    void tidyUpAfterUndo(const Host::Document& document);

    std::map<Host::Document, DocData> m_documents;
    /// Those that wait for the end of an undo.
    std::set<Host::Document> m_untidy;
    enToolPathEditMode m_mode = enToolPathEditMode::None;
    ToolPathPanels m_noPanels;
    ToolPathPanels* m_panels = nullptr;
    std::unique_ptr<ToolPathEditor> m_editor;
    std::vector<Host::Connection> m_connections;
};

} // namespace CindralGui
