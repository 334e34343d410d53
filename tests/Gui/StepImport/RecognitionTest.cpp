// Reading STEP files, and telling the stock of their solids however they lie.
// The sizes are those that the solids were built with.
#include "Geometry/Units.h"
#include "Gui/StepImport/FlatPattern.h"
#include "Gui/StepImport/SolidAnalysis.h"
#include "Gui/StepImport/StepFile.h"
#include "Host/Error.h"
#include "Support/Files.h"
#include "tests/Gui/StepImport/Solids.h"
#include "tests/Harness/Files.h"

#include <gmock/gmock.h>

#include <regex>

namespace CindralGui {
namespace {

using namespace Testing;
using Cindral::enKestCAMGroups;

// The width goes into diameter for a round entry and into width for the others, so entry(kSquare,
// 40) has a width of 40 and a height left at 0: a square is listed by one side alone.
MaterialProperty entry(int shape, double width, double height = 0.0)
{
    MaterialProperty property;
    property.shapeCode = shape;
    (shape == MaterialProperty::kRound ? property.diameter : property.width) = width;
    property.height = height;
    return property;
}

// The sizes are chosen against the solids below. 50.03 must still match a round tube of 50, and
// the rectangles are listed once with the short side first and once with the long side first, so
// neither order may matter. The square of 50 is there to tempt the bracket, the channel and the
// square bar, whose extents it has.
const TubeCatalog kCatalog{entry(MaterialProperty::kRound, 50.03), entry(MaterialProperty::kSquare, 40),
                           entry(MaterialProperty::kSquare, 50), entry(MaterialProperty::kRectangle, 20, 40),
                           entry(MaterialProperty::kRectangle, 60, 40)};

// Sums the straight steps between neighbouring points, for the curves of one group. Chords cut
// across arcs, so a circle comes out a little short, which is why the callers allow 0.03. No step
// is added from the last point back to the first, so a closed curve must repeat its first point to
// be measured whole.
double lengthOf(const FlatPattern& pattern, enKestCAMGroups group)
{
    double length = 0.0;
    for (const FlatCurve& curve : pattern.curves)
        for (std::size_t i = 1; i < curve.points.size() && curve.group == group; ++i)
            length += distance(curve.points[i - 1], curve.points[i]);
    return length;
}

// Each pose is tried twice, as a copy with its geometry transformed by placed() and as
// Geometry::moved gives it. The catalogue is empty, since a sheet must be found without an entry.
TEST(Recognition, APlateIsASheetWhosePocketIsEngravedWhicheverWayItLies)
{
    for (const bool withPocket : {false, true}) {
        for (const Geometry::Placement& pose : quarterTurns()) {
            for (const TopoDS_Shape& solid :
                 {placed(plate(withPocket), pose), Geometry::moved(plate(withPocket), pose)}) {
                QVJShapeType type = recognizeStock(solid, {});
                ASSERT_EQ(type.shape, StockType::Sheet);
                EXPECT_TRUE(type.found);
                // Which side is called width may change with the pose, so the area is compared:
                // 300 * 200 = 60000 either way round.
                EXPECT_NEAR(type.width * type.height, 300 * 200, 0.01);
                const FlatPattern pattern = importStepSheet(Geometry::moved(solid, type.placement), type);
                // Checked after the import, which is handed the same type, so that this is the
                // thickness left once both steps are done.
                EXPECT_NEAR(type.thickness, 3, 1e-9);
                EXPECT_EQ(pattern.doubt, FlatPattern::Doubt::None);
                // The outline gives 2 * (300 + 200) = 1000 and the hole of 20 gives 20 * pi =
                // 62.83. The pocket of 40 by 30 adds 2 * (40 + 30) = 140, and to the engraving
                // only.
                EXPECT_NEAR(lengthOf(pattern, enKestCAMGroups::Cut), 1000 + 62.83, 0.03);
                EXPECT_NEAR(lengthOf(pattern, enKestCAMGroups::Engrave), withPocket ? 140 : 0, 1e-6);
            }
        }
    }
}

// Lengths alone would be the same in a mirrored pattern, so this looks at the side on which the
// pocket lies as seen from the hole.
TEST(Recognition, APlateIsNotMirroredWhicheverWayItLies)
{
    for (const Geometry::Placement& pose : quarterTurns()) {
        const TopoDS_Shape solid = placed(plate(true), pose);
        QVJShapeType type = recognizeStock(solid, {});
        // The outline has to stay out of both boxes. This relies on the hole being the one curve
        // marked closed, and on the pocket coming as engraved curves that are not marked so.
        Geometry::BoundBox3d hole;
        Geometry::BoundBox3d pocket;
        for (const FlatCurve& curve : importStepSheet(Geometry::moved(solid, type.placement), type).curves)
            for (const Vector3d& point : curve.points)
                if (curve.closed || curve.group == enKestCAMGroups::Engrave)
                    (curve.closed ? hole : pocket).add(point);
        // From the middle of the plate's top, the hole lies at (-100, -50) and the pocket at (70, 15).
        EXPECT_NEAR(hole.center().cross(pocket.center()).z, 2000, 2);
    }
}

// The blocks stand close to both limits: a width of 25.4 passes and 20 does not, a thickness of
// 6.35 passes and 6.4 does not. A change to either limit beyond these values shows here.
TEST(Recognition, SizeAloneMakesASheet)
{
    EXPECT_EQ(analyzeShape(block({}, {300, 25.4, 6.35})).shape, StockType::Sheet);
    EXPECT_EQ(analyzeShape(block({}, {300, 20, 3})).shape, StockType::Rectangle);
    EXPECT_EQ(analyzeShape(block({}, {300, 200, 6.4})).shape, StockType::Rectangle);
    EXPECT_FALSE(recognizeStock(block({}, {300, 200, 6.4}), kCatalog).found);

    // No multiple of a quarter turn, so the box along the axes is far larger than the plate and
    // the thickness of 3 cannot be read from it.
    const Geometry::Placement askew{{5, 6, 7}, Geometry::Rotation::about({1, 2, 3}, 0.7)};
    EXPECT_NEAR(recognizeStock(placed(block({}, {300, 200, 3}), askew), {}).thickness, 3, 1e-6);
}

TEST(Recognition, TubesAreFoundWithTheirSizesWhicheverWayTheyLie)
{
    const std::pair<TubeModel, StockType> tubes[] = {
        {workedTube("round", 50, 50, 25, 2), StockType::Round},
        {workedTube("square", 40, 40, 4, 2), StockType::Square},
        {workedTube("flat", 40, 20, 2, 2), StockType::Rectangle}};
    for (const auto& [tube, shape] : tubes) {
        const TopoDS_Shape solid = tube.solid();
        for (const Geometry::Placement& pose : quarterTurns()) {
            SCOPED_TRACE(tube.name);
            const QVJShapeType type = recognizeStock(placed(solid, pose), kCatalog);
            EXPECT_TRUE(type.found);
            EXPECT_EQ(type.shape, shape);
            // A pose may swap width and height, so the larger is held against the larger and the
            // smaller against the smaller.
            EXPECT_NEAR(std::max(type.width, type.height), tube.width, 1e-4);
            EXPECT_NEAR(std::min(type.width, type.height), tube.height, 1e-4);
            // A round tube is modelled with a radius of half its width, 25 here, but must be
            // reported with a corner radius of 0.
            EXPECT_NEAR(type.cornerRadius, shape == StockType::Round ? 0 : tube.radius, 1e-3);
        }
    }
    // The other side of the tolerance on a diameter: the tube of 50 was found above through an
    // entry 0.03 off, and must not be found through one 0.06 off.
    EXPECT_FALSE(recognizeStock(tubes[0].first.solid(), {entry(MaterialProperty::kRound, 50.06)}).found);
}

TEST(Recognition, SolidsThatAreNeitherSheetNorTubeAreToldForWhatTheyAreHoweverTheyLie)
{
    struct Case {
        const char* name;
        TopoDS_Shape solid;
        NotStock notStock;
        double flatHeight;
    };
    // The flat height expected is the shortest side of each solid's box, such as 10 for the block
    // of 100 by 50 by 10 and 60 for the reducer, twice its wide radius of 30. Both bars, the
    // channel and the bracket measure 50 across like tubes in the catalogue, so extents alone must
    // not make them found.
    const Case cases[] = {{"block", block({}, {100, 50, 10}), NotStock::Solid, 10},
                          {"square bar", block({}, {50, 50, 200}), NotStock::Solid, 50},
                          {"round bar", drill({0, 0, 100}, {0, 0, 1}, 50, 100), NotStock::Solid, 50},
                          {"channel", uChannel(), NotStock::OpenWall, 50},
                          {"bent bracket", bentBracket(), NotStock::OpenWall, 50},
                          {"reducer", reducer(), NotStock::ChangingSection, 60}};
    for (const Case& test : cases) {
        for (const Geometry::Placement& pose : quarterTurns()) {
            SCOPED_TRACE(test.name);
            const QVJShapeType type = recognizeStock(placed(test.solid, pose), kCatalog);
            EXPECT_EQ(type.notStock, test.notStock);
            EXPECT_FALSE(type.found);
            EXPECT_NEAR(type.flatHeight, test.flatHeight, 1e-3);
        }
    }
}

// At 20 wide the tab is below what analyzeShape takes for a sheet by size, as the 300 by 20 by 3
// block above shows, so recognizeStock must get there by another way.
TEST(Recognition, AThinSolidTooSmallForASheetOfItsOwnSizeIsStillASheet)
{
    for (const Geometry::Placement& pose : quarterTurns()) {
        const TopoDS_Shape tab =
            placed(without(block({}, {20, 20, 3}), {drill({10, 10, 0}, {0, 0, 1}, 6)}), pose);
        QVJShapeType type = recognizeStock(tab, kCatalog);
        ASSERT_EQ(type.shape, StockType::Sheet);
        EXPECT_EQ(type.notStock, NotStock::None);
        EXPECT_TRUE(type.found);
        const FlatPattern pattern = importStepSheet(Geometry::moved(tab, type.placement), type);
        EXPECT_NEAR(type.thickness, 3, 1e-6);
        EXPECT_EQ(pattern.doubt, FlatPattern::Doubt::None);
        // Four sides of 20 give 80, and the hole of 6 adds 6 * pi = 18.85.
        EXPECT_NEAR(lengthOf(pattern, enKestCAMGroups::Cut), 80 + 6 * Geometry::kPi, 0.03);
    }
}

TEST(Recognition, OtherPeoplesSectionsAreFoundThoughTheyAreAsShortAsTheyAreWide)
{
    if (samplesDir().empty())
        GTEST_SKIP();
    struct Sample {
        const char* file;
        bool found;
        double width, height, wall;
    };
    // The last section is not in the catalogue. It must be reported as not found, yet still be
    // measured and unfolded like the others.
    for (const Sample& sample : {Sample{"Square_hollow_section_40x40x3", true, 40, 40, 3},
                                 Sample{"Square_hollow_section_50x50x2.5", true, 50, 50, 2.5},
                                 Sample{"Rectangular_hollow_section_60x40x2.5", true, 60, 40, 2.5},
                                 Sample{"Rectangular_hollow_section_100x50x3", false, 100, 50, 3}}) {
        SCOPED_TRACE(sample.file);
        const StepFile file = readStepFile(samplesDir() + "/step/" + sample.file + "_EN10219_S235JRH.step");
        // at() throws if a file gives no shape or no solid, so a sample read as empty fails the
        // test.
        const TopoDS_Shape solid = solidsOf(file.shapes.at(0)).at(0);
        QVJShapeType type = recognizeStock(solid, kCatalog);
        EXPECT_EQ(type.found, sample.found);
        EXPECT_EQ(unfoldSolid(Geometry::moved(solid, type.placement), type).doubt, FlatPattern::Doubt::None);
        EXPECT_NEAR(std::max(type.width, type.height), sample.width, 1e-4);
        EXPECT_NEAR(std::min(type.width, type.height), sample.height, 1e-4);
        EXPECT_NEAR(type.thickness, sample.wall, 1e-4);
    }

    // A bent bracket has the extents of a square tube, but must not pass for one without a word.
    const TopoDS_Shape bracket =
        solidsOf(readStepFile(samplesDir() + "/step/Nema-17_MountBracket.step").shapes.at(0)).at(0);
    const QVJShapeType type = recognizeStock(bracket, kCatalog);
    EXPECT_FALSE(type.found);
    EXPECT_EQ(type.notStock, NotStock::OpenWall);
    for (const TopoDS_Shape& solid :
         solidsOf(readStepFile(samplesDir() + "/step/Round_pipe_reduction.step").shapes.at(0))) {
        // Two pipes of one section each, one of 130 and one of 150.8 across, which the catalogue lacks.
        const QVJShapeType pipe = recognizeStock(solid, kCatalog);
        EXPECT_FALSE(pipe.found);
        EXPECT_EQ(pipe.shape, StockType::Round);
        EXPECT_EQ(pipe.notStock, NotStock::None);
    }
}

TEST(StepFiles, ADamagedFileIsRefusedRatherThanReadInPart)
{
    const TempDir temp;
    // The name holds a letter of two bytes in UTF-8, which the writer, the reader and the error
    // text must all carry through.
    const std::string path = temp.path("pl\xC3\xA4tte.step");
    const auto refusal = [](const std::string& text) {
        return testing::ThrowsMessage<Host::Error>(testing::StrEq(text));
    };
    // Has to come before writeStep, while the directory has no such file yet.
    EXPECT_THAT([&] { readStepFile(path); }, refusal("File '" + path + "' does not exist!"));
    writeStep(path, {plate(false)});
    // The writer is given no product name, so this is the one OpenCASCADE fills in; only its start
    // is compared.
    EXPECT_THAT(readStepFile(path).productName, testing::StartsWith("Open CASCADE"));

    const std::string text = Support::readFile(path);
    // Cuts out the last instance of an entity, from its '#' through its ';', while references to
    // it stay and point at nothing. The entity must occur in the text: if not, the search falls
    // back to the last '#' of the file and cuts there.
    const auto lacking = [&](const std::string& entity) {
        const std::size_t start = text.rfind('#', text.rfind(" = " + entity + "("));
        return text.substr(0, start) + text.substr(text.find(';', start) + 1);
    };
    // Each of these two crashes OpenCASCADE's reader.
    const auto edited = [&](const std::string& pattern, const std::string& replacement) {
        // Replaces every match. A pattern that matches nothing returns the text whole, which then
        // reads without an error and fails the check that uses it.
        return std::regex_replace(text, std::regex(pattern), replacement);
    };
    // Turns the point (300.,0.,3.) into (300.0.,3.), which has two coordinates, the first with two
    // decimal points.
    const std::string withoutComma = edited(R"(\(300\.,0\.,3\.\))", "(300.0.,3.)");
    // Makes a definitional representation refer to the next ORIENTED_EDGE, found within 999
    // characters, in place of its own item. The class [\s\S] is needed to cross line ends, which a
    // dot does not match.
    const std::string misled =
        edited(R"((DEFINITIONAL_REPRESENTATION\('',\(#)\d+([\s\S]{0,999}?#(\d+) = ORIENTED_EDGE))", "$1$3$2");
    for (const std::string& damaged :
         {withoutComma, misled, std::string(), std::string("solid cube"), text.substr(0, text.size() / 2),
          lacking("ADVANCED_FACE"), lacking("VERTEX_POINT"), lacking("CIRCLE"), lacking("FACE_BOUND"),
          lacking("CLOSED_SHELL"), lacking("LINE"), lacking("DIRECTION")})
        EXPECT_THAT([&] { readStepText(damaged); }, refusal("Cannot open STEP file"));

    EXPECT_TRUE(readStepText(text).complete);
    // A hole of 20 has circles of radius 10. With -10 the text still opens without an error, so
    // only the complete flag tells that something was lost.
    EXPECT_FALSE(readStepText(edited(R"((CIRCLE\('',#\d+,)10\.)", "$1-10.")).complete);
    // Moves one upper corner of the plate 200 along X. The file can still be read, so it is left
    // to the import to notice that the solid does not fit together.
    const StepFile bent = readStepText(edited(R"(\(300\.,200\.,3\.\))", "(100.,200.,3.)"));
    QVJShapeType type;
    EXPECT_EQ(importStepSheet(solidsOf(bent.shapes.at(0)).at(0), type).doubt,
              FlatPattern::Doubt::DamagedSolid);
}

} // namespace
} // namespace CindralGui
