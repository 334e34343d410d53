// The drawing importer.
// The document is not touched until the drawing has been read, converted and found large enough.
#include "Gui/DrawingImport/CindralTeighaParser.h"

#include "App/Entities/ImageEntity.h"
#include "App/Preferences.h"
#include "Drawing/Reader.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DrawingImport/EntityConversion.h"
#include "Gui/DrawingImport/ImportProgress.h"
#include "Gui/DrawingImport/ImportSteps.h"
#include "Gui/DrawingImport/JobExport.h"
#include "Gui/DrawingImport/SettingsDialog.h"
#include "Gui/DrawingImport/Simplify.h"
#include "Gui/JobWriter/ManagerToolMakeQVJCommands.h"
#include "Host/Application.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <array>
#include <optional>

namespace CindralGui {
namespace {

/// In millimetres; a drawing smaller than this both ways has surely been read in the wrong unit.
constexpr double kSmallestModel = 0.1;
// Given to both sides of an image plane in importImage(), so the picture's own proportions do not
// enter into it.
constexpr double kImageSize = 101.6;

// The comparison is exact: the ending must come in lower case and without a dot.
bool isPictureEnding(std::string_view ending)
{
    // The array size must match the list. A larger number would fill up with empty views, and a
    // path without an ending would then count as a picture.
    constexpr std::array<std::string_view, 17> kEndings{"bmp", "gif", "ico",  "jpeg", "jpg", "mng",
                                                        "pbm", "pgm", "png",  "ppm",  "svg", "svgz",
                                                        "tga", "tif", "tiff", "xbm",  "xpm"};
    return std::find(kEndings.begin(), kEndings.end(), ending) != kEndings.end();
}

/// In lower case.
std::string getImportFileExtension(const std::string& path)
{
    return Support::toLower(Support::fileExtension(path));
}

bool isDrawingEnding(std::string_view ending)
{
    return ending == "dxf" || ending == "dwg";
}

/// The console is seldom open, so the first few notices also go into a box.
void reportOmissions(const std::vector<std::string>& notices, ImportFeedback& feedback)
{
    // With eight notices, all eight go to the console and the first five into the one box.
    constexpr std::size_t kMostShown = 5;
    QString shown;
    for (std::size_t i = 0; i < notices.size(); ++i) {
        Host::Console::warning(notices[i] + "\n");
        if (i < kMostShown)
            shown += QString::fromStdString(notices[i]) + '\n';
    }
    if (!notices.empty())
        feedback.warn(CCindralTeighaParser::tr("Warning"),
                      CCindralTeighaParser::tr("Parts of the drawing are missing from the file.\n%1"
                                               "Please check the part before cutting.")
                          .arg(shown));
}

// Fills the run from the drawing. After a cancel the run holds only part of it, so the caller must
// ask isCancelled() before judging what is there.
void ParseBlocks(const Drawing::Model& drawing, ImportRun& run)
{
    reportOmissions(drawing.notices, run.feedback);
    run.feedback.beginStep(CCindralTeighaParser::tr("Importing entities..."), drawing.entities.size());
    // advance() is asked before each entity; once it returns false, that entity and the rest are
    // left out.
    for (std::size_t i = 0; i < drawing.entities.size() && run.feedback.advance(i); ++i)
        importEntity(drawing.entities[i], run);
    run.putLargestFirst();
}

// Whatever is neither millimetres nor centimetres is called inches, so a new unit needs a case of
// its own here.
const char* unitName(DrawingUnit unit)
{
    switch (unit) {
    case DrawingUnit::Millimetre: return "millimetres";
    case DrawingUnit::Centimetre: return "centimetres";
    default: return "inches";
    }
}

/// A drawing that names a unit of its own, such as metres, would silently come in at the wrong size.
void warnOfOtherUnit(const Drawing::Model& drawing, DrawingUnit preset, bool headless)
{
    const std::string_view other = Drawing::otherUnitName(drawing.units);
    if (other.empty())
        return;
    // A string_view need not end in a null character, so its length is handed over as well.
    const QString declared =
        CCindralTeighaParser::tr("The drawing is in %1, which cannot be imported as such.\n")
            .arg(QString::fromUtf8(other.data(), static_cast<int>(other.size())));
    // A headless run has nobody to ask, so the message names the unit already settled; otherwise
    // the settings dialog opens next and offers the choice.
    const QString read = headless
                             ? CCindralTeighaParser::tr("Its lengths are read as %1.\n").arg(unitName(preset))
                             : CCindralTeighaParser::tr("Choose the unit in which its lengths are read.\n");
    const QString message =
        declared + read + CCindralTeighaParser::tr("Please check the part's size before cutting.");
    Host::Console::warning(message.toStdString() + "\n");
    Host::showWarning(CCindralTeighaParser::tr("Warning"), message);
}

/// A damaged header may have lost the unit, and with it the size of the part.
void warnOfRepairs(const Drawing::Model& drawing)
{
    if (drawing.repairs.empty())
        return;
    QString message;
    for (const std::string& repair : drawing.repairs)
        message += QString::fromStdString(repair) + '\n';
    message += CCindralTeighaParser::tr("Please check the part's size before cutting.");
    Host::Console::warning(message.toStdString() + "\n");
    Host::showWarning(CCindralTeighaParser::tr("Warning"), message);
}

/// What a drawing that gives nothing to cut, engrave or raster is told, by what it held.
QString nothingToImport(std::size_t drawn, std::size_t reference, std::size_t faulty)
{
    // The tests run from the most specific cause to the mixed one. With drawn 12 and the other two
    // 0, the text speaks of 12 entities without length or visibility; with reference 2 and faulty
    // 0 it names bend lines; any faulty entity leads to the last text.
    QString text =
        CCindralTeighaParser::tr("The drawing holds nothing to cut, engrave or raster, so nothing was "
                                 "imported.\n");
    if (drawn == 0)
        return text + CCindralTeighaParser::tr(
                          "It has no lines, arcs, circles, ellipses, polylines, splines, texts or pictures. "
                          "Points, hatches, solids and dimensions are not imported.");
    if (reference + faulty == 0)
        return text + CCindralTeighaParser::tr("Its %n entities are all of no length or fully transparent.",
                                               "", static_cast<int>(drawn));
    if (faulty == 0)
        return text +
               CCindralTeighaParser::tr("It holds only bend lines and what lies on the Reference layer.");
    return text + CCindralTeighaParser::tr(
                      "What it holds is faulty, or only bend lines and what lies on the Reference layer.");
}

/// Whether the run has anything for the job; bend lines and references are not.
bool holdsWork(ImportRun& run)
{
    constexpr std::array kWorkGroups{Cindral::enKestCAMGroups::Cut, Cindral::enKestCAMGroups::Engrave,
                                     Cindral::enKestCAMGroups::Raster};
    // Entities in the join list are judged by the group they carry themselves, whereas the rest of
    // the run is looked up by group below.
    const auto forWork = [](const auto& entity) {
        const Cindral::enKestCAMGroups group = entity->getGroupId();
        return group != Cindral::enKestCAMGroups::Reference && group != Cindral::enKestCAMGroups::Error;
    };
    return std::any_of(run.joinList.begin(), run.joinList.end(), forWork) ||
           std::any_of(kWorkGroups.begin(), kWorkGroups.end(), [&](Cindral::enKestCAMGroups group) {
               return !run.entitiesOf(group).empty() || !run.linesOf(group).empty();
           });
}

// Both sides must be below the limit: 0.05 by 0.08 is too small, but a straight line of 50 by 0 is
// not. Extents that are not valid never count as too small.
bool isTooSmall(const Geometry::BoundBox3d& extents)
{
    return extents.isValid() && extents.lengthX() < kSmallestModel && extents.lengthY() < kSmallestModel;
}

} // namespace

CCindralTeighaParser::CCindralTeighaParser(Host::Document document, QWidget* parent)
    : QWidget(parent), m_document(std::move(document)), m_unit(DrawingUnit::Millimetre)
{
    // Qt shows a child widget along with its parent unless it was hidden explicitly. This one
    // serves as the parent of the settings dialog and the progress display.
    hide();
}

// Defined here because the unique_ptr to the drawing can only delete it where Drawing::Model is a
// complete type.
CCindralTeighaParser::~CCindralTeighaParser() = default;

// Reads the file and settles a first unit. With a dialog, the import goes on in acceptSettings()
// after this has returned; in a headless run the model waits in m_drawing for StartHeadless() to
// go on.
void CCindralTeighaParser::Start(const std::string& path, bool addToCurrent)
{
    // A second start while a dialog is still open drops that dialog and its drawing, so that
    // neither can mix with the new file.
    cancelImport();
    m_fileName = path;
    m_addToCurrent = addToCurrent;

    const std::string ending = getImportFileExtension(path);
    if (isPictureEnding(ending)) {
        Host::Console::message("Images currently not supported.\n");
        Host::showWarning(tr("Warning"), tr("Images currently not supported."));
    }
    // Pictures leave here too, as none of their endings is a drawing ending. readDrawing() reports
    // its own failures, so nothing more is said.
    if (!isDrawingEnding(ending) || !readDrawing())
        return;

    m_unit = presetUnit(m_drawing->units);
    // Without a dialog, a non-empty m_units overrides the unit of the file: "IN" gives inches,
    // other text millimetres.
    if (m_headless && !m_units.empty())
        m_unit = m_units == "IN" ? DrawingUnit::Inch : DrawingUnit::Millimetre;
    // Comes before the test for an empty drawing, so that repairs are told even when nothing is
    // left to import.
    warnOfRepairs(*m_drawing);
    // With the model dropped, a headless run ends in Parse(), which returns false for a dxf or dwg
    // ending without a second message.
    if (m_drawing->entities.empty()) {
        // Nothing to ask the settings for.
        m_drawing.reset();
        Host::Console::warning("Nothing imported from " + m_fileName + "\n");
        Host::showWarning(tr("Warning"), nothingToImport(0, 0, 0));
        return;
    }
    warnOfOtherUnit(*m_drawing, m_unit, m_headless);
    if (!m_headless) {
        showSettings(m_unit);
        return;
    }
    setDXFUnits();
}

void CCindralTeighaParser::StartHeadless(const std::string& path, const std::string& documentName)
{
    // Must be set before Start(), which would otherwise open the dialog and wait for an answer.
    m_headless = true;
    Start(path, false);
    // Called whether or not Start() got a drawing; Parse() sorts out the case where m_drawing is
    // empty.
    runImport(documentName);
}

void CCindralTeighaParser::showSettings(DrawingUnit preset)
{
    ImportChoices choices = storedChoices();
    // The unit found for this drawing takes precedence over the one stored from an earlier import.
    choices.unit = preset;
    // The dialog does not block: show() returns at once, and the two signals below carry the
    // import on or drop it.
    m_settingsDialog = new ImportSettingsDialog(m_fileName, choices, this);
    connect(m_settingsDialog, &QDialog::accepted, this, Host::guarded([this] { acceptSettings(); }));
    connect(m_settingsDialog, &QDialog::rejected, this, [this] { cancelImport(); });
    connect(m_settingsDialog, &ImportSettingsDialog::metricSystemChanged, this, [this] { setDXFUnits(); });
    m_settingsDialog->show();
}

void CCindralTeighaParser::acceptSettings()
{
    // Copied out first, as the dialog is given up before the run begins.
    const ImportChoices choices = m_settingsDialog->choices();
    storeChoices(choices);
    m_unit = choices.unit;
    m_moveToOrigin = choices.moveToOrigin;
    m_autoPlace = choices.autoPlace;
    // The dialog is still inside its own signal, and the run serves the event loop.
    const QPointer<ImportSettingsDialog> dialog = std::exchange(m_settingsDialog, nullptr);
    runImport(Support::fileStem(m_fileName));
    // The pointer turns null if the dialog was destroyed while the run served events, so it is not
    // deleted twice.
    if (dialog)
        dialog->deleteLater();
}

// Does nothing when neither a drawing nor a dialog is pending, so it can be called at any time, as
// Start() does.
void CCindralTeighaParser::cancelImport()
{
    m_drawing.reset();
    if (const QPointer<ImportSettingsDialog> dialog = std::exchange(m_settingsDialog, nullptr)) {
        // The dialog lives on until the event loop deletes it; cut off first, it can no longer
        // call back into this object.
        dialog->disconnect(this);
        dialog->hide();
        // This may run inside the dialog's own rejected signal, where deleting the sender at once
        // would pull it away from under Qt.
        dialog->deleteLater();
    }
}

// The flag is shared through the ManagerToolPaths instance and knows only inches or not, so
// centimetres set it just as millimetres do.
void CCindralTeighaParser::setDXFUnits() const
{
    Host::Console::message("Setting DXF Units");
    ManagerToolPaths::instance().setInchUnits(m_unit == DrawingUnit::Inch);
}

// On true, m_drawing holds the model. On false, the cause has been reported and m_drawing is as it
// was, since it is assigned only after readFile() has returned.
bool CCindralTeighaParser::readDrawing()
{
    std::string reason;
    try {
        const Host::WaitCursor waiting;
        // A DWG drawing is converted first, in a child process that a damaged file can keep busy: the window
        // stays alive meanwhile, and shows how to stop it.
        std::optional<ImportProgress> converting;
        const auto keepWaiting = [&] {
            // Made on the first call, so a file that is read without calling back shows no
            // progress display.
            if (!converting) {
                converting.emplace(this);
                converting->setCancelText(tr("Cancel import"));
            }
            return converting->keepWaiting(tr("Converting the DWG drawing..."));
        };
        m_drawing = std::make_unique<Drawing::Model>(Drawing::readFile(m_fileName, keepWaiting));
        return true;
    } catch (const Drawing::Cancelled&) {
        // The user stopped this knowingly, so a console line is enough and no box appears.
        Host::Console::warning("Import canceled.\n");
        return false;
    } catch (const Drawing::UnsupportedVersion& error) {
        reason = std::string(error.what()) +
                 "- Supported versions AutoCAD R14 (AC1014) through AutoCAD 2018-2021 (AC1032)";
    } catch (...) {
        reason = Host::currentErrorText();
    }
    Host::Console::message("Error Reading File : " + reason + "\n\n");
    Host::showWarning(tr("Warning"), QString::fromStdString(reason));
    Host::Console::error("Can't read source DWG " + m_fileName + "\n");
    return false;
}

void CCindralTeighaParser::runImport(const std::string& name)
{
    if (Cindral::Preferences::kDxfImport.isEmpty())
        Host::setUnitSchema(0);
    if (Parse(name))
        showImport(m_document, m_addToCurrent);
}

/// True when the drawing has gone into the document.
bool CCindralTeighaParser::Parse(const std::string& name)
{
    QElapsedTimer timer;
    timer.start();
    if (!m_drawing) {
        // Start() has passed over the file's ending, or has already told why it cannot be read.
        const std::string ending = getImportFileExtension(m_fileName);
        // A dxf, dwg or picture without a model has been dealt with by Start(). A file with
        // another ending, such as part.txt, was passed over there unread and gets its one attempt
        // now.
        if (isDrawingEnding(ending) || isPictureEnding(ending) || !readDrawing())
            return false;
        m_unit = presetUnit(m_drawing->units);
    }
    Host::Console::message("Starting to parse file " + m_fileName + "\n.");
    // Set once more because m_unit may have changed since Start(), through the dialog or just
    // above.
    setDXFUnits();

    bool imported = false;
    // Kept until the try block is left, so that the progress display is gone before the warning
    // box opens.
    std::string failure;
    try {
        ImportProgress progress(this);
        imported = importDrawing(name, progress);
        if (progress.isCancelled())
            Host::Console::warning("Import canceled.\n");
    } catch (const Drawing::Error& error) {
        failure = std::string("Teigha Error: ") + error.what();
    } catch (const Host::Error& error) {
        failure = std::string("Base exception: ") + error.what();
    } catch (...) {
        failure = "Unknown Error.\n" + Host::currentErrorText();
    }
    if (!failure.empty()) {
        Host::Console::error(failure + "\n");
        Host::showWarning(tr("Warning"), tr("The import failed.\n") + QString::fromStdString(failure));
    }

    Host::Console::message("Time elapsed: " + formatDuration(timer.elapsed()) + ".");
    // Reached after failed and cancelled imports as well, when there may be no document at all.
    if (m_document.exists())
        ManagerToolPaths::instance().updateJobExtents(m_document);
    return imported;
}

// Converts, checks and simplifies first, and only then changes the document. False means that
// nothing was imported, whether by cancel or for lack of usable content; errors leave as
// exceptions for Parse() to report.
bool CCindralTeighaParser::importDrawing(const std::string& name, ImportProgress& progress)
{
    // The stored settings are the base; the fields below are replaced by what holds for this
    // import.
    ImportSettings settings = storedImportSettings();
    settings.fileName = m_fileName;
    settings.unit = m_unit;
    settings.moveToOrigin = m_moveToOrigin;
    settings.autoPlace = m_autoPlace;
    settings.addToCurrent = m_addToCurrent;
    ImportRun run(settings, progress);

    progress.setCancelText(tr("Cancel import"));
    // Taken out of the member because the run serves events: a cancelImport() arriving meanwhile
    // resets an empty pointer, not the model being read. It also keeps a model from being imported
    // twice.
    const std::unique_ptr<Drawing::Model> drawing = std::exchange(m_drawing, nullptr);
    ParseBlocks(*drawing, run);
    // After a cancel the run is incomplete, so neither this test nor the one for size would say
    // anything true about the drawing.
    if (!progress.isCancelled() && !holdsWork(run)) {
        // An entity of a group can sit in three places: among its entities, its lines, or still in
        // the join list.
        const auto count = [&](Cindral::enKestCAMGroups group) {
            return run.entitiesOf(group).size() + run.linesOf(group).size() +
                   static_cast<std::size_t>(
                       std::count_if(run.joinList.begin(), run.joinList.end(),
                                     [&](const auto& entity) { return entity->getGroupId() == group; }));
        };
        Host::Console::warning("Nothing imported from " + m_fileName + "\n");
        progress.warn(tr("Warning"),
                      nothingToImport(drawing->entities.size(), count(Cindral::enKestCAMGroups::Reference),
                                      count(Cindral::enKestCAMGroups::Error)));
        return false;
    }
    if (!progress.isCancelled() && isTooSmall(run.extents)) {
        progress.warn(
            tr("Warning"),
            tr("Model is too small to process.\nTry to import in other units or scale the model in editor."));
        return false;
    }
    progress.setCancelText(tr("Cancel"));
    // The last way out before the document is touched.
    if (progress.isCancelled() || !simplifyLines(run))
        return false;

    // Must exist before the first change. Every exit from here on, by return or by exception,
    // passes its destructor, and only the end of the function calls keep().
    ImportUndo undo(m_document);
    if (!m_document.exists()) {
        m_document = createImportDocument(name);
        // The undo was set up when there was no document yet, so it has to be told of the new one.
        undo.madeDocument(m_document);
    }
    // When adding to the current job, its label stays as it is.
    if (!m_addToCurrent && !name.empty())
        m_document.setLabel(name);
    PartGroups groups = PartGroups::CreateGroups(m_document, name, m_addToCurrent);
    // An addition carries on the numbering and a new job starts at 1: if one import returns 5,
    // parts added next start at 5.
    const int nextPart = arrangeContours(run, groups, m_addToCurrent ? m_orderNumber : 1);
    calculateShapes(run, groups);
    if (progress.isCancelled())
        return false;
    undo.keep();
    // Stored only on success, so a cancelled import uses up no numbers.
    m_orderNumber = nextPart;
    return true;
}

// Works without Start() and the settings dialog: the picture goes straight into the Raster group,
// in a new document if there is none.
void CCindralTeighaParser::importImage(const std::string& path, bool addToCurrent)
{
    if (!m_document.exists())
        m_document = createImportDocument({});
    PartGroups groups = PartGroups::CreateGroups(m_document, Support::fileStem(path), addToCurrent);
    try {
        const Host::Object plane =
            Cindral::addImagePlane(m_document, groups.group(Cindral::enKestCAMGroups::Raster), path, path);
        plane.set("XSize", kImageSize);
        plane.set("YSize", kImageSize);
    } catch (...) {
        // A failure while placing the picture ends in this line; the caller is not told.
        Host::Console::message("Can't read source Image " + path + "\n");
    }
}

// Turns the outlines of the current job into a drawing file; without a document it does nothing.
// Only Drawing::Error is caught here, so other exceptions reach the caller.
void CCindralTeighaParser::exportDWG(const std::string& path, Drawing::Version version) const
{
    if (!m_document.exists())
        return;
    const JobTexts job = ManagerToolMakeQVJCommands::instance().makeJob(m_document, JobForm::Outlines);
    try {
        // The text is known only at run time; tr() gives it back unchanged where there is no
        // translation.
        exportJobDrawing(job.plot, path, version,
                         [](const std::string& text) { Host::showWarning(tr("Warning"), tr(text.c_str())); });
    } catch (const Drawing::Error& error) {
        Host::Console::message(std::string("Error saving DXF file: ") + error.what());
    }
}

} // namespace CindralGui
