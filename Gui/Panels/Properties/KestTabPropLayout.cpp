// The Properties panel in the 3D view: when the stock is drawn and with which sizes,
// fitting the job to it, and the job wrapped round a round tube.
#include "Geometry/Shapes.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/MaterialDatabase/StockLayout.h"
#include "Gui/MaterialDatabase/StockSettings.h"
#include "Gui/Panels/Properties/CatalogLists.h"
#include "Gui/Panels/Properties/KestTabProp.h"
#include "Gui/Panels/Properties/PropertiesForm.h"
#include "Gui/Preview/EdgePieces.h"
#include "Gui/Preview/Tube/TubeWrapper.h"
#include "Host/Dialogs.h"
#include "Host/MainWindow.h"
#include "Host/View.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <cmath>
#include <utility>

namespace CindralGui {

using namespace Materials;

namespace {

/// A shorter tube has no length yet.
constexpr double kShortestTube = 0.001;

// Holds for Properties and for any tab with a higher index, not for Properties alone; without a
// tab widget it is false.
bool isPanelInFront()
{
    const QTabWidget* tabs = Host::comboTabs();
    return tabs && tabs->currentIndex() >= static_cast<int>(Host::ComboTab::Properties);
}

DocData& settingsOf(const Host::Document& document)
{
    return ManagerToolPaths::instance().getDocData(document);
}

// Parts without a shape are passed over. The section has to be in millimetres, as layoutSection
// gives it, because its circumference and half its width go to the wrapper as they stand.
TopoDS_Shape wrappedJob(const Host::Document& document, const TubeSection& tube)
{
    std::vector<TopoDS_Shape> shapes;
    for (const Host::Object& part : inJobGroups(getPartObjects(document)))
        if (const TopoDS_Shape shape = part.shape(); !shape.IsNull())
            shapes.push_back(meshedCopy(shape));
    const TubeWrapper wrapper(std::move(shapes), static_cast<float>(tube.circumference()),
                              static_cast<float>(tube.width / 2));
    return Geometry::makeCompound(wrapper.wrapShapes());
}

} // namespace

// While the job is accepted, the stored section counts, so fields being edited do not alter the
// drawing. Otherwise the fields count, turned into millimetres: a width of 2 inches becomes 50.8.
// Accept withdraws the acceptance before it measures the tube, and so gets the section shown in
// the panel.
TubeSection KestTabProp::layoutSection(const Host::Document& document) const
{
    if (const DocData& settings = settingsOf(document); settings.makeJob && settings.tube)
        return storedSection(settings);
    return m_lists->shownStock().section.scaled(millimetresPer(m_lists->unit()));
}

// With the automatic length on, the stored length stands only for an accepted job that it still
// covers: 600 is kept for a job ending at X = 580, but not for one ending at 620. Without a
// document the answer is then false.
bool KestTabProp::keepsTubeLength(const Host::Document& document) const
{
    if (!m_form->autoTubeLength->isChecked())
        return true;
    return document && settingsOf(document).makeJob &&
           settingsOf(document).tubeLength >= jobBox(document).maxX;
}

void KestTabProp::measureTube(const Host::Document& document, const TubeSection& section)
{
    measureTubeLayout(document, section);
    m_documents[document].layout = UnwrappedTube{section.shape == TubeShape::Round, section.circumference()};
}

// Empty until measureTube has run for this document. An entry alone is not enough, since
// withdrawing the acceptance also creates one.
std::optional<UnwrappedTube> KestTabProp::getUnwrappedTube(const Host::Document& document) const
{
    const auto state = m_documents.find(document);
    return state == m_documents.end() ? std::nullopt : state->second.layout;
}

// Does nothing at all, not even clearing, while a tab before Properties is in front or
// updatesEnabled is off. keepTubeLength matters only for tubes.
void KestTabProp::resetStockLayout(bool clearOnly, bool keepTubeLength)
{
    const Host::Document document = Host::Document::active();
    if (!document || !isPanelInFront() || !ManagerToolPaths::instance().updatesEnabled)
        return;
    // Drawing the same outline anew would count as a change of the document, as after opening a project.
    if (!clearOnly && !isTube() &&
        showsSheetLayout(document, sheetOutlineSize(document, m_form->autoSheetSize->isChecked())))
        return drawSheetLayout();
    clearStockLayout(document);
    if (clearOnly)
        return;
    if (isTube())
        drawTubeLayout(false, keepTubeLength);
    else
        drawSheetLayout();
}

void KestTabProp::drawSheetLayout()
{
    const Host::Document document = Host::Document::active();
    if (!document)
        return;
    const SheetSize size = sheetOutlineSize(document, m_form->autoSheetSize->isChecked());
    showSheetSize(size.x, size.y);
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    Materials::drawSheetLayout(document, size);
}

void KestTabProp::drawTubeLayout(bool seamLinesOnly, bool keepTubeLength)
{
    const Host::Document document = Host::Document::active();
    if (!document || !isPanelInFront() || !isTube())
        return;
    DocData& settings = settingsOf(document);
    // A stored length of 0.001 or less counts as none and is taken from the job, even if
    // keepTubeLength is set or the automatic length is off. Otherwise 600 stays 600, unless the
    // automatic length is on and the caller lets it go: a job ending at X = 750 then puts 750 in
    // both the field and the settings.
    double length = settings.tubeLength;
    // A length that the operator typed is kept whatever the caller asks.
    if ((!keepTubeLength && m_form->autoTubeLength->isChecked()) || length <= kShortestTube) {
        length = std::abs(jobBox(document).maxX);
        showTubeLength(length);
        settings.setTubeLength(length);
    }
    const TubeSection section = layoutSection(document);
    measureTube(document, section);
    Materials::drawTubeLayout(document, section, length, seamLinesOnly);
}

// For a tube, showing always draws anew, while hiding draws only if there are layout groups
// without a tube layout. A sheet has no hidden state here: its outline is drawn in both cases.
void KestTabProp::hideTubeLayout(bool hide)
{
    const Host::Document document = Host::Document::active();
    if (!document || (hide && !hasLayoutGroups(document)))
        return;
    if (!isTube()) {
        drawSheetLayout();
        return;
    }
    // Hiding asks to keep the length, so that it does not measure the tube anew as a side effect.
    if (!hide || !hasTubeLayout(document))
        drawTubeLayout(false, hide || keepsTubeLength(document));
    setLayoutVisible(document, !hide);
}

void KestTabProp::hideCornerLines(bool hide)
{
    const Host::Document document = Host::Document::active();
    if (!document || !isTube())
        return;
    if (hasLayoutGroups(document) && !hasTubeLayout(document))
        drawTubeLayout(false, hide || keepsTubeLength(document));
    setCornerLinesVisible(document, !hide);
}

// A reset ignores the two axis flags, and if there is nothing to reset, the layout stays
// untouched.
void KestTabProp::moveToOrigin(bool isResetPressed, bool isXPressed, bool isYPressed)
{
    const Host::Document document = Host::Document::active();
    if (!document)
        return;
    JobFit& fit = m_documents[document].fit;
    if (!isResetPressed)
        fit.moveToOrigin(document, isXPressed, isYPressed);
    else if (!fit.resetOrigin(document))
        return;

    if (isTube()) {
        drawTubeLayout(false, keepsTubeLength(document));
        // The layout was drawn just before, so this call normally only switches it invisible.
        hideTubeLayout(true);
    } else {
        drawSheetLayout();
    }
}

void KestTabProp::moveToOriginReleased()
{
    moveToOrigin(false, false, false);
}

void KestTabProp::moveToXOriginReleased()
{
    moveToOrigin(false, true, false);
}

// Along X the job is fitted to the length in the field, in millimetres: 10 inches give 254. Along
// Y it is fitted to the circumference. If the fit reports no change, the drawing and the
// acceptance stay as they are.
void KestTabProp::scaleToFit(bool isResetPressed, bool isXScaleToFit)
{
    const Host::Document document = Host::Document::active();
    if (!document)
        return;
    const Axis axis = isXScaleToFit ? Axis::X : Axis::Y;
    const double length = isXScaleToFit ? m_lists->shownStock().tubeLength * millimetresPer(m_lists->unit())
                                        : layoutSection(document).circumference();
    JobFit& fit = m_documents[document].fit;
    if (!(isResetPressed ? fit.resetScale(document, axis, length) : fit.scaleToFit(document, axis, length)))
        return;
    // Keeping the length stops an automatic one from following the job just scaled. Drawing comes
    // before the withdrawal, so an accepted job is still drawn with its stored section.
    drawTubeLayout(true, true);
    // The kerf offsets and tabs are gone until Accept makes them anew.
    withdrawAcceptance();
}

void KestTabProp::buttonXScaleToFitReleased()
{
    // Clamp first: the scaling reads the length straight from the field.
    clampStockInputs();
    scaleToFit(false, true);
}

void KestTabProp::buttonCloseWrapReleased()
{
    clampStockInputs();
    scaleToFit(false, false);
}

void KestTabProp::buttonPreviewReleased()
{
    const Host::Document document = Host::Document::active();
    if (!document)
        return;
    // Must be read before hideWrapPreview empties m_preview. A second press thus only hides the
    // preview, while a preview left in another document is removed and a new one made here.
    const bool wasShown = m_preview.document() == document;
    hideWrapPreview();
    if (!wasShown && !bendLinesPresent && m_lists->tubeShape() == TubeShape::Square)
        Host::showWarning(tr("Warning"),
                          tr("Document doesn't contain bend lines.\nPlease use round tube type."));
    if (wasShown || !isTube() || m_lists->tubeShape() != TubeShape::Round)
        return;

    // Wrapping comes before the parts are hidden, so they stay visible if it throws.
    const TopoDS_Shape wrapped = wrappedJob(document, layoutSection(document));
    setPartObjectsVisible(document, false);
    m_preview = document.addFeature("Preview");
    m_preview.setShape(wrapped);
    Host::View(document).viewAxometric();
}

void KestTabProp::hideWrapPreview()
{
    // The member is emptied first, so a preview whose document has been closed is forgotten too,
    // although nothing is left to remove or show again.
    const Host::Object preview = std::exchange(m_preview, {});
    if (!preview || !preview.document().exists())
        return;
    preview.remove();
    setPartObjectsVisible(preview.document(), true);
}

} // namespace CindralGui
