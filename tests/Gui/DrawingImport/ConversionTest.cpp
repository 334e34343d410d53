// From a drawing's entities to CAM entities: which list each lands in, with what geometry, and what the user
// is told. Whole drawings are checked in WholeDrawingsTest.cpp.
#include "Gui/DrawingImport/EntityConversion.h"

#include "App/Entities/Arc.h"
#include "App/Entities/ImageEntity.h"
#include "App/Entities/Spline.h"
#include "Drawing/Reader.h"
#include "Geometry/Units.h"
#include "Gui/DrawingImport/SplineConversion.h"
#include "tests/Drawing/DxfText.h"
#include "tests/Harness/Files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace CindralGui {
namespace {

using namespace Cindral;
using Geometry::kPi;
using Geometry::Vector3d;
using Group = enKestCAMGroups;

// Runs a drawing written as short DXF text through the reader and the conversion and keeps what
// comes out, so that a case can compare it as text. In the drawings a bar parts the pairs of group
// code and value. The constructor imports the entities one by one, the run sorts them into its
// lists, and the titles of messages gather in the order in which they come. Nothing is joined
// afterwards, so pieces that wait for joining can be checked in joinList. The cases then use
// filing for lists and groups, and spelt for the geometry of polylines.
struct Converted : ImportFeedback {
    explicit Converted(const Testing::DxfSections& drawing, const ImportSettings& settings = {})
        : run(settings, *this)
    {
        for (const Drawing::Entity& entity : Drawing::readDxf(Testing::dxfText(drawing)).entities)
            importEntity(entity, run);
    }

    void inform(const QString& title, const QString& /*text*/) override
    {
        // The titles alone are kept, and warnings come here too, so a case can tell which message
        // came and how often but not its kind or wording.
        boxes += title.toStdString() + ";";
    }

    void warn(const QString& title, const QString& text) override { inform(title, text); }

    const KestCAMPolyLine& polyline() const
    {
        // Throws if the list is empty or its first entity is no polyline, which ends the case with
        // a clear failure instead of a wrong reading.
        return dynamic_cast<const KestCAMPolyLine&>(*run.joinList.at(0));
    }

    /// Each entity as the list it is in, its group, "?" if that is a guess, and its style if not solid.
    std::string filing()
    {
        std::string text;
        const auto describe = [&text](const std::string& list, const auto& entities) {
            for (const auto& entity : entities) {
                const auto& curve = dynamic_cast<const KestCAMGeomEntity&>(*entity);
                // The list and the group are written apart because they can differ: a dashed line
                // of the Cut group is filed as "Engrave lines:Cut dashed;".
                text += list + ":" + groupName(curve.getGroupId()) + (curve.canChangeGroup() ? "?" : "");
                text += curve.getLineStyle() == enKestCamLineStyle::Dashed ? " dashed" : "";
                text += curve.getLineStyle() == enKestCamLineStyle::Dotted ? " dotted" : "";
                text += std::string(curve.isBendLine() ? " bend" : "") +
                        (curve.isSelectable() ? ";" : " locked;");
            }
        };
        describe("join", run.joinList);
        for (const Group group :
             {Group::Cut, Group::Engrave, Group::Raster, Group::Reference, Group::Error}) {
            describe(groupName(group), run.entitiesOf(group));
            describe(std::string(groupName(group)) + " lines", run.linesOf(group));
        }
        return text;
    }

