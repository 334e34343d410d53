// Whole drawings: twins must give the same contours, and other people's files what ezdxf finds in them.
// These aim at the worst fault there is, a wrong part with no error.
#include "Drawing/Reader.h"
#include "Support/Numbers.h"
#include "tests/Gui/DrawingImport/ImportedContours.h"
#include "tests/Harness/Files.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace Testing {
namespace {

std::set<std::filesystem::path> filesIn(const std::string& folder)
{
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(entry.path());
    return files;
}

/// Programs interpolate fit points in different ways.
Drawing::Model withoutFitPointSplines(Drawing::Model model)
{
    const auto isFitted = [](const Drawing::Entity& entity) {
        const auto* spline = std::get_if<Drawing::Spline>(&entity.shape);
        return spline && spline->fromFitPoints;
    };
    model.entities.erase(std::remove_if(model.entities.begin(), model.entities.end(), isFitted),
                         model.entities.end());
    return model;
}

std::multiset<std::string> textsIn(const Drawing::Model& model)
{
    std::multiset<std::string> texts;
    for (const Drawing::Entity& entity : model.entities)
        if (const auto* text = std::get_if<Drawing::Text>(&entity.shape))
            texts.insert(text->text + (entity.hidden ? " (hidden)" : ""));
    return texts;
}

std::string asText(const ImportedContours& contours)
{
    std::string text;
    for (const ImportedContour& contour : contours) {
        for (const Geometry::Vector3d& point : contour.points)
            text += Support::formatFixed(point.x, 5) + " " + Support::formatFixed(point.y, 5) + " ";
        text += "\n";
    }
    return text;
}

TEST(WholeDrawings, TwinsGiveTheSameContours)
{
    const TempDir folder;
    const ProgramResult drawn =
        runPython({sourcePath("tests/Gui/DrawingImport/make_twins.py"), folder.path()});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.errors;

    const ImportedContours plain = importContours(Drawing::readFile(folder.path("plain.dxf")));
    ASSERT_EQ(plain.size(), 6U);
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(), [](const auto& contour) { return contour.closed; }),
              4);
    // Splines kept as curves must lie where their chords do, turned, mirrored and scaled by their blocks.
    for (const auto& twin : filesIn(folder.path()))
        for (const bool convertSplines : {true, false})
            EXPECT_TRUE(sameShapes(plain, importContours(Drawing::readFile(twin), 0.2, convertSplines), 0.02))
                << twin.filename() << (convertSplines ? "" : " with splines kept");
}

TEST(WholeDrawings, DwgSamplesGiveTheContoursOfTheirDxf)
{
    if (samplesDir().empty())
        GTEST_SKIP() << "no sample drawings";
    for (const char* version : {"2004", "2018"}) {
        const std::string stem = samplesDir() + "/dwg/example_" + version;
        Drawing::Model dwg = Drawing::readFile(stem + ".dwg");
        Drawing::Model dxf = Drawing::readFile(stem + ".dxf");
        EXPECT_EQ(dwg.units, dxf.units) << version;
        ASSERT_EQ(dwg.entities.size(), dxf.entities.size()) << version;
        EXPECT_EQ(textsIn(dwg), textsIn(dxf)) << version;
        // The DXF twin gives control points where the DWG holds fit points only.
        for (Drawing::Model* model : {&dwg, &dxf})
            for (Drawing::Entity& entity : model->entities)
                entity.fullyTransparent |= std::holds_alternative<Drawing::Spline>(entity.shape);
        const ImportedContours expected = importContours(dxf);
        EXPECT_GT(expected.size(), 10U) << version;
        EXPECT_TRUE(sameShapes(expected, importContours(dwg))) << version;
    }
}

TEST(WholeDrawings, DxfSamplesLieOnWhatEzdxfFinds)
{
    if (samplesDir().empty())
        GTEST_SKIP() << "no sample drawings";
    // So narrow that closing a gap cannot move a curve by as much as the comparison allows.
    constexpr double kJoinTolerance = 0.002;
    const TempDir folder;
    std::vector<std::string> arguments{sourcePath("tests/Gui/DrawingImport/compare_with_ezdxf.py")};
    std::set<std::string> refused;
    for (const auto& file : filesIn(samplesDir() + "/dxf")) {
        SCOPED_TRACE(file);
        try {
            const Drawing::Model model = withoutFitPointSplines(Drawing::readFile(file));
            const std::string curves = asText(importContours(model, kJoinTolerance));
            arguments.insert(arguments.end(), {file, folder.write(std::to_string(arguments.size()), curves)});
        } catch (const Drawing::Error&) {
            refused.insert(file.stem());
        }
    }
    EXPECT_EQ(refused, (std::set<std::string>{"clusterfuzz-testcase-minimized-dxf_fuzzer-5400376672124928",
                                              "clusterfuzz-testcase-minimized-shape_fuzzer-6126814756995072",
                                              "insert-recursive-pair", "insert-too-many-errors"}));
    // ezdxf reads 112 of them, in part by recovering; of those we refuse only the block that holds itself.
    // Any other drawing that either side stops reading must not slip out of the comparison unseen.
    const ProgramResult verdict = runPython(arguments);
    EXPECT_EQ(Support::parseInt(verdict.output).value_or(0), 111) << verdict.output << verdict.errors;
}

} // namespace
} // namespace Testing
