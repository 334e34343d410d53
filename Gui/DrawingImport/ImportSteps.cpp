// The steps that every importer takes once its entities are filed.
// Each group is filled in one call and with the screen frozen: the host's cost per change grows with the
// group.
#include "Gui/DrawingImport/ImportSteps.h"

#include "App/Bed.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DrawingImport/EdgeTwins.h"
#include "Gui/DrawingImport/ImportProgress.h"
#include "Gui/DrawingImport/Joining.h"
#include "Gui/DrawingImport/Placing.h"
#include "Gui/DrawingImport/Sorting.h"
#include "Host/Console.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/View.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <unordered_set>

namespace CindralGui {

using Cindral::enKestCAMGroups;

namespace {

/// Keeps a widget, if there is one, from repainting until the end of the scope.
class FrozenWidget {
public:
    // A widget that is already frozen is treated like none. Otherwise the inner of two nested
    // scopes would thaw it while the outer still needs it frozen.
    explicit FrozenWidget(QWidget* widget) : m_widget(widget && widget->updatesEnabled() ? widget : nullptr)
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~FrozenWidget()
    {
        // The QPointer turns null if the widget is destroyed during the scope, so a dead widget is
        // not touched.
        if (m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    // A copy would thaw the widget at the end of its own life, too early for the other.
    FrozenWidget(const FrozenWidget&) = delete;
    FrozenWidget& operator=(const FrozenWidget&) = delete;

private:
    QPointer<QWidget> m_widget;
};

/// Returns how many curves got no object.
int makeObjects(const Cindral::EntityList& entities, PartGroups& groups, ImportFeedback& feedback)
{
    const Host::Document document = groups.document();
    const FrozenWidget frozenTree(Host::comboView());
    const FrozenWidget frozenView(Host::View(document).widget());

    int missing = 0;
    std::map<Host::Object, std::vector<Host::Object>> members;
    // advance also stops the loop on a cancel. Entities not reached then get no object and do not
    // count as missing, while the objects already made still enter their groups below.
    for (std::size_t i = 0; i < entities.size() && feedback.advance(i); ++i) {
        Cindral::KestCAMEntity& entity = *entities[i];
        // The group is set before the object is made, and is read back below as the key under
        // which the members are collected.
        entity.setGroup(groups.group(entity.getGroupId()));
        entity.addToDocument(document);
        // Texts and images enter their groups, and report their failures, themselves.
        if (!dynamic_cast<const Cindral::KestCAMGeomEntity*>(&entity))
            continue;
        if (const Host::Object object = entity.getFreeCADObject())
            members[entity.getGroup()].push_back(object);
        else
            ++missing;
    }
    for (const auto& [group, objects] : members)
        group.addMembers(objects);
    return missing;
}

int makeGroupObjects(ImportRun& run, PartGroups& groups, enKestCAMGroups kind)
{
    const Cindral::EntityList& entities = run.entitiesOf(kind);
    if (entities.empty() || run.feedback.isCancelled())
        return 0;
    // Only the Cut group is timed. Its message ends in spaces because the time is added to it once
    // the objects are made.
    const bool isTimed = kind == enKestCAMGroups::Cut;
    const QString text = QObject::tr("Calculating shapes for %1 group...").arg(Cindral::groupName(kind));
    Host::Console::message(text.toStdString() + (isTimed ? "  " : ""));
    // Error passes an empty label, so the dialog keeps the text of the step before.
    run.feedback.beginStep(kind == enKestCAMGroups::Error ? QString() : text + '\n', entities.size());

    QElapsedTimer timer;
    timer.start();
    const int missing = makeObjects(entities, groups, run.feedback);
    if (isTimed)
        Host::Console::message(" Time: " + formatDuration(timer.elapsed()) + ".");
    return missing;
}

} // namespace

Host::Document createImportDocument(const std::string& name)
{
    Host::Document document = Host::Document::create(name.empty() ? "Unnamed" : name);
    ManagerToolPaths::instance().getDocData(document);
    return document;
}

// Construct this before the import changes anything: it records which objects and which label the
// target has, and which document is active. A target that does not exist leaves the record empty.
ImportUndo::ImportUndo(const Host::Document& target) : m_target(target), m_active(Host::Document::active())
{
    if (m_target.exists()) {
        m_objects = m_target.objects();
        m_label = m_target.label();
    }
}

ImportUndo::~ImportUndo()
{
    if (m_kept)
        return;
    Host::runGuarded([&] {
        // A document made by the import is closed whole, so its objects need no removal one by
        // one. The document that was active before comes back to the front if it is still open.
        if (m_made.exists()) {
            m_made.close();
            if (m_active.exists())
                m_active.activate();
            return;
        }
        if (!m_target.exists())
            return;
        // Whatever is missing from the recorded objects was added since. With objects A and B
        // recorded and A, B, C and D present, C and D are removed, D first.
        const std::unordered_set<Host::Object> kept(m_objects.begin(), m_objects.end());
        std::vector<Host::Object> added;
        for (const Host::Object& object : m_target.objects())
            if (kept.count(object) == 0)
                added.push_back(object);
        // Members before their groups.
        m_target.removeObjects({added.rbegin(), added.rend()});
        // Compared first, so that a label the import left alone is not written again.
        if (m_target.label() != m_label)
            m_target.setLabel(m_label);
    });
}

void ImportUndo::madeDocument(const Host::Document& document)
{
    m_made = document;
}

// Returns the number for the part after the last one sorted here, or firstPart unchanged when
// joining reports failure. The order matters: sorting hands out what joining has left, and moving
// comes after both.
int arrangeContours(ImportRun& run, PartGroups& groups, int firstPart)
{
    const Host::Document document = groups.document();
    QElapsedTimer timer;
    timer.start();
    Host::Console::message("Joining polylines...  ");
    const bool joined = joinPolylines(run);
    // restart returns the time so far and begins again at zero, so the sort time below does not
    // include the joining.
    Host::Console::message("Join Time: " + formatDuration(timer.restart()) + ".");

    int nextPart = firstPart;
    if (joined) {
        // Done before the sort, so that a repeated contour takes no part number.
        leaveOutContoursDrawnTwice(run);
        Host::Console::message("Sorting...  ");
        // Starts at the higher of the two numbers, so that parts already in the document keep
        // theirs: with firstPart 1 and 7 as the document's next number, the first new part is 7.
        nextPart = sweepSort(run, std::max(firstPart, nextPartNumber(document)));
        document.recompute();
        Host::Console::message("Sort Time: " + formatDuration(timer.elapsed()) + ".");
    }

    if (run.settings.moveToOrigin)
        moveToOrigin(run, groups.isNewDocument());
    // Both moves can apply, the one to the origin first. This one needs parts to keep clear of, so
    // it is left out unless the import joins an existing document.
    if (run.settings.addToCurrent && run.settings.autoPlace)
        moveToSide(run, getTakenBoxes(document), Cindral::storedBedLimits());
    // The reports come after the moves, when run.offset is final. The points they concern are kept
    // as drawn, so moving has not changed them.
    reportBranchPoints(run);
    reportContoursDrawnTwice(run);
    return nextPart;
}

// What the sort left without a group comes first, then the job groups, and Error last. After a
// cancel the remaining calls return 0 without starting a step.
void calculateShapes(ImportRun& run, PartGroups& groups)
{
    run.feedback.beginStep(QObject::tr("Calculating shapes for main group...\n"), run.workEntities.size());
    int missing = makeObjects(run.workEntities, groups, run.feedback);
    for (const enKestCAMGroups kind : ImportRun::kJobGroups)
        missing += makeGroupObjects(run, groups, kind);
    missing += makeGroupObjects(run, groups, enKestCAMGroups::Error);

    // The counts are summed so that there is one message for all groups: two failures in Cut and
    // one in Raster are reported as 3.
    if (missing > 0)
        run.feedback.warn(
            QObject::tr("Warning"),
            QObject::tr("%1 of the file's contours could not be built and will not be machined.\n"
                        "Please check the part before cutting.")
                .arg(missing));
}

void showImport(const Host::Document& document, bool addToCurrent)
{
    if (addToCurrent)
        Host::DraftGrid::hide();
    // The view is fitted before the grid is updated and refreshed, so the grid is drawn for the
    // final view.
    Host::View(document).fitAll();
    ManagerToolPaths::updateDraftGrid(false);
    Host::DraftGrid::refresh();
}

} // namespace CindralGui