    // Declared before the run, which gets this object as its feedback. The text thus exists for as
    // long as the run can report something.
    std::string boxes;
    ImportRun run;
};

/// "(" and ")" stand for arcs counter-clockwise and clockwise, with their centre.
std::string spelt(const KestCAMPolyLine& polyline)
{
    std::ostringstream out;
    out << polyline.getStartPoint().x << ',' << polyline.getStartPoint().y;
    for (const Segment& segment : polyline.getSegments()) {
        // An arc's centre comes before its end point: "0,0 (1,0 2,0" is a half circle from 0,0
        // around 1,0 to 2,0, counter-clockwise.
        if (segment.isArc())
            out << (segment.isReversed() ? " )" : " (") << segment.getCenterPoint().x << ','
                << segment.getCenterPoint().y;
        out << ' ' << segment.getEndPoint().x << ',' << segment.getEndPoint().y;
    }
    return out.str() + (polyline.isClosed() ? " closed" : "");
}

// Begins with a bar, so that it can follow the head of an entity. The corners are 0,0 and 9,0 and
// 0,9, and the outline is open unless the head has "70 1".
const std::string kTriangle = "|10 0|20 0|10 9|20 0|10 0|20 9";
// A single quadratic piece with the poles -10,0 and 0,20 and 10,0, so the crown is at half the
// middle pole's height, 10.
const std::string kArch = "0 SPLINE|71 2|40 0|40 0|40 0|40 1|40 1|40 1|10 -10|20 0|10 0|20 20|10 10|20 0";

TEST(Conversion, LayerAndClosednessDecideTheGroup)
{
    // The layer Cut is itself dashed, yet the first line below comes out solid: the style is taken
    // from a line type given on the entity and not from its layer.
    const std::string tables =
        "0 LTYPE|2 DASHED|49 2|49 -1|0 LTYPE|2 DOT|49 -0.0|49 -1|0 LAYER|2 Cut|6 DASHED";
    // Layer names match in any case but as a whole, so Cutout is not Cut. Without a matching layer
    // the group is a guess, Cut for closed contours and Engrave for open ones. On BEND_LINES a
    // straight open piece becomes a bend line, a closed polyline is kept without being one, and
    // circles, arcs and splines are dropped. Among the last entries are a line without length in
    // the plane, a negative radius, an arc from 9 to 9 degrees and a polyline of one point, which
    // give nothing.
    const std::pair<std::string, const char*> cases[] = {
        {"0 LINE|8 cut|11 5", "Cut lines:Cut;"},
        {"0 LINE|8 Cut|6 dashed|11 5", "Engrave lines:Cut dashed;"},
        {"0 LINE|8 Cutout|6 DOT|11 5", "Engrave lines:Engrave? dotted;"},
        {"0 LINE|8 bend_lines|11 5", "Reference lines:Reference dashed bend locked;"},
        {"0 CIRCLE|40 5", "Cut:Cut?;"},
        {"0 CIRCLE|8 RASTER|40 5", "Raster:Raster;"},
        {"0 ARC|40 5|51 90", "join:Engrave?;"},
        {"0 ELLIPSE|11 5|40 0.5", "join:Cut?;"},
        {"0 LWPOLYLINE|70 1" + kTriangle, "join:Cut?;"},
        {"0 LWPOLYLINE|8 Reference" + kTriangle, "join:Reference;"},
        {"0 LWPOLYLINE|8 BEND_LINES|70 1" + kTriangle, "Reference:Reference dashed locked;"},
        {"0 POLYLINE|8 BEND_LINES|0 VERTEX|10 0|0 VERTEX|10 5", "Reference:Reference dashed bend locked;"},
        {"0 CIRCLE|8 BEND_LINES|40 5|0 ARC|8 BEND_LINES|40 5|51 90|" + kArch + "|8 BEND_LINES", ""},
        {"0 LINE|31 5|0 CIRCLE|40 -1|0 ARC|40 5|50 9|51 9|0 LWPOLYLINE|10 1|0 ELLIPSE|40 0.5|0 LINE|440 "
         "33554432|11 5",
         ""}};
    for (const auto& [entities, expected] : cases)
        EXPECT_EQ(Converted({entities, "", tables}).filing(), expected) << entities;
}

TEST(Conversion, WhatTheDrawingProgramShowsOtherwiseIsImportedWithAWarning)
{
    const std::string blocks =
        "0 BLOCK|2 ZERO|0 CIRCLE|40 5|0 ENDBLK|0 BLOCK|2 OWN|0 CIRCLE|8 A|40 5|0 ENDBLK|"
        "0 BLOCK|2 NESTED|0 INSERT|2 ZERO|0 ENDBLK";
    // A negative colour turns a layer off and the flag 70 1 freezes it. Reference is frozen as
    // well, but entities on it are imported without a warning.
    const std::string tables = "0 LAYER|2 Off|62 -7|0 LAYER|2 Frozen|70 1|0 LAYER|2 Reference|70 1";
    // A frozen layer of the insert hides the whole block, while one that is off hides just the
    // parts on layer 0, which take the insert's layer. That is why OWN, with its circle on A,
    // gives no warning on Off but ZERO does.
    const std::pair<const char*, const char*> cases[] = {{"0 CIRCLE|60 1|40 5", "Hidden entities;"},
                                                         {"0 CIRCLE|8 OFF|40 5", "Hidden entities;"},
                                                         {"0 CIRCLE|8 Reference|40 5", ""},
                                                         {"0 INSERT|2 OWN|60 1", "Hidden entities;"},
                                                         {"0 INSERT|2 OWN|8 Frozen", "Hidden entities;"},
                                                         {"0 INSERT|2 OWN|8 Off", ""},
                                                         {"0 INSERT|2 ZERO|8 Off", "Hidden entities;"},
                                                         {"0 INSERT|2 NESTED|8 Engrave", "Block layer;"},
                                                         {"0 INSERT|2 OWN|8 Engrave", ""},
                                                         {"0 INSERT|2 ZERO|8 A", ""}};
    for (const auto& [entities, boxes] : cases) {
        Converted drawing({entities, blocks, tables});
        EXPECT_EQ(drawing.boxes, boxes) << entities;
        // A warning does not stop the import, so something must have been filed in each case.
        EXPECT_NE(drawing.filing(), "") << entities;
    }
}

TEST(Conversion, PolylinesBecomeSegments)
{
    // Points in line merge and repeated ones are dropped, a repeated point's later bulge being the
    // one that counts. A polyline that ends on its first point is closed even without the flag. A
    // bulge of 0.5 over a chord of 2 has a rise of 0.5 and a radius of 1.25, which puts the centre
    // 0.75 off the chord. With 230 -1 the x values are mirrored and the arc turns the other way.
    // Heights are dropped, so in the last case the second point falls on the first.
    const std::pair<const char*, const char*> cases[] = {
        {"0 LWPOLYLINE|10 0|10 5|10 10", "0,0 10,0"},
        {"0 LWPOLYLINE|10 0|10 5|10 7|10 10|10 10|20 5", "0,0 7,0 10,0 10,5"},
        {"0 LWPOLYLINE|10 0|10 3|10 3|10 5|42 1|10 7", "0,0 3,0 5,0 (6,0 7,0"},
        {"0 LWPOLYLINE|70 1|10 0|42 1|10 2|42 1", "0,0 (1,0 2,0 (1,0 0,0 closed"},
        {"0 LWPOLYLINE|10 0|10 4|10 0|20 4|10 0|42 1", "0,0 4,0 0,4 0,0 closed"},
        {"0 LWPOLYLINE|230 -1|10 0|42 0.5|10 2", "0,0 )-1,0.75 -2,0"},
        {"0 POLYLINE|0 VERTEX|42 -0.5|0 VERTEX|10 2|42 2|0 VERTEX|10 4", "0,0 )1,-0.75 2,0 (3,-0.75 4,0"},
        {"0 POLYLINE|0 VERTEX|10 0|0 VERTEX|10 0|42 1|0 VERTEX|10 2", "0,0 (1,0 2,0"},
        {"0 POLYLINE|0 VERTEX|10 0|0 VERTEX|70 16|20 9|0 VERTEX|10 9|0 VERTEX|10 5", "0,0 9,0 5,0"},
        {"0 POLYLINE|70 8|0 VERTEX|10 0|0 VERTEX|30 5|0 VERTEX|10 10|30 5", "0,0 10,0"}};
    for (const auto& [entities, expected] : cases)
        EXPECT_EQ(spelt(Converted({entities}).polyline()), expected) << entities;
}

TEST(Conversion, PolylineThatRunsBackIsInErrorOnly)
{
    // From 0 to 10 and back to 5, and the same path the other way round. Both are kept in Error
    // with their points as drawn, but the user is told once.
    Converted drawing({"0 LWPOLYLINE|10 0|10 10|10 5|0 LWPOLYLINE|10 5|10 10|10 0"});
    EXPECT_EQ(drawing.filing(), "Error:Error?;Error:Error?;");
    EXPECT_EQ(drawing.boxes, "Polyline Overlap;");
    const EntityList& faulty = drawing.run.entitiesOf(Group::Error);
    EXPECT_EQ(faulty.at(0)->error, 1);
    EXPECT_EQ(spelt(dynamic_cast<const KestCAMPolyLine&>(*faulty.at(0))), "0,0 10,0 5,0");
    EXPECT_EQ(spelt(dynamic_cast<const KestCAMPolyLine&>(*faulty.at(1))), "5,0 10,0 0,0");
}

TEST(Conversion, DuplicatesAreKeptAndReportedOnce)
{
    const std::string each = "0 CIRCLE|40 5|0 LWPOLYLINE" + kTriangle + "|0 SPLINE|71 1|10 1|10 1|";
    // The spline has two equal poles and is reported in the first round, before a duplicate can
    // exist, which is why its title comes first. The splines are left out, so three circles and
    // three polylines remain.
    Converted drawing({each + each + each});
    EXPECT_EQ(drawing.boxes, "Spline Too Small;Circle Duplicate;Polyline Duplicate;");
    EXPECT_EQ(drawing.run.entitiesOf(Group::Cut).size(), 3U);
    EXPECT_EQ(drawing.run.joinList.size(), 3U);
    // The same circle on another layer is no duplicate, nor is a line drawn in the opposite
    // direction.
    EXPECT_EQ(
        Converted({"0 CIRCLE|40 5|0 CIRCLE|8 Engrave|40 5|0 LWPOLYLINE|10 0|10 9|0 LWPOLYLINE|10 9|10 0"})
            .boxes,
        "");
}

TEST(Conversion, CircularEllipseCountsFromItsAxis)
{
    const Converted drawing({"0 ELLIPSE|11 0|21 5|40 1|41 0|42 1|230 -1"});
    const auto& arc = dynamic_cast<const KestCAMArc&>(*drawing.run.joinList.at(0));
    // The axis points to 0,5 and the normal downwards, so the curve runs clockwise from 90 degrees
    // by 1 radian. Seen counter-clockwise it starts at pi / 2 - 1 and ends at 0,5.
    EXPECT_NEAR(arc.getStartAngle(), Geometry::kHalfPi - 1.0, 1e-12);
    EXPECT_NEAR(arc.sweep(), 1.0, 1e-12);
    EXPECT_TRUE(isSamePoint(arc.getEndPoint(), {0, 5}));
}

TEST(Conversion, SplineChordsHoldTheirToleranceInInches)
{
    ImportSettings inches;
    inches.unit = DrawingUnit::Inch;
    const Converted drawing({kArch}, inches);
    for (const Segment& chord : drawing.polyline().getSegments()) {
        // The arch is the parabola y = 254 - x² / 254.
        const Vector3d middle = chord.midPoint();
        // The arch's 10 inches are 254 mm. For a parabola the gap to a chord is widest at the
        // chord's middle, so one check per chord is enough.
        const double below = 254.0 - middle.x * middle.x / 254.0 - middle.y;
        // Dividing by the root of 1 plus the squared slope, x / 127, turns the vertical gap into
        // the distance from the curve. The limit of 0.01 is in millimetres, so the tolerance must
        // not grow with the drawing's unit.
        EXPECT_LT(std::abs(below) / std::hypot(1.0, middle.x / 127.0), 0.01);
    }
    EXPECT_TRUE(isSamePoint(drawing.polyline().getEndPoint(), {254, 0}));
}

TEST(Conversion, SplineIsKeptOnRequestAndTurnsWithItsBlock)
{
    ImportSettings keep;
    keep.splineConvert = false;
    // The block is turned by 90 degrees and put at x = 100, so a point x, y goes to 100 - y, x.
    // The crown at height 15 gives the least x, 85, and the ends at -10 and 10 give the limits in
    // y.
    const Converted drawing(
        {"0 INSERT|2 B|10 100|50 90", "0 BLOCK|2 B|" + kArch + "|41 1|41 3|41 1|0 ENDBLK"}, keep);
    const auto& spline = dynamic_cast<const KestCAMSpline&>(*drawing.run.entitiesOf(Group::Engrave).at(0));
    EXPECT_EQ(spline.getMultiplicities(), (std::vector<int>{3, 3}));
    // The crown of the weighted arch is at 20 * 3 / (1 + 3).
    EXPECT_TRUE(isSamePoint(spline.getBoundingBox().minimum(), {85, -10}, 1e-3));
    EXPECT_TRUE(isSamePoint(spline.getBoundingBox().maximum(), {100, 10}, 1e-3));
}

TEST(Conversion, SplineOfAbsurdSizeIsSampled)
{
    const Converted drawing({"0 INSERT|2 B|41 1e7|42 1e7", "0 BLOCK|2 B|" + kArch + "|0 ENDBLK"});
    // Scaled by ten million, the chords that the usual tolerance asks for would be far too many,
    // so their number is capped. The crown, 10 times 1e7, may then be off by 1e4.
    EXPECT_LE(drawing.polyline().getSegmentsCount(), 8193);
    EXPECT_NEAR(drawing.polyline().getBoundingBox().maxY, 1e8, 1e4);

    // The first sample behind a corner stays, as the start of the next straight stretch.
    const std::vector<Vector3d> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    // Samples are 0.25 apart, and those within a straight stretch are left out. The last one is
    // 0.25 before the end, so the closing point is not part of the result.
    EXPECT_EQ(
        sampleEvenly(square, 0.25, 1.0),
        (std::vector<Vector3d>{{0, 0}, {4, 0}, {4, 0.25}, {4, 4}, {3.75, 4}, {0, 4}, {0, 3.75}, {0, 0.25}}));
}

TEST(Conversion, ImageKeepsItsCentreAndIsFoundFromTheDrawing)
{
    const Testing::TempDir folder;
    ImportSettings settings;
    settings.fileName = folder.path("part.dxf");
    // An empty file will do, as the image is looked up by its path and its content does not matter
    // here.
    const std::string logo = folder.write("logo.png", "");
    // A stored path that does not exist is tried by its bare file name beside the drawing. If that
    // fails too, the path relative to the drawing is kept, with its slashes turned.
    const std::pair<const char*, std::string> paths[] = {{".\\logo.png", logo},
                                                         {"C:\\elsewhere\\logo.png", logo},
                                                         {"art\\lost.png", folder.path("art/lost.png")}};
    for (const auto& [stored, expected] : paths) {
        // The first image refers to 99, which no definition has, and is left out. The second has
        // 200 by 100 pixels of 0.5, so it measures 100 by 50, and its centre is at 50 - 100 = -50
        // and 25. The handles 2f and 2F are the same.
        const Converted drawing({"0 INSERT|2 B|10 -100|0 IMAGE|11 1|22 1|13 9|23 9|340 99",
                                 "0 BLOCK|2 B|0 IMAGE|11 0.5|22 0.5|13 200|23 100|340 2f|0 ENDBLK", "", "",
                                 std::string("0 IMAGEDEF|5 2F|1 ") + stored},
                                settings);
        ASSERT_EQ(drawing.run.entitiesOf(Group::Raster).size(), 1U);
        const auto& image =
            dynamic_cast<const KestCAMImageEntity&>(*drawing.run.entitiesOf(Group::Raster)[0]);
        EXPECT_EQ(image.getActiveName(), expected);
        EXPECT_EQ(image.getPosition(), Vector3d(-50, 25));
        EXPECT_EQ(Vector3d(image.getXSize(), image.getYSize()), Vector3d(100, 50));
    }
}

TEST(Conversion, AnImageIsTurnedAsDrawnButOneMirroredOrSlantedIsLeftOutAndTold)
{
    const Testing::TempDir folder;
    ImportSettings settings;
    settings.fileName = folder.path("part.dxf");
    folder.write("logo.png", "");
    const auto imported = [&](const std::string& image) {
        // Held by pointer, so that the object stays at the address that its run was given as
        // feedback.
        return std::make_unique<Converted>(Testing::DxfSections{"0 IMAGE|" + image + "|13 40|23 20|340 2f",
                                                                "", "", "", "0 IMAGEDEF|5 2F|1 logo.png"},
                                           settings);
    };
    // Pixels of 1 by 1 along u, turned by 90 degrees.
    const auto turned = imported("10 0|20 0|11 0|21 1|12 -1|22 0");
    ASSERT_EQ(turned->run.entitiesOf(Group::Raster).size(), 1U);
    const auto& image = dynamic_cast<const KestCAMImageEntity&>(*turned->run.entitiesOf(Group::Raster)[0]);
    EXPECT_NEAR(image.getRotation(), kPi / 2, 1e-12);
    // The size is that of the picture before the turn, 40 by 20. Turned about its corner at the
    // origin it covers -20 to 0 by 0 to 40, which puts the centre at -10, 20.
    EXPECT_EQ(Vector3d(image.getXSize(), image.getYSize()), Vector3d(40, 20));
    EXPECT_LT(distance(image.getPosition(), {-10, 20}), 1e-12);
    const Geometry::BoundBox3d box = image.calculateBoundingBox();
    EXPECT_LT(distance(box.minimum(), {-20, 0}) + distance(box.maximum(), {0, 40}), 1e-12);
    EXPECT_EQ(turned->boxes, "");

    // In the first case the second axis lies on the wrong side of the first, which mirrors the
    // picture. In the second the axes are not at right angles. A rotation and a size can express
    // neither.
    for (const char* unkept : {"11 0|21 1|12 1|22 0", "11 1|21 0|12 0.1|22 1"}) {
        const auto left = imported(unkept);
        EXPECT_TRUE(left->run.entitiesOf(Group::Raster).empty()) << unkept;
        EXPECT_EQ(left->boxes, "Picture left out;") << unkept;
    }
}

} // namespace
} // namespace CindralGui
