// Takes a STEP file into a document.
// The document is not touched until a solid has been accepted and unfolded.
#include "Gui/StepImport/StepImport.h"

#include "Geometry/Shapes.h"
#include "Gui/DocData/DocData.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/DocData/ToolPathPanels.h"
#include "Gui/DrawingImport/ImportPreferences.h"
#include "Gui/DrawingImport/ImportProgress.h"
#include "Gui/DrawingImport/ImportSteps.h"
#include "Gui/MaterialDatabase/MaterialDatabase.h"
#include "Gui/StepImport/FlatPattern.h"
#include "Gui/StepImport/ImportStepAskDialog.h"
#include "Gui/StepImport/ImportedStock.h"
#include "Gui/StepImport/StepFile.h"
#include "Host/Console.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "Support/ScopeGuard.h"

#include <QtWidgets/QMainWindow>

namespace CindralGui {
namespace {

// Looks texts up in the dialog's translation context, so they must be listed there to be
// translated.
QString tr(const char* text)
{
    return ImportStepAskDialog::tr(text);
}

void warn(const QString& text)
{
    Host::showWarning(tr("Warning"), text);
}

void warnOf(FlatPattern::Doubt doubt)
{
    using Doubt = FlatPattern::Doubt;
    const auto askToCheck = [](const char* why) {
        warn(tr(why) + tr("\nPlease check the part before cutting."));
    };
    // There is no default, so a compiler can point out a new doubt that has no text here.
    switch (doubt) {
    case Doubt::None: return;
    case Doubt::DamagedSolid: return askToCheck("The model is damaged: its faces do not meet.");
    case Doubt::OtherSection: return askToCheck("The model is not a tube of the chosen size.");
    case Doubt::OpenOutline: return askToCheck("The outline of the unwrapped tube is not closed.");
    case Doubt::EdgeOnSeam:
        return warn(tr("An edge of the part lies along the seam, where it may not be cut.\nPlease import the "
                       "part again and use \"Rotate to Seam Position\"."));
    case Doubt::Recess: return askToCheck("The model has a pocket or a mark that will be cut right through.");
    case Doubt::Undersize:
        return askToCheck("The cut follows the inner edge of a chamfer or a step, so the part will be "
                          "smaller than the model.");
    }
}

/// One import, from its first solid to its last.
class StepImporter {
public:
    // m_ownsDocument asks the member, because the argument has been moved from by then. That works
    // only while m_document is declared, and so initialised, before it.
    StepImporter(const std::string& path, StepFile file, Host::Document document, bool addToCurrent)
        : m_path(path),
          m_file(std::move(file)),
          m_document(std::move(document)),
          m_ownsDocument(!m_document.exists()),
          m_adding(addToCurrent)
    {}

    void run()
    {
        const auto hasSolids = [](const TopoDS_Shape& shape) { return !solidsOf(shape).empty(); };
        // A file of bare surfaces ends here, before any dialog and with the document as it was.
        if (std::none_of(m_file.shapes.begin(), m_file.shapes.end(), hasSolids)) {
            warn(tr("No solids found in file."));
            return;
        }
        if (!m_file.complete)
            warn(tr("Some of the file's geometry could not be read, so holes or whole parts may be "
                    "missing.\nPlease check the parts before cutting."));
        m_catalog = getTubeCatalog();
        bool cancelled = false;
        for (std::size_t i = 0; i < m_file.shapes.size() && !cancelled; ++i) {
            Host::Console::log("STEP:   Transferring Shape " + std::to_string(i + 1) + "\n");
            cancelled = !importShape(m_file.shapes[i]);
        }

        // Only a document that this import made is closed. Without a part it always goes. After a
        // cancel m_adding decides: cancelling at the second solid of a shape whose first was
        // imported keeps the document, but cancelling at the first solid of the next shape closes
        // it with the parts so far, if m_adding is still false.
        if (m_ownsDocument && m_document.exists() && (m_parts == 0 || (cancelled && !m_adding)))
            m_document.close();
        else if (m_parts > 0)
            showResult();
    }

private:
    // Skipped goes on to the next solid, Cancelled ends the whole import.
    enum class Outcome { Imported, Skipped, Cancelled };

    /// False when the user has cancelled.
    bool importShape(const TopoDS_Shape& shape)
    {
        const int partsBefore = m_parts;
        for (const TopoDS_Shape& solid : solidsOf(shape)) {
            m_adding = m_adding || m_parts > partsBefore;
            const Outcome outcome = importOrReport(solid);
            if (outcome == Outcome::Cancelled)
                return false;
            m_parts += outcome == Outcome::Imported ? 1 : 0;
        }
        // Leftovers come in only with a shape that gave a part; before the first part there may be
        // no document to hold them.
        if (m_parts > partsBefore)
            for (const TopoDS_Shape& leftover : leftoversOf(shape))
                m_document.addObject(Host::Type::kFeature, Support::fileStem(m_path)).setShape(leftover);
        return true;
    }

    /// Whether the next part joins others, and so needs groups and a place of its own.
    bool joinsOthers() const { return m_adding || m_parts > 0; }

    // Any exception becomes Skipped, so one bad solid does not stop those after it. The error text
    // is fetched inside the handler, while the exception is still current.
    Outcome importOrReport(const TopoDS_Shape& solid)
    {
        try {
            return importSolid(solid);
        } catch (...) {
            const std::string reason = Host::currentErrorText();
            Host::Console::message("STEP: " + reason + "\n");
            warn(tr("A solid of the file could not be imported.\n") + QString::fromStdString(reason));
            return Outcome::Skipped;
        }
    }

