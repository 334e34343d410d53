// Every drawing of the sample folder goes the whole road, Import, Accept and Make, as an operator would take
// it. The saved jobs are then judged from outside by cut_as_drawn.py, with readers of its own: each contour
// that the lines enclose must be cut once, on its kerf line, holes before their outlines; every cut must
// belong to one; what else is drawn must be engraved as drawn; or the user must have been told where not.
#include "App/Preferences.h"
#include "Gui/DrawingImport/CindralTeighaParser.h"
#include "Gui/DrawingImport/SettingsDialog.h"
#include "Host/MainWindow.h"
#include "Support/Environment.h"
#include "Support/Files.h"
#include "Support/Strings.h"
#include "tests/Harness/HostTest.h"
#include "tests/Harness/Materials.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace CindralGui {
namespace {

using namespace Testing;

/// Mild Steel 3 mm of the starter catalogue: 0.008 in.
constexpr double kKerfMm = 0.2032;
/// The road takes some two minutes for all samples on 15 cores; far beyond this, something hangs or has grown
/// quadratic.
constexpr qint64 kTimeBudgetMs = 900'000;

/// Drawings that the judge does not find cut as drawn, and whose user is not told where, with the judge's
/// first reason and, above each, why the cut is left so. Each must still fail in that way: once that changes,
/// its entry must go.
const std::map<std::string, std::string> kKnownFaults{
    // Closed contours that cross one another more often than the warning of crossings names: it lists eight
    // places, and names each pair at one of its crossings. The judge takes the material that they enclose
    // together, the import cuts each on its own, through the other.
    {"dxf/gdal/ocs2wcs1.dxf", "106.86 x 101.60 mm: cut into the part"},
    {"dxf/gdal/ocs2wcs2.dxf", "14.91 mm long, is not engraved"},
    {"dxf/skymakerolof-dxf/issue39.dxf", "48.92 mm long, belongs to no drawn contour"},
    // Two rectangles, a circle and an ellipse crossing one another, named in four pairs: two stretches inside
    // them belong to no entity that passes a named place.
    {"dxf/skymakerolof-dxf/blocks1.dxf", "6.86 mm long, is not engraved"},
    // A circle that touches the square round it at four points: the drawing does not tell a hole from four
    // corners; the import cuts it as a part and tells only by its label.
    {"dxf/skymakerolof-dxf/squareandcircle.dxf", "30.78 mm long, belongs to no drawn contour"},
    // Lines that cross one another, not at their ends, enclose faces that the import does not see: an open
    // polyline crossing itself round a triangle, a star of five lines, coastlines that cross themselves in
    // lobes of a few hundredths of a square millimetre.
    {"dxf/ezdxf/POLI-ALL210_12.DXF", "180.10 x 97.00 mm is not cut"},
    {"dxf/gdal/insert_only.dxf", "50.76 x 39.32 mm is not cut"},
    {"dxf/gdal/insert_only_col_count_zero.dxf", "50.76 x 39.32 mm is not cut"},
    {"dxf/ezdxf/4_world.dxf", "0.21 x 0.21 mm is not cut"},
    // A leader that crosses the fillet of the outline twice encloses a sliver outside it, which the judge
    // takes for material: it expects the 1.96 mm of fillet within to be engraved, and the import cuts them.
    {"dxf/ezdxf/AC1003_LINE_Example.dxf", "1.96 mm long, is not engraved"},
    // Survey lines: the import closes a loop of 8.8 x 6.6 mm and cuts it, where the judge finds no face of
    // that size.
    {"dxf/ezdxf/Leica_Disto_S910.dxf", "no cut has the size of the largest kerf lines"},
    // An elliptical arc 15 m long engraved in chords 40 mm long, which run 0.05 mm inside it.
    {"dxf/skymakerolof-dxf/elliptical-arc14.dxf", "follows no drawn line"},
    // Damaged in ways that ezdxf, even recovering, does not read: these are not judged. (The two of blocks
    // with
    // no names make no job, and say that they hold nothing to cut.)
    {"dxf/gdal/lwpolyline_smooth.dxf", "unread"},
};

std::vector<std::filesystem::path> drawingsIn(const std::string& folder)
{
    std::vector<std::filesystem::path> drawings;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string ending = Support::toLower(entry.path().extension().string());
        if (entry.is_regular_file() && (ending == ".dxf" || ending == ".dwg"))
            drawings.push_back(entry.path());
    }
    std::sort(drawings.begin(), drawings.end());
    return drawings;
}

/// What a user read: the text of each message box, and the report view.
class Messages {
public:
    void answer(QDialog& dialog)
    {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (qobject_cast<ImportSettingsDialog*>(&dialog) != nullptr) {
            // As they stand: the drawing's own unit, moved to the origin.
            m_settingsAnswered = true;
            click(findButton("Ok", &dialog));
            return;
        }
        if (box == nullptr) {
            m_text += "dialog " + dialog.windowTitle().toStdString() + "\n";
            dialog.reject();
            return;
        }
        m_text += "box " +
                  (box->windowTitle() + ": " + box->text() + ' ' + box->informativeText()).toStdString() +
                  "\n";
        // Notices are acknowledged, and questions get the cautious answer.
        QAbstractButton* button = box->escapeButton();
        if (button == nullptr && !box->buttons().isEmpty())
            button = box->buttons().back();
        button != nullptr ? button->click() : box->reject();
    }
    void note(const std::string& text) { m_text += text + "\n"; }
    bool settingsAnswered() { return std::exchange(m_settingsAnswered, false); }
    std::string take() { return std::exchange(m_text, {}) + "console " + takeConsoleText() + "\n"; }

private:
    std::string m_text;
    bool m_settingsAnswered = false;
};

