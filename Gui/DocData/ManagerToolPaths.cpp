// The registry of job data, and the operations that it offers on it.
// How it follows the host's events is in ManagerToolPathsEvents.cpp.
#include "Gui/DocData/ManagerToolPaths.h"

#include "App/Preferences.h"
#include "Geometry/Units.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ToolPathEditor.h"
#include "Host/Error.h"
#include "Host/Events.h"
#include "Support/ScopeGuard.h"

namespace CindralGui {
namespace {

/// A sheet smaller than this, in millimetres, has not been given a size.
constexpr double kNoSheetSize = 0.001;

/// In whole inches; the fallback stands for a size that is missing or makes no sense.
int machineSize(const char* key, int fallback)
{
    const double inches = Cindral::Preferences::kMachine.getFloat(key, 0.0);
    // The test is made on the double, before the cast, because converting a value that int cannot
    // hold is undefined. A NaN fails both comparisons and so gives the fallback too. The cast
    // drops the fraction: 48.9 gives 48, while 0.9 is below one inch and gives the fallback.
    const bool usable = std::abs(inches) >= 1.0 && std::abs(inches) < std::numeric_limits<int>::max();
    return usable ? static_cast<int>(inches) : fallback;
}

} // namespace

ManagerToolPaths::ManagerToolPaths() : m_editor(std::make_unique<ToolPathEditor>(*this)) {}

// Defined here, where ToolPathEditor is a complete type: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
ManagerToolPaths::~ManagerToolPaths() = default;

ManagerToolPaths& ManagerToolPaths::instance()
{
    // Never destroyed: at exit the host, whose events it would have to disconnect from, is gone already.
    static ManagerToolPaths* const manager = new ManagerToolPaths;
    return *manager;
}

ToolPathPanels* ManagerToolPaths::setPanels(ToolPathPanels* panels)
{
    return std::exchange(m_panels, panels);
}

ToolPathPanels& ManagerToolPaths::panels()
{
    // Callers need no null test: without panels they get m_noPanels. Ask again after setPanels()
    // instead of keeping the reference.
    return m_panels != nullptr ? *m_panels : m_noPanels;
}

DocData& ManagerToolPaths::getDocData(const Host::Document& document)
{
    if (DocData* known = findDocData(document))
        return *known;
    // Checked before the insertion, or the map would keep an entry for a document that does not
    // exist.
    if (!document.exists())
        throw Host::Error("There is no document to hold a job.");
    // The first argument is the key, the second goes to DocData's constructor. Nodes of a std::map
    // do not move, so the reference outlives later insertions and ends only when the entry is
    // erased.
    DocData& data = m_documents.try_emplace(document, document).first->second;
    // setToolPathMode() takes snapshots only of the documents known at that moment. One that gets
    // its job data in the middle of an edit has to be caught up here.
    if (editsTabs(m_mode))
        data.takeSnapshots();
    return data;
}

DocData* ManagerToolPaths::findDocData(const Host::Document& document)
{
    const auto found = m_documents.find(document);
    return found == m_documents.end() ? nullptr : &found->second;
}

ToolPath* ManagerToolPaths::getToolPath(const Host::Object& part)
{
    DocData* data = findDocData(part.document());
    return data != nullptr ? data->getToolPath(part) : nullptr;
}

double ManagerToolPaths::getMarkerSize(const Host::Document& document)
{
    DocData* data = findDocData(document);
    return data != nullptr ? data->getMarkerSize() : 0.0;
}

void ManagerToolPaths::updateJobExtents(const Host::Document& document)
{
    // getDocData() below would throw for a null document.
    if (!document)
        return;
    const Geometry::BoundBox3d job = getJobBoundBox(document);
    jobExtentY = job.isValid() ? job.lengthY() : 0.0;
    // The initializer runs even when the job is empty, so this creates the job data in any case. A
    // sheet with just one side set is left alone.
    if (DocData& data = getDocData(document);
        job.isValid() && data.sheetSizeX < kNoSheetSize && data.sheetSizeY < kNoSheetSize)
        data.setSheetSize(job.maxX, job.maxY);

    // The corner of one feature, not of the whole job: a later one wins only if it is neither further right
    // nor higher.
    std::optional<Geometry::Vector3d> corner;
    // Corners at (10, 10), (5, 20) and (5, 8) give (5, 8): the second is higher than the first and
    // loses, the third is neither higher nor further right. Of (10, 0) and (0, 10), whichever
    // comes first stays.
    for (const Host::Object& feature : document.objectsOfType(Host::Type::kFeature)) {
        const Geometry::BoundBox3d box = feature.boundBox();
        if (box.isValid() && (!corner || (corner->x >= box.minX && corner->y >= box.minY)))
            corner = Geometry::Vector3d(box.minX, box.minY);
    }
    // Without a valid box the previous origin stays, whereas jobExtentY has gone to zero.
    jobOrigin = corner.value_or(jobOrigin);
}

void ManagerToolPaths::updateDraftGrid(bool tube)
{
    using namespace Cindral::Preferences;
    // With no machine preferences at all a tube gets 52; if there are some, but no usable
    // MaxTubeLength, it gets 50.
    const int tubeFallback = kMachine.isEmpty() ? 52 : 50;
    kDraft.setInt("gridSize",
                  tube ? machineSize("MaxTubeLength", tubeFallback) : machineSize("BedSizeX", 50));
    kDraft.setInt("ygridSize", machineSize("BedSizeY", 25));
    kDraft.setInt("gridEvery", 1);
    // One inch in millimetres, to go with the sizes above, which are counted in whole inches.
    kDraft.setFloat("gridSpacing", Geometry::kMmPerInch);
}

void ManagerToolPaths::setToolPathMode(enToolPathEditMode mode)
{
    // Compared before m_mode is overwritten. Setting the same mode again must not take new
    // snapshots, or a half-finished edit would become the state to go back to.
    const bool beginsEdit = editsTabs(mode) && mode != m_mode;
    m_mode = mode;
    m_editor->forgetSelection();
    for (auto& [document, data] : m_documents) {
        data.setToolPathMode(mode);
        if (beginsEdit)
            data.takeSnapshots();
    }
}

void ManagerToolPaths::endEdit(EditResult result)
{
    // m_mode is not touched, so the editing mode lasts until setToolPathMode() changes it.
    for (auto& [document, data] : m_documents)
        data.endEdit(result);
}

void ManagerToolPaths::restoreSnapshots()
{
    for (auto& [document, data] : m_documents)
        data.restoreSnapshots();
}

void ManagerToolPaths::setLeadInLength(double length)
{
    for (auto& [document, data] : m_documents)
        data.setLeadInLength(length);
}

void ManagerToolPaths::removeBorderShifts()
{
    for (auto& [document, data] : m_documents)
        data.borderShift.undo();
}

void ManagerToolPaths::rebuildOffsets(const Host::Document& document)
{
    // Keeps slotChangedObject() and slotNewObject() from acting on what the rebuild does to
    // objects. The old value comes back at the end, so a call from an already quiet stretch leaves
    // it quiet.
    const Support::ScopedValue quiet(updatesEnabled, false);
    if (DocData* data = findDocData(document))
        data->rebuildOffsets();
}

void ManagerToolPaths::catchUpOffsets(const Host::Document& document)
{
    // Rebuilt first, so that the mode is then applied to the displays that the rebuild leaves
    // behind.
    rebuildOffsets(document);
    if (DocData* data = findDocData(document))
        data->setToolPathMode(m_mode);
}

void ManagerToolPaths::createAutomaticTabs(const Host::Document& document)
{
    DocData* data = findDocData(document);
    if (data == nullptr)
        return;
    const Support::ScopedValue quiet(updatesEnabled, false);
    if (const std::optional<UnwrappedTube> tube = panels().getUnwrappedTube(document))
        data->createAutomaticTabs(*tube, panels().getTabLength(), inchUnits);
}

bool ManagerToolPaths::hasAutomaticTabs(const Host::Document& document)
{
    const DocData* data = findDocData(document);
    return data != nullptr && data->hasAutomaticTabs();
}

void ManagerToolPaths::removeTabs(const Host::Document& document, TabKind kind, Removal removal)
{
    if (DocData* data = findDocData(document))
        data->removeTabs(kind, removal);
}

void ManagerToolPaths::setItemTabLength(const Host::Document& document, double length)
{
    if (DocData* data = findDocData(document))
        data->setItemTabLength(length);
}

void ManagerToolPaths::cancelTabMove(const Host::Document& document)
{
    if (DocData* data = findDocData(document))
        data->cancelTabMove();
}

void ManagerToolPaths::clearToolPaths(const Host::Document& document)
{
    if (DocData* data = findDocData(document))
        data->clearToolPaths();
}

bool ManagerToolPaths::addToolPathItem(const Host::Object& part, const ToolPathTab& tab, Report report)
{
    // The null test comes first because getDocData() throws without a document. Unlike the other
    // operations on a part, this one creates job data when there is none.
    return part && getDocData(part.document()).addToolPathItem(part, tab, report);
}

bool ManagerToolPaths::hasOffset(const Host::Object& part)
{
    const ToolPath* path = getToolPath(part);
    return path != nullptr && path->offsetItem;
}

void ManagerToolPaths::updateOffset(const Host::Object& part, double value, bool force)
{
    if (DocData* data = findDocData(part.document()))
        data->updateOffset(part, value, force);
}

void ManagerToolPaths::removeOffset(const Host::Object& part)
{
    if (DocData* data = findDocData(part.document()))
        data->removeOffset(part);
}

void ManagerToolPaths::moveToolPathItems(const Host::Object& part)
{
    if (DocData* data = findDocData(part.document()))
        data->moveToolPathItems(part);
}

void ManagerToolPaths::placeFeatures(const std::vector<Host::Placed>& placed)
{
    // Read before the block below clears it, since it decides whether the displays follow.
    const bool follow = updatesEnabled;
    {
        // Otherwise each placement would come back through slotChangedObject() and move its
        // displays one by one.
        const Support::ScopedValue quiet(updatesEnabled, false);
        Host::setPlacements(placed);
    }
    if (!follow)
        return;
    // One list for each document, in the order given: A1, B1, A2 become A1, A2 for document A and
    // B1 for document B.
    std::map<Host::Document, std::vector<Host::Object>> moved;
    for (const auto& [feature, placement] : placed)
        moved[feature.document()].push_back(feature);
    for (const auto& [document, features] : moved)
        if (const DocData* data = findDocData(document))
            data->moveToolPathItems(features);
}

void ManagerToolPaths::rotateToolPathItems(const Host::Object& part, const Geometry::Vector3d& centre,
                                           double radians)
{
    if (DocData* data = findDocData(part.document()))
        data->rotateToolPathItems(part, centre, radians);
}

} // namespace CindralGui
