// The drawing importer: takes a DXF or DWG file through its settings dialog into the groups of a document.
// It is never shown itself. It keeps the settings between runs; all else lives and dies with one ImportRun.
#pragma once

#include "Drawing/Version.h"
#include "Host/Document.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>

namespace Drawing {
struct Model;
}

namespace CindralGui {

class ImportProgress;
class ImportRun;
class ImportSettingsDialog;
enum class DrawingUnit;

class CCindralTeighaParser : public QWidget {
    Q_OBJECT

public:
    explicit CCindralTeighaParser(Host::Document document = {}, QWidget* parent = nullptr);
    ~CCindralTeighaParser() override;

    /// The target of the next run. Without one, or when it has been closed, the run makes a new document.
    void setActiveDocument(const Host::Document& document) { m_document = document; }

    /// Reads the drawing, shows the settings dialog and returns; the run follows when the user presses Ok.
    /// The importer must live that long. Pictures are refused with a message, and other endings are ignored.
    void Start(const std::string& path, bool addToCurrent);
    /// Imports with the stored settings and returns when the run is over. Problems are still shown in boxes.
    /// The name labels the document.
    void StartHeadless(const std::string& path, const std::string& documentName);

    /// Makes Start() leave out the dialog, and with it the run.
    void setHeadless(bool headless) { m_headless = headless; }
    /// Overrules the drawing's unit in a run without the dialog: "IN" for inches, any other text for
    /// millimetres.
    void setUnits(const std::string& units) { m_units = units; }
    /// How a run without the dialog places the drawing; as drawn unless this is called.
    void setPlacement(bool moveToOrigin, bool autoPlace)
    {
        m_moveToOrigin = moveToOrigin;
        m_autoPlace = autoPlace;
    }

    /// Puts a picture into the part's Raster group, four inches square and centred on the origin.
    void importImage(const std::string& path, bool addToCurrent);

    /// Saves the target document's job as a DXF drawing: flat, and without kerf, tabs or lead-ins. Does
    /// nothing without a document. A file that cannot be written is reported on the console; a job that
    /// cannot be written throws, with a text for the user.
    void exportDWG(const std::string& path, Drawing::Version version) const;

private:
    void showSettings(DrawingUnit preset);
    void acceptSettings();
    void cancelImport();
    void setDXFUnits() const;

    bool readDrawing();
    void runImport(const std::string& name);
    bool Parse(const std::string& name);
    bool importDrawing(const std::string& name, ImportProgress& progress);

    Host::Document m_document;
    std::string m_fileName;
    /// From Start() until the run has converted it.
    std::unique_ptr<Drawing::Model> m_drawing;
    QPointer<ImportSettingsDialog> m_settingsDialog;
    std::string m_units;
    DrawingUnit m_unit;
    /// The next part number, when adding.
    int m_orderNumber = 1;
    bool m_addToCurrent = false;
    bool m_moveToOrigin = false;
    bool m_autoPlace = false;
    bool m_headless = false;
};

} // namespace CindralGui
