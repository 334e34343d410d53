// What the import and export commands do.
// They ask the questions and pick the files; the importers do the rest.
#include "Gui/Workbench/FileCommands.h"

#include "App/Preferences.h"
#include "Drawing/Version.h"
#include "Gui/DrawingImport/CindralTeighaParser.h"
#include "Gui/Panels/KestTabs.h"
#include "Gui/Panels/ProjectSaveAs.h"
#include "Gui/StepImport/StepImport.h"
#include "Host/Application.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Support/Strings.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

namespace CindralGui {
namespace {

QString tr(const char* text)
{
    return QObject::tr(text);
}

/// One importer serves both commands, and keeps its settings from run to run.
CCindralTeighaParser& importerFor(const Host::Document& document)
{
    // Made on the first call and never deleted, so the settings last as long as the program. The
    // constructor's arguments count on that first call only; later calls just reuse the object.
    static auto* const importer = new CCindralTeighaParser(document, Host::mainWindow());
    // Needed on every call, because the constructor saw only the first document. Without it a
    // second import or an export would still be tied to that one. The document may be null, which
    // importFile passes for a drawing that is to stand alone.
    importer->setActiveDocument(document);
    return *importer;
}

// None means that the user backed out, and importFile then stops before it closes or opens
// anything.
enum class Target { None, OpenDocument, NewDocument };

// The answer is read from the button that was clicked, not from the result of exec(), since two of
// the three buttons are custom ones. Whatever is neither of those two counts as None.
Target askWhereToImport(const Host::Document& open)
{
    const QString name = shownName(open);
    QMessageBox box(QMessageBox::Question, tr("Import File"),
                    tr("Do you want to add this file to current open document?"), QMessageBox::Cancel,
                    Host::mainWindow());
    QPushButton* add = box.addButton(tr("Add to %1").arg(name), QMessageBox::YesRole);
    add->setToolTip(tr("Add this file as a separate part to %1.").arg(name));
    QPushButton* alone = box.addButton(tr("Close %1 and Import Alone").arg(name), QMessageBox::NoRole);
    // One arg() call fills every %1 in the text, so the name appears in both places.
    alone->setToolTip(tr("Close %1 and open this file as a new document. If %1 has changes that are not "
                         "saved, you are asked first whether to save them.")
                          .arg(name));
    box.setDefaultButton(add);
    // Escape, or closing the box by its frame, counts as Cancel and so ends in None.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == add)
        return Target::OpenDocument;
    return box.clickedButton() == alone ? Target::NewDocument : Target::None;
}

/// False, with the document still open, if the user cancels or it could not be saved. A document without
/// unsaved changes closes without a question.
bool closeAfterAsking(const Host::Document& document)
{
    if (document.isModified()) {
        switch (askAboutUnsavedChanges(document, tr("Import into a new file"))) {
        case UnsavedChanges::Save:
            // When saving does not succeed the function leaves before close(), so the unsaved
            // changes stay in the open document.
            if (!saveProject(document, /*jobMayBeDropped=*/true))
                return false;
            break;
        case UnsavedChanges::Discard: break;
        case UnsavedChanges::Cancel: return false;
        }
    }
    // Reached only when there was nothing to save, the save succeeded or the user chose to
    // discard.
    document.close();
    return true;
}

/// Into the document, or on its own when that is null.
void importProject(const std::string& path, const Host::Document& document)
{
    try {
        // With no document to add to, the host opens the project by itself. The count below is
        // skipped, as there is no earlier content to compare with.
        if (!document) {
            Host::openWith("Kest", path);
            return;
        }
        // The number of objects before and after shows whether the insertion brought anything: 12
        // before and 12 after gives the warning, 12 and 15 does not.
        const std::size_t before = document.objects().size();
        Host::insertWith("Kest", path, document);
        if (document.objects().size() == before)
            Host::showWarning(tr("Warning"),
                              tr("The project holds nothing to cut, engrave or raster, so nothing "
                                 "was added."));
    } catch (const Host::Error& error) {
        Host::showWarning(tr("Warning"), error.what());
    }
}

void importModel(const std::string& path, const Host::Document& document, bool add)
{
    // Only the host's own errors become a warning here; any other exception passes on to the
    // caller.
    try {
        importStep(path, document, add);
    } catch (const Host::Error& error) {
        Host::showWarning(tr("Warning"), error.what());
    }
}

// The filter text is both what the file dialog offers and the key by which exportFile finds the
// version again.
struct ExportFormat {
    const char* filter;
    Drawing::Version version;
};

// The dialog's list is built in this order, so a position in that list is also an index into this
// table. A changed text no longer matches a stored last choice.
constexpr ExportFormat kExportFormats[] = {
    {"AutoCAD 2000/R15 Compatible (*.dxf)", Drawing::Version::R15},
    {"AutoCAD 2004/R18 Compatible (*.dxf)", Drawing::Version::R18},
    {"AutoCAD 2007/R21 Compatible (*.dxf)", Drawing::Version::R21},
    {"AutoCAD 2010/R24 Compatible (*.dxf)", Drawing::Version::R24},
    {"AutoCAD 2013/R27 Compatible (*.dxf)", Drawing::Version::R27},
    {"AutoCAD 2018/R32 Compatible (*.dxf)", Drawing::Version::R32},
};

} // namespace

void importFile()
{
    const Host::Document open = Host::Document::active();
    // With no document open there is nothing to ask, and the test for `open` in the next condition
    // skips the closing as well.
    const Target target = open ? askWhereToImport(open) : Target::NewDocument;
    if (target == Target::None || (open && target == Target::NewDocument && !closeAfterAsking(open)))
        return;

    const std::string path =
        Host::askOpenFileName(tr("Import File"),
                              tr("All Formats (*.dxf *.dwg *.kest *.step *.stp);;Drawings (*.dxf *.dwg);;"
                                 "Cindral (*.kest);;CAD (*.step *.stp)"))
            .toStdString();
    // A cancelled dialog gives an empty path. Leaving here keeps the panel from being prepared for
    // parts that never come.
    if (path.empty())
        return;

    // Never the active document when a new one was asked for: after closing one, that is another job.
    const bool add = target == Target::OpenDocument;
    const Host::Document document = add ? open : Host::Document();
    if (add)
        KestTabs::instance().prepareForNewParts();
    // The ending alone picks the importer, in upper or lower case: "PLATE.STP" goes to
    // importModel. Every other ending, not just .dxf and .dwg, falls through to the drawing
    // importer.
    if (Support::endsWithNoCase(path, ".kest"))
        importProject(path, document);
    else if (Support::endsWithNoCase(path, ".step") || Support::endsWithNoCase(path, ".stp"))
        importModel(path, document, add);
    else
        importerFor(document).Start(path, add);
}

void exportFile()
{
    constexpr const char* kLastFilter = "LastExportDwgFilter";
    QStringList filters;
    for (const ExportFormat& format : kExportFormats)
        filters << format.filter;
    // The stored filter goes in as the preselected one, and the dialog writes the user's choice
    // back through the pointer.
    QString chosen = QString::fromStdString(Cindral::Preferences::kWorkbench.getString(kLastFilter));
    const QString path = Host::askSaveFileName(tr("Export file"), filters.join(";;"), {}, &chosen);
    if (path.isEmpty())
        return;

    // Stored once a path is given but before the export, so the choice is remembered even if the
    // export fails.
    Cindral::Preferences::kWorkbench.setString(kLastFilter, chosen.toStdString());
    // The second filter gives index 1 and so R18. A text that is not in the list gives -1, and the
    // version falls back to R24.
    const int index = filters.indexOf(chosen);
    try {
        importerFor(Host::Document::active())
            .exportDWG(path.toStdString(),
                       index >= 0 ? kExportFormats[index].version : Drawing::Version::R24);
    } catch (const std::exception& error) {
        Host::showWarning(tr("Warning"), tr("Error saving DXF file: ") + error.what());
    }
}

} // namespace CindralGui
