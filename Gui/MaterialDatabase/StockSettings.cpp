// The chosen stock in the user's preferences and in a document's job settings,
// and what the acceptance rules need to read from both.
#include "Gui/MaterialDatabase/StockSettings.h"

#include "App/Groups.h"
#include "App/Preferences.h"
#include "App/Text/TextObject.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/MaterialDatabase/StockFit.h"
#include "Gui/MaterialDatabase/StockLayout.h"
#include "Gui/MaterialDatabase/Words.h"

namespace CindralGui::Materials {

namespace {

using Cindral::Preferences::kMachine;
using Cindral::Preferences::kWorkbench;

// Hands out a reference, so what the functions below set goes straight into the document's job
// settings, where checkBounds() and missingKerfNotice() read it.
DocData& settingsOf(const Host::Document& document)
{
    return ManagerToolPaths::instance().getDocData(document);
}

QString preference(const char* key)
{
    return QString::fromStdString(kWorkbench.getString(key));
}

// Stores each value as text. Lengths are turned into millimetres first, whatever the unit chosen,
// so a thickness of 0.125 in is stored as "3.175". "Units" beside them says in which unit the
// operator worked, and preferredUnit() reads it back.
void savePreferences(const StockChoice& stock)
{
    const auto text = [](const char* key, const QString& value) {
        kWorkbench.setString(key, value.toStdString());
    };
    const auto flag = [&](const char* key, bool value) { text(key, value ? "TRUE" : "FALSE"); };
    const auto length = [&](const char* key, double value) {
        // Converted before it is shortened: shortNumber() keeps six significant digits, so
        // 1234.5678 mm is stored as "1234.57".
        text(key, shortNumber(value * millimetresPer(stock.unit)));
    };

    text("Units", unitName(stock.unit));
    text("Material", stock.key.material);
    text("MaterialType", stock.key.materialType);
    text("StockType", stock.isTube ? "Tube" : "Sheet");
    length("Thickness", stock.thickness);
    // Only the size keys of the chosen kind are written, so the sizes last stored for the other
    // kind stay in the preferences.
    if (stock.isTube) {
        text("TubeShape", stock.key.tubeShape);
        length("Width", stock.section.width);
        length("Height", stock.section.height);
        length("CornerRadius", stock.section.cornerRadius);
        flag("RotateTube", stock.section.rotated);
        length("TubeLength", stock.tubeLength);
    } else {
        length("SheetSizeX", stock.sheetSizeX);
        length("SheetSizeY", stock.sheetSizeY);
    }
    flag("AutoSize", stock.autoSize);
    text("RasterDpiX", QString::number(stock.rasterDpiX));
    text("RasterDpiY", QString::number(stock.rasterDpiY));
}

// Copies the values without a factor, unlike the sizes in saveSettings(), so they have to arrive
// in the units that the job settings use.
void storeProcessParameters(DocData& settings, const ProcessParameters& parameters)
{
    settings.setKerfOffset(parameters.kerfOffset);
    settings.cutFeedrate = parameters.cutFeedrate;
    settings.engraveFeedrate = parameters.engraveFeedrate;
    settings.rasterFeedrate = parameters.rasterFeedrate;
    settings.cutAcceleration = parameters.cutAcceleration;
    settings.engraveAcceleration = parameters.engraveAcceleration;
    settings.rasterAcceleration = parameters.rasterAcceleration;
    settings.cutPierceDuration = parameters.cutPierceDuration;
}

/// Outline by outline, so that the lines of one text may lie on different sides of a tube.
void addText(const Cindral::TextObject& text, RasterContent& content)
{
    // Set even when the text turns out to have no outlines.
    content.hasText = true;
    const QString name = QString::fromStdString(text.name());
    for (const Cindral::TextContour& contour : text.outlines().contours()) {
        // The reference is good until the vector next grows, so it is not kept beyond this pass.
        // The outlines of one text share its name.
        RasterContent::Shape& shape = content.shapes.emplace_back(RasterContent::Shape{name, {}});
        for (const Geometry::Vector3d& point : contour)
            shape.box.add(point);
    }
}

// Walks the groups labelled "Part", their Cut groups and the objects in those, and stops at the
// first feature. An empty Cut group counts as nothing to cut.
bool hasCutContours(const Host::Document& document)
{
    for (const Host::Object& part : findGroupsByLabelPrefix(document, "Part"))
        for (const Host::Object& group : part.members())
            if (Cindral::groupKind(group.name()) == Cindral::enKestCAMGroups::Cut && group.isGroup())
                for (const Host::Object& object : group.members())
                    if (object.isFeature())
                        return true;
    return false;
}

} // namespace

// Without stored machine settings the defaults of MachineLimits come back. The bed and tube sizes
// are in inches: the Job panel multiplies them by kMmPerInch.
MachineLimits readMachineLimits()
{
    MachineLimits limits;
    if (kMachine.isEmpty())
        return limits;
    limits.minRoundTubeDia = kMachine.getFloat("MinRoundTubeDia");
    limits.minSquareTubeDia = kMachine.getFloat("MinSquareTubeDia");
    limits.minThickness = kMachine.getFloat("MinThickness");
    limits.maxThickness = kMachine.getFloat("MaxThickness");

    // A stored 0 counts as not set and leaves the default in place, since a bed or a longest tube
    // of 0 would have no room for any job. The limits above are taken as read, 0 included.
    const auto readUnlessZero = [](const char* key, double& size) {
        if (const double stored = kMachine.getFloat(key); stored != 0.0)
            size = stored;
    };
    readUnlessZero("BedSizeX", limits.bedSizeX);
    readUnlessZero("BedSizeY", limits.bedSizeY);
    readUnlessZero("MaxTubeLength", limits.maxTubeLength);
    return limits;
}

Unit preferredUnit()
{
    const QString units = preference("Units");
    // Inches when nothing is stored yet. Any other word than "IN", in capitals or not, counts as
    // millimetres.
    return units.isEmpty() || sameWord(units, "IN") ? Unit::Inch : Unit::Millimetre;
}

double defaultKerf()
{
    return numberOf(preference("DefaultKerfOffset"));
}

// Follows the same rule as preferredUnit(), but a document may also say "Inches".
Unit storedUnit(const Cindral::JobSettings& settings)
{
    const QString units = QString::fromStdString(settings.units);
    return units.isEmpty() || sameWord(units, "IN") || sameWord(units, "Inches") ? Unit::Inch
                                                                                 : Unit::Millimetre;
}

// Needs no factor, because storeStockSizes() has already turned the sizes into millimetres.
TubeSection storedSection(const Cindral::JobSettings& settings)
{
    const TubeShape shape = tubeShapeOf(QString::fromStdString(settings.tubeShape));
    return TubeSection{shape, settings.tubeWidth, settings.tubeHeight, settings.cornerRadius,
                       settings.rotateTube}
        .normalized();
}

// Collects what lies in the Raster groups of the parts. A feature gives one box under its own
// name, a text one box for each outline, and other objects are passed over.
RasterContent rasterContent(const Host::Document& document)
{
    RasterContent content;
    for (const Host::Object& part : findGroupsByLabelPrefix(document, "Part")) {
        for (const Host::Object& group : part.members()) {
            if (Cindral::groupKind(group.name()) != Cindral::enKestCAMGroups::Raster || !group.isGroup())
                continue;
            for (const Host::Object& object : group.members()) {
                if (object.isFeature())
                    content.shapes.push_back({QString::fromStdString(object.name()), object.boundBox()});
                else if (const auto text = Cindral::TextObject::from(object))
                    addText(*text, content);
            }
        }
    }
    return content;
}

std::optional<QString> missingKerfNotice(const Host::Document& document)
{
    const DocData& settings = settingsOf(document);
    // The settings are asked first, because hasCutContours() has to walk the document.
    if (settings.kerfOffset > 0.0 || !settings.kerfCompensation || !hasCutContours(document))
        return std::nullopt;
    // The feed rate is missing as well as the kerf, so this text names both gaps.
    if (settings.cutFeedrate <= 0.0)
        return Words::tr("The Material Database has no kerf and no cut feed rate for this stock.\n"
                         "Enter the kerf on the Process panel, or the parts will come out too small.");
    return Words::tr("The kerf for this stock is 0: the Material Database gives it none.\n"
                     "Enter the kerf on the Process panel, or the cut parts will come out half a kerf too "
                     "small, and their holes half a kerf too large.");
}

// Leaves the material, the sheet size, the process values and the preferences alone;
// saveSettings() adds those.
void storeStockSizes(const Host::Document& document, const StockChoice& stock)
{
    DocData& settings = settingsOf(document);
    const double factor = millimetresPer(stock.unit);
    settings.setUnits(unitName(stock.unit).toStdString());
    settings.setTube(stock.isTube);
    settings.setThickness(stock.thickness * factor);
    if (!stock.isTube) {
        // A sheet has no seam to close, so the mark that a tube may have left is cleared. The
        // tube's shape and sizes stay as they were, because the function ends here.
        settings.setWrapClosed(false);
        return;
    }
    // One factor serves the whole section: a tube 2 in wide is stored as 50.8.
    const TubeSection section = stock.section.scaled(factor);
    settings.setTubeShape(stock.key.tubeShape.toStdString());
    settings.setTubeWidth(section.width);
    settings.setTubeHeight(section.height);
    settings.setCornerRadius(section.cornerRadius);
    settings.setRotateTube(section.rotated);
}

// The kerf and feeds found in `entries` replace what the settings held, including a kerf entered
// by hand before.
void saveSettings(const Host::Document& document, const StockChoice& stock,
                  const std::vector<MaterialProperty>& entries)
{
    savePreferences(stock);
    storeStockSizes(document, stock);

    DocData& settings = settingsOf(document);
    const double factor = millimetresPer(stock.unit);
    settings.setMaterial(stock.key.material.toStdString());
    settings.setMaterialType(stock.key.materialType.toStdString());
    // A tube leaves the stored sheet size as it was, while the tube length below is stored for
    // both kinds.
    if (!stock.isTube)
        settings.setSheetSize(stock.sheetSizeX * factor, stock.sheetSizeY * factor);
    settings.setAutoSize(stock.autoSize);
    settings.setCornerRadiusMode(stock.cornerRadiusMode);
    settings.setTubeLength(stock.tubeLength * factor);
    settings.rasterDpiX = stock.rasterDpiX;
    settings.rasterDpiY = stock.rasterDpiY;
    storeProcessParameters(settings, processParameters(stock, entries));
}

// Asks the machine first and the stock second. The second question is put only when the first
// brought no refusal, so the operator reads one reason at a time. An overlap notice stays in the
// verdict even if the stock then refuses the job.
BoundsVerdict checkBounds(const Host::Document& document)
{
    const DocData& settings = settingsOf(document);
    const Geometry::BoundBox3d job = jobBox(document);
    BoundsVerdict verdict =
        settings.tube ? checkTubeBounds(job, readMachineLimits(),
                                        {settings.tubeLength, storedSection(settings).circumference(),
                                         DocData::getTubeWrapTol()})
                      : checkSheetBounds(job, readMachineLimits());
    if (!verdict.refusal)
        if (const std::optional<QString> misfit =
                checkStockFit(settings.settings(), job, isShiftedByMinBorder(document)))
            verdict.refusal = Words::tr("Out of bounds.\n") + *misfit;
    return verdict;
}

// A refusal outranks the overlap notice, which outranks the raster check, so at most one text
// comes back. Rasters are checked on a tube only.
std::optional<QString> checkEditedParts(const Host::Document& document)
{
    const BoundsVerdict verdict = checkBounds(document);
    if (verdict.refusal)
        return verdict.refusal;
    // Sections 0 to 1 are the first two lines of the notice.
    if (verdict.overlapNotice)
        return verdict.overlapNotice->section('\n', 0, 1); // Without the words about its buttons.
    const DocData& settings = settingsOf(document);
    return settings.tube ? checkRasterOnTube(storedSection(settings), rasterContent(document)) : std::nullopt;
}

// The old automatic tabs go first, whatever the stock, and new ones are made for a tube only, so a
// change from tube to sheet leaves none behind. The offsets come last, when the set of tabs is
// final.
void rebuildToolPaths(const Host::Document& document)
{
    ManagerToolPaths& manager = ManagerToolPaths::instance();
    manager.removeTabs(document, TabKind::Automatic, Removal::AtOnce);
    if (DocData& settings = manager.getDocData(document); settings.tube) {
        manager.createAutomaticTabs(document);
        settings.endEdit(EditResult::Keep);
    }
    manager.rebuildOffsets(document);
}

} // namespace CindralGui::Materials