class CutAsDrawnTest : public HostTest {
protected:
    /// Import, Accept, Make. Returns the job text, or nothing when no job was made.
    std::string makeJob(const std::filesystem::path& drawing, const std::string& project, Messages& messages)
    {
        try {
            // As the Import command does it: one importer for all, into a new document each time.
            importer.setActiveDocument({});
            importer.Start(drawing.string(), false);
            // A drawing that cannot be read gets no settings dialog, only a message.
            waitUntil([&messages] { return messages.settingsAnswered(); }, 3000);
            const Host::Document document = Host::Document::active();
            if (!document.exists()) {
                messages.note("no document");
                return {};
            }
            chooseStock();
            if (!pressAccept()) {
                messages.note("not accepted");
                return {};
            }
            document.saveAs(project);
            return archiveEntry(project, document.name() + ".qvj");
        } catch (const std::exception& error) {
            messages.note(std::string("error ") + error.what());
            return {};
        }
    }

    /// Takes each drawing of the folder through the road and has the judge look at the jobs. Returns the
    /// drawings that are not cut as drawn, named below the folder, with the judge's reason.
    std::map<std::string, std::string> judgeDrawingsIn(const std::string& drawings)
    {
        installStarterDatabase(temp);
        // A bed of ten metres each way, so that the bounds stop only drawings that no machine could cut.
        const Host::Parameters& machine = Cindral::Preferences::kMachine;
        for (const char* size : {"BedSizeX", "BedSizeY"})
            machine.setFloat(size, 400.0);
        machine.setFloat("MinThickness", 0.001);
        machine.setFloat("MaxThickness", 0.5);
        Messages messages;
        answerOtherDialogs([&messages](QDialog& dialog) { messages.answer(dialog); });

        // One line for each drawing: the drawing, its job and what the user was told. CINDRAL_KEEP_JOBS names
        // a folder that keeps them, a folder for each folder of drawings, for judging again without the road.
        const std::string folder = Support::environment("CINDRAL_KEEP_JOBS").value_or(temp.path()) + '/' +
                                   std::filesystem::path(drawings).filename().string();
        std::filesystem::create_directories(folder);
        const auto keep = [&folder](const std::string& name, std::string_view bytes) {
            Support::writeFile(folder + '/' + name, bytes);
            return folder + '/' + name;
        };
        std::string manifest;
        QElapsedTimer clock;
        clock.start();
        int number = 0;
        for (const std::filesystem::path& drawing : drawingsIn(drawings)) {
            if (clock.elapsed() > kTimeBudgetMs) {
                ADD_FAILURE() << "Out of time at " << drawing;
                return {};
            }
            const std::string stem = std::to_string(++number);
            const std::string job = makeJob(drawing, folder + '/' + stem + ".kest", messages);
            for (const Host::Document& document : Host::Document::all())
                document.close();
            settle();
            const std::string jobFile = job.empty() ? "-" : keep(stem + ".qvj", job);
            manifest +=
                drawing.string() + '\t' + jobFile + '\t' + keep(stem + ".txt", messages.take()) + '\n';
        }
        keep("manifest", manifest);
        const ProgramResult verdict = runPython(
            {sourcePath("tests/Gui/Workbench/host/cut_as_drawn.py"), std::to_string(kKerfMm)}, manifest);
        EXPECT_EQ(verdict.exitCode, 0) << verdict.output << verdict.errors;
        std::printf("%s", verdict.output.c_str());

        std::map<std::string, std::string> faults;
        std::istringstream lines(verdict.output);
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string_view> fields = Support::split(line, '\t');
            // A drawing that the judge cannot read is not judged, and must be known for it.
            if (fields.size() == 3 && (fields[1] == "fault" || fields[1] == "unread"))
                faults[std::filesystem::relative(std::string(fields[0]), drawings).string()] =
                    std::string(fields[1]) + ": " + std::string(fields[2]);
        }
        return faults;
    }

    CCindralTeighaParser importer{Host::Document(), Host::mainWindow()};
};

/// Each fault must be a known one, and each known one must still be there.
void expectOnlyKnownFaults(const std::map<std::string, std::string>& faults,
                           const std::map<std::string, std::string>& known)
{
    for (const auto& [drawing, reason] : faults) {
        const auto entry = known.find(drawing);
        if (entry == known.end())
            ADD_FAILURE() << drawing << " is not cut as drawn, and nobody was told: " << reason;
        else
            EXPECT_NE(reason.find(entry->second), std::string::npos)
                << drawing << " fails otherwise than known: " << reason;
    }
    for (const auto& [drawing, reason] : known)
        EXPECT_TRUE(faults.count(drawing))
            << drawing << " is cut as drawn now: remove it from the known faults";
}

TEST_F(CutAsDrawnTest, OtherPeoplesDrawingsAreCutAsDrawnOrTheUserIsToldWhy)
{
    if (samplesDir().empty())
        GTEST_SKIP() << "no sample drawings";
    expectOnlyKnownFaults(judgeDrawingsIn(samplesDir()), kKnownFaults);
}

TEST_F(CutAsDrawnTest, SharpCornersAndNestedContoursAreCutAsDrawn)
{
    const std::string folder = temp.path("drawn");
    const ProgramResult drawn = runPython({sourcePath("tests/Gui/Workbench/host/draw_shapes.py"), folder});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.errors;
    // Before its mend, the sharp tip of the wedge with an arc was mitred far past its corner.
    expectOnlyKnownFaults(judgeDrawingsIn(folder), {});
}

} // namespace
} // namespace CindralGui