    Outcome importSolid(const TopoDS_Shape& solid)
    {
        ImportStepAskDialog dialog(Host::mainWindow());
        // A part that joins others must not land on top of them, so placing is switched on
        // whatever the dialog starts with.
        dialog.autoPlace = dialog.autoPlace || joinsOthers();
        {
            const Host::WaitCursor waiting;
            dialog.setPart(solid, m_catalog);
        }
        // Any answer other than import or skip counts as a cancel.
        if (const int answer = dialog.exec(); answer != ImportStepAskDialog::kImport)
            return answer == ImportStepAskDialog::kSkip ? Outcome::Skipped : Outcome::Cancelled;

        QVJShapeType type = dialog.shapeType();
        FlatPattern pattern;
        {
            const Host::WaitCursor waiting;
            // The solid is unfolded in the accepted pose, not as it lies in the file.
            pattern = unfoldSolid(Geometry::moved(solid, type.placement), type);
        }
        // importOrReport shows this text and skips the solid. This solid has not touched the
        // document yet.
        if (pattern.curves.empty())
            throw std::runtime_error("It has no edges on the surface of the chosen stock.");

        ImportSettings settings = storedImportSettings();
        settings.fileName = m_path;
        settings.warnSmallEntity = false;
        settings.moveToOrigin = dialog.moveToOrigin;
        settings.autoPlace = dialog.autoPlace;
        settings.addToCurrent = joinsOthers();
        if (!addPart(solid, type, pattern, settings))
            return Outcome::Cancelled;

        // Fetched only now, since for a new import addPart may just have created the document.
        DocData& data = ManagerToolPaths::instance().getDocData(m_document);
        // Worked out before the lines below overwrite the data. The first part of a new document
        // has addToCurrent false and gives no warning; the second finds the source type STEP left
        // by the first, and its stock is compared.
        const bool hadStock = settings.addToCurrent && (data.sourceType == "STEP" || data.makeJob);
        if (hadStock && changesStock(type, data))
            warn(tr(
                "This part needs another stock or seam position than the parts before it, and the whole job "
                "is now set for this part.\nPlease check the other parts before cutting."));
        setStockKind(data, type.isTube()); // with the border of that kind
        storeStock(type, data);
        data.setUnits(dialog.showsInches() ? "IN" : "MM");
        data.sourceType = "STEP";
        data.setMakeJob(false); // the stock that was accepted is no longer the job's
        warnOf(pattern.doubt);
        return Outcome::Imported;
    }

    /// All of the part or nothing: false when the user has cancelled.
    bool addPart(const TopoDS_Shape& solid, const QVJShapeType& type, const FlatPattern& pattern,
                 const ImportSettings& settings)
    {
        const std::string baseName = Support::fileStem(m_path);
        if (!m_document.exists())
            m_document = createImportDocument(baseName);
        // Made after the document, so it can take back a part but not the new document itself;
        // run() closes that if no part gets in.
        ImportUndo undo(m_document);

        ImportProgress progress(Host::mainWindow());
        progress.setCancelText(tr("Cancel"));
        ImportRun run(settings, progress);
        // The order matters: the contours are filed before they are arranged, and the model below
        // is placed with the run's offset as it stands after arranging, so that it goes with its
        // contours.
        filePattern(pattern, run);
        PartGroups groups = PartGroups::CreateGroups(m_document, m_file.productName, settings.addToCurrent);
        arrangeContours(run, groups);

        const Host::Object models = groups.group("StepModel");
        const Host::Object model = m_document.addObject(
            Host::Type::kFeature, "StepModel" + (m_file.productName.empty() ? baseName : m_file.productName));
        model.view().setVisible(false);
        model.setShape(Geometry::moved(solid, modelPlacement(type, run.offset)));
        models.addMember(model);

        calculateShapes(run, groups);
        // Asked after the last step, so a cancel during any step above is still noticed before
        // keep() makes the part final.
        if (progress.isCancelled())
            return false;
        undo.keep();
        return true;
    }

    void showResult() const
    {
        ManagerToolPaths& manager = ManagerToolPaths::instance();
        {
            // The flag is down only while the view is activated; the block ends here so that it
            // has its old value again before showImport.
            const Support::ScopedValue reading(manager.getDocData(m_document).ready, false);
            manager.panels().activateDocumentView();
        }
        showImport(m_document, m_adding || m_parts > 1);
    }

    std::string m_path;
    StepFile m_file;
    TubeCatalog m_catalog;
    Host::Document m_document;
    // True when no existing document was handed in; run() closes no other.
    bool m_ownsDocument;
    /// Asked for, or since a shape has gone on to a further solid. From then on a cancel keeps the document.
    bool m_adding;
    // Counts over all shapes of the file, without skipped solids.
    int m_parts = 0;
};

} // namespace

// The file is read before the importer is made, so a read error passes to the caller with the
// document untouched.
void importStep(const std::string& path, const Host::Document& document, bool addToCurrent)
{
    StepFile file;
    {
        const Host::WaitCursor waiting;
        file = readStepFile(path);
    }
    StepImporter(path, std::move(file), document, addToCurrent).run();
}

} // namespace CindralGui
