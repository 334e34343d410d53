// The host layer against the real FreeCAD:
// shapes, groups, events, our entries in the archive, the mouse and the task panel.
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Host/Commands.h"
#include "Host/Error.h"
#include "Host/MainWindow.h"
#include "Host/ManyObjects.h"
#include "Host/Parameters.h"
#include "Host/Selection.h"
#include "Host/View.h"
#include "Support/Files.h"
#include "tests/Harness/HostTest.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <cmath>
#include <functional>
#include <gp_Circ.hxx>
#include <sstream>

using namespace Geometry;
using namespace Host;
using namespace Testing;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

Object addPlate(const Document& document, const std::string& name)
{
    // The plate is a closed wire without a face, 100 by 50 with one corner at the origin. The
    // boxes and the clicks in the tests below are worked out from these sizes.
    Object plate = document.addFeature(name);
    plate.setShape(BRepBuilderAPI_MakePolygon({0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, true).Wire());
    return plate;
}

/// Edges at every angle, whose directions each reading of the text normalizes once more, and numbers that
/// need every digit of a double.
TopoDS_Wire ring()
{
    BRepBuilderAPI_MakePolygon polygon;
    // The last point is at 299 / 47.7 = 6.268 radians, just short of a full turn of 6.283, so
    // closing the polygon adds one more short edge and no point is doubled.
    for (int i = 0; i < 300; ++i)
        polygon.Add(gp_Pnt(100.0 / 3 + std::cos(i / 47.7) / 7, std::sin(i / 47.7) / 3e5, 0));
    polygon.Close();
    return polygon.Wire();
}

using HostLayer = HostTest;

TEST_F(HostLayer, ANewFeatureKeepsItsNameAsItsLabel)
{
    // With digits appended to its label, an outline would read back as a hole.
    const Document document = Document::create();
    // Another object holds the label first, so the new feature asks for one that is already taken.
    document.addFeature("Other").setLabel("Polyline2000");
    EXPECT_EQ(document.addFeature("Polyline2000").label(), "Polyline2000");
    // Where the user had stored no choice, adding a feature must leave none behind.
    EXPECT_FALSE(Parameters("Document").has("DuplicateLabels"));

    // The user's own choice of the host's check is given back, whatever it was.
    const Parameters preferences("Document");
    for (const bool chosen : {false, true}) {
        preferences.setBool("DuplicateLabels", chosen);
        document.addFeature("Chosen");
        EXPECT_EQ(preferences.findBool("DuplicateLabels"), chosen);
    }
    // The entry is now a string under the same name. It must come through unchanged, and no bool
    // may appear beside it.
    preferences.removeBool("DuplicateLabels");
    preferences.setString("DuplicateLabels", "kept");
    document.addFeature("Text");
    EXPECT_EQ(preferences.getString("DuplicateLabels"), "kept");
    EXPECT_FALSE(preferences.findBool("DuplicateLabels"));
    // Removed again, so that the entry does not outlive this test.
    preferences.remove("DuplicateLabels");
}

TEST_F(HostLayer, AShapeFollowsItsObjectWhoeverChangesIt)
{
    const Document document = Document::create();
    const Object plate = addPlate(document, "Plate");
    EXPECT_TRUE(plate.shape().Closed());

    // A quarter turn takes (x, y) to (-y, x), so the plate covers x from -50 to 0 and y from 0 to
    // 100. The shift by 10 then makes the lowest corner (-40, 0).
    plate.setPlacement({{10, 0}, Rotation::aboutZ(kHalfPi)});
    EXPECT_LT(distance(plate.boundBox().minimum(), {-40, 0}), 1e-9);
    // The shape brings its own location along, and the object's placement takes it over: 5 more in
    // y, so the highest corner goes from (10, 100) to (10, 105).
    plate.setShape(moved(plate.shape(), {{0, 5}, {}}));
    EXPECT_LT(distance(plate.placement().position, {10, 5}), 1e-9);
    EXPECT_LT(distance(plate.boundBox().maximum(), {10, 105}), 1e-9);

    // The new circle has no location of its own, so the earlier move and turn must be gone too:
    // radius 3 about the origin ends at (3, 3).
    python("import Part; App.ActiveDocument.Plate.Shape = Part.makeCircle(3)");
    EXPECT_LT(distance(plate.boundBox().maximum(), {3, 3}), 1e-9);
    // Neither the handle of a removed object nor a new object under its name may still give the
    // shape kept for the old one.
    plate.remove();
    EXPECT_THROW(plate.shape(), Error);
    EXPECT_TRUE(document.addFeature("Plate").shape().IsNull());
}

TEST_F(HostLayer, ANewFeatureGetsItsShapeAsSetShapeWouldGiveIt)
{
    // Also numbers below the last decimal that the text of a saved project keeps.
    const TopoDS_Shape shapes[] = {
        BRepBuilderAPI_MakePolygon({100.0 / 3, 1.0 / 3e17, 0}, {-2.0 / 7e5, 50.0 / 7, 0}, {1e-19, 1.0 / 3, 0},
                                   true)
            .Wire(),
        BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2({1.0 / 3, 2.0 / 3e-9, 0}, {0, 0, 1}), 2.0 / 3)).Edge(),
        moved(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1.0 / 7, 0, 0)).Edge(), {{1.0 / 3, 0.1}, {}}),
        ring(),
    };
    const Document document = Document::create();
    FeatureLook hidden; // and so not meshed, which would add to the host's text
    hidden.visible = false;
    for (const TopoDS_Shape& shape : shapes) {
        const Object feature = document.addFeature("Shape", hidden, shape);
        // The geometry is compared without its location, which the host keeps as the object's
        // placement and which is checked on its own below.
        const TopoDS_Shape unplaced = shape.Located(TopLoc_Location());
        // The host reads our text, and we read the host's.
        EXPECT_EQ(toBrep(feature.shape().Located(TopLoc_Location())),
                  toBrep(fromBrep(toBrep(fromBrep(toBrep(unplaced))))));
        EXPECT_EQ(feature.placement(), toPlacement(shape.Location().Transformation()));

        // The same way when the feature is there already.
        const Object again = document.addFeature("Again", hidden);
        again.setShape(shape);
        // Here the location stays in, so both ways must agree on the placement as well.
        EXPECT_EQ(toBrep(again.shape()), toBrep(feature.shape()));
    }
}

TEST_F(HostLayer, ASavedShapeOpensAgainToTheLastBit)
{
    // In the host's binary form, which the text would not be.
    Document document = Document::create();
    // The reference is taken from the object and not from ring(), because handing the shape to the
    // host may already have changed its last bits.
    const std::string before = toBrep(document.addFeature("Ring", {}, ring()).shape());
    const std::string path = temp.path("ring.kest");
    document.saveAs(path);
    // Closed first, so that the shape can come only from the file and not from anything kept for
    // the open document.
    document.close();
    document = Document::open(path);
    EXPECT_EQ(toBrep(Object(document, "Ring").shape()), before);
}

TEST_F(HostLayer, ManyObjectsChangeInOneCallAsTheyWouldOneByOne)
{
    const Document document = Document::create();
    const Object a = addPlate(document, "A");
    const Object b = addPlate(document, "B");
    // A handle is just a document and a name, and can be made for an object that does not exist.
    const Object gone(document, "Gone");
    // Saving clears the modified mark, without which the checks below could not tell a skipped
    // change from a made one.
    document.saveAsFromWindow(temp.path("many.kest"));
    ASSERT_FALSE(document.isModified());
    std::vector<std::string> heard;
    // Connected after the plates are made, so that their creation is not in the list.
    const Connection changed =
        Events::onObjectChanged([&](const Object& object, const std::string& property) {
            heard.push_back(object.name() + "." + property);
        });

    // What is already so is not set again, which would mark the project as modified; what is gone is passed
    // over.
    const Placement there{{20, 10}, Rotation::aboutZ(kHalfPi)};
    setVisibility({{a, true}, {gone, false}, {b, true}});
    setPlacements({{a, a.placement()}, {b, b.placement()}}, SamePlacement::Skip);
    EXPECT_FALSE(document.isModified());
    EXPECT_THAT(heard, ElementsAre());

    // One real change among the entries is enough to mark the project, and b, which is visible
    // already, stays so.
    setVisibility({{a, false}, {b, true}});
    EXPECT_FALSE(a.view().isVisible());
    EXPECT_TRUE(b.view().isVisible());
    EXPECT_TRUE(document.isModified());

    // Heard or not, the shape that we keep of an object follows its move.
    EXPECT_LT(distance(b.boundBox().minimum(), {0, 0}), 1e-9);
    setPlacements({{a, there}}, SamePlacement::Set, Heard::Yes);
    // The quiet move of b is made all the same, but the listener hears only that of a.
    setPlacements({{b, there}}, SamePlacement::Set, Heard::Quiet);
    EXPECT_THAT(heard, ElementsAre("A.Placement"));
    // Each change is heard as one of the object that it was made to, in their order.
    heard.clear();
    // Both plates are at the same placement by now, so this sets what is already there. With Set
    // it is heard even so, in the order of the list and not of the document, and so is the
    // script's assignment of an equal value.
    setPlacements({{b, a.placement()}, {a, b.placement()}}, SamePlacement::Set, Heard::Yes);
    python("App.ActiveDocument.B.Placement = App.ActiveDocument.B.Placement");
    EXPECT_THAT(heard, ElementsAre("B.Placement", "A.Placement", "B.Placement"));
    setPlacements({{a, there}, {b, there}}, SamePlacement::Set, Heard::Quiet);
    // The turned plate covers x from -50 to 0 and y from 0 to 100. Moved by (20, 10), its lowest
    // corner is (-30, 10).
    EXPECT_LT(distance(b.boundBox().minimum(), {-30, 10}), 1e-9);
    EXPECT_THAT(placements({a, b}), ElementsAre(a.placement(), b.placement()));
    EXPECT_EQ(a.placement().position, there.position);

    // Those before the one that is gone are placed, as they would be one by one.
    EXPECT_THROW(setPlacements({{a, Placement()}, {gone, Placement()}, {b, Placement()}}), Error);
    // The call works through the list until it throws: a has moved to the origin, while b, listed
    // after the missing object, has not moved.
    EXPECT_EQ(a.placement().position, Vector3d());
    EXPECT_EQ(b.placement().position, there.position);
    EXPECT_THROW(placements({a, gone}), Error);

    // Bit i of each number stands for the i-th name asked for. A plate has no "LabelText", so bit
    // 0 is clear, and bits 1 and 2 give 0b110. A missing object has no bits set and does not
    // throw.
    EXPECT_THAT(propertiesOf({a, gone, b}, {"LabelText", "Placement", "Shape"}),
                ElementsAre(0b110, 0, 0b110));
    // One name more than 32 bits can hold is refused.
    EXPECT_THROW(propertiesOf({a}, std::vector<const char*>(33, "Shape")), std::invalid_argument);

    b.set2DCut(true);
    a.set("Label", "Circle1001");
    const std::vector<Object> ab{a, b};
    EXPECT_THAT(labels(ab), ElementsAre("Circle1001", b.label()));
    EXPECT_THROW(labels({a, gone}), Error);
    // A missing object counts as no 2D cut, while the call for labels throws for it.
    EXPECT_THAT(are2DCuts({a, b, gone}), ElementsAre(a.is2DCut(), true, false));
    b.set2DCut(false);
    // Asked again after the change, so that an answer kept from the first call would show.
    EXPECT_THAT(are2DCuts(ab), ElementsAre(false, false));
}

/// The host's own placement of the active document's object, read past what we keep of it.
Placement hostsPlacement(const Object& object)
{
    // Python's repr gives digits that read back to the very same double, so the result can be
    // compared bit for bit. The object is looked up by name in the active document, which must
    // therefore be the one it belongs to.
    std::istringstream values(
        pythonValue("' '.join(repr(value) for placement in [App.ActiveDocument.getObject('" + object.name() +
                    "').Placement] for value in (*placement.Base, *placement.Rotation.Q))"));
    Placement placement;
    Rotation& r = placement.rotation;
    values >> placement.position.x >> placement.position.y >> placement.position.z >> r.x >> r.y >> r.z >>
        r.w;
    // Reading fails if fewer than seven numbers arrive, three of the position and four of the
    // rotation.
    EXPECT_FALSE(values.fail());
    return placement;
}

TEST_F(HostLayer, APlacementKeptOnOurSideIsTheHostsWhoeverMovesTheObject)
{
    const Document document = Document::create();
    const Object plate = addPlate(document, "Plate");
    // The host scales each rotation to unit length anew, and a length that is not exactly 1 changes bits.
    const Placement placed[] = {
        {},
        {{1.0 / 3, -2.0 / 7, 1e-17}, Rotation::aboutZ(kHalfPi)},
        {{-0.0, 5, 0}, Rotation::aboutZ(0.3)},
        {{1, 2, 3}, Rotation::about({1, 2, 3}, 1.1)},
        {{1, 2, 3}, Rotation::fromQuaternion(0.1, 0.2, 0.3, -0.9)},
        {{4, 0, 0}, {0.0, 0.0, 0.0, -1.0}},
        {{4, 0, 0}, {0.0, 0.0, 1.0 / 3, 1.0}},
    };
    // The three ways of placing an object must leave the same thing on our side, whether or not
    // the host's event is heard.
    const std::function<void(const Placement&)> ways[] = {
        [&](const Placement& p) { plate.setPlacement(p); },
        [&](const Placement& p) {
            setPlacements({{plate, p}}, SamePlacement::Set, Heard::Yes);
        },
        [&](const Placement& p) {
            setPlacements({{plate, p}}, SamePlacement::Skip, Heard::Quiet);
        },
    };
    // Each way runs through the whole list, so every placement is set over a different one and
    // Skip has real changes to make.
    for (const auto& way : ways)
        for (const Placement& wanted : placed) {
            way(wanted);
            // Exact equality is meant: the kept placement must hold the host's bits, not the
            // numbers that were asked for.
            EXPECT_EQ(plate.placement(), hostsPlacement(plate));
            EXPECT_THAT(placements({plate}), ElementsAre(hostsPlacement(plate)));
            // The position inside the shape's location has been through a transformation, so it is
            // held only to a tolerance.
            EXPECT_LT(
                distance(toPlacement(plate.shape().Location().Transformation()).position, wanted.position),
                1e-12);
        }

    // Many in one call, with equal rotations after one another and zeros of either sign: each gets its own.
    const Object many[] = {addPlate(document, "P1"), addPlate(document, "P2"), addPlate(document, "P3"),
                           addPlate(document, "P4")};
    // The first rotation equals the two after it by ==, since -0.0 == 0.0, yet differs in its
    // bits. Giving neighbours the same result because they compare equal would lose the sign of
    // the zero.
    const Rotation turns[] = {{0.0, 0.0, -0.0, 1.0}, {}, {}, Rotation::aboutZ(0.3)};
    std::vector<Placed> moves;
    for (std::size_t i = 0; i < std::size(many); ++i)
        moves.emplace_back(many[i], Placement{{double(i), 0, 0}, turns[i]});
    setPlacements(moves);
    for (std::size_t i = 0; i < std::size(many); ++i) {
        const Placement host = hostsPlacement(many[i]);
        EXPECT_EQ(host.position.x, double(i));
        // Only the sign bit tells -0.0 from 0.0. The comparison on the next line would pass for
        // either.
        EXPECT_EQ(std::signbit(host.rotation.z), std::signbit(turns[i].z)) << i;
        EXPECT_LT(std::abs(host.rotation.z - turns[i].z), 1e-15);
        EXPECT_EQ(many[i].placement(), host);
    }

    // Moved by others: a script, an undo, a shape that brings its own placement, a script that changes one
    // number of it, a new object of the same name, and the reading of the saved project.
    plate.setPlacement({});
    // From here on the host is changed behind our back, and a placement kept from an earlier read
    // must not be given out again.
    python("App.ActiveDocument.Plate.Placement = App.Placement(App.Vector(7, 0, 0), App.Rotation())");
    EXPECT_EQ(plate.placement().position, Vector3d(7, 0, 0));
    python("d = App.ActiveDocument\n"
           "d.UndoMode = 1\n"
           "d.openTransaction('move')\n"
           "d.Plate.Placement = App.Placement(App.Vector(8, 0, 0), App.Rotation())\n"
           "d.commitTransaction()");
    // Read between the change and its undo, so that 8 is the value kept when the undo brings back
    // 7.
    EXPECT_EQ(placements({plate}).front().position, Vector3d(8, 0, 0));
    python("App.ActiveDocument.undo()");
    EXPECT_EQ(plate.placement().position, Vector3d(7, 0, 0));
    python("import Part\n"
           "s = Part.makeCircle(1)\n"
           "s.Placement = App.Placement(App.Vector(0, 9, 0), App.Rotation())\n"
           "App.ActiveDocument.Plate.Shape = s");
    EXPECT_EQ(plate.placement(), hostsPlacement(plate));
    EXPECT_EQ(plate.placement().position, Vector3d(0, 9, 0));
    // The new plate has the name of the old one, which was last at (0, 9, 0), and must start at
    // the origin.
    plate.remove();
    const Object again = addPlate(document, "Plate");
    EXPECT_EQ(again.placement(), Placement());
    // Changes one number inside the placement instead of assigning a new one.
    python("App.ActiveDocument.Plate.Placement.Base.x = 1");
    EXPECT_EQ(again.placement().position, Vector3d(1, 0, 0));
    const Placement saved{{2, 3, 0}, Rotation::aboutZ(0.7)};
    again.setPlacement(saved);
    const std::string path = temp.path("placed.kest");
    // A second handle to the same document, since the first one is const and cannot be pointed at
    // the reopened file.
    Document reopened = document;
    reopened.saveAs(path);
    reopened.close();
    reopened = Document::open(path);
    const Object read(reopened, "Plate");
    EXPECT_EQ(read.placement(), hostsPlacement(read));
    EXPECT_LT(distance(read.placement().position, saved.position), 1e-12);
}

TEST_F(HostLayer, ShapesAndTypesReadInOneCallAreThoseReadOneByOne)
{
    const Document document = Document::create();
    // Made by the host, so that we know nothing of them yet: twins, and a group, which has no shape.
    python("import Part\n"
           "for name in ('Read', 'Twin'):\n"
           "    feature = App.ActiveDocument.addObject('Part::Feature', name)\n"
           "    feature.Shape = Part.makeCircle(1.0 / 3, App.Vector(2.0 / 7, 0, 0))\n"
           "    feature.Placement = App.Placement(App.Vector(10, 1.0 / 3, 0), App.Rotation(30, 0, 0))\n"
           "App.ActiveDocument.addObject('App::DocumentObjectGroup', 'Group')\n"
           "App.ActiveDocument.addObject('Part::Feature', 'Empty')");
    const Object read(document, "Read"), twin(document, "Twin"), group(document, "Group"),
        empty(document, "Empty");
    // The group and the empty feature are in the list to show that having no shape is no error.
    // Twin is left out, so that it is read on its own below and can be compared with Read.
    readShapes({read, group, empty});
    EXPECT_EQ(toBrep(read.shape()), toBrep(twin.shape()));
    EXPECT_EQ(toPlacement(read.shape().Location().Transformation()),
              toPlacement(twin.shape().Location().Transformation()));
    EXPECT_EQ(read.boundBox().minimum(), twin.boundBox().minimum());
    EXPECT_EQ(read.boundBox().maximum(), twin.boundBox().maximum());
    EXPECT_TRUE(group.shape().IsNull());
    EXPECT_TRUE(empty.shape().IsNull());

    // What was read follows a later move, and a change of the shape by the host.
    read.setPlacement({});
    // Back at the origin, the circle has its centre at x 2/7 and radius 1/3, so its box starts at
    // about (-0.048, -0.333).
    EXPECT_LT(distance(read.boundBox().minimum(), {2.0 / 7 - 1.0 / 3, -1.0 / 3}), 1e-9);
    python("App.ActiveDocument.Read.Shape = Part.makeCircle(3)");
    // The second reading of the same object must replace the shape kept from the first.
    readShapes({read});
    EXPECT_LT(distance(read.boundBox().maximum(), {3, 3}), 1e-9);
    // One missing object fails the whole reading, whereas the question for the type answers false
    // for it and keeps the order of the list.
    EXPECT_THROW(readShapes({twin, Object(document, "Gone")}), Error);
    EXPECT_THAT(areA({read, group, Object(document, "Gone"), empty}, Type::kFeature),
                ElementsAre(true, false, false, true));
}

TEST_F(HostLayer, AnObjectIsInOneGroupAndIsStillThereWhenItsDeletionIsRaised)
{
    // The quote in this name would end a Python string that it was put into unescaped, and the
    // rest would run as a statement.
    const Document document = Document::create("a'); raise SystemExit('");
    const Object cut = document.addGroup("Cut");
    const Object engrave = document.addGroup("Engrave");
    const Object a = addPlate(document, "A");
    const Object b = addPlate(document, "B");
    // The plate a is listed twice. Once it moves to the other group, no second entry of it may
    // stay behind here.
    cut.addMembers({a, b, a});
    engrave.addMember(a);
    EXPECT_THAT(cut.members(), ElementsAre(b));

    std::vector<std::string> seen;
    // The listener asks for the group while the deletion is under way, which works only if the
    // object and its membership are still there.
    const Connection deleted =
        Events::onObjectDeleted([&](const Object& object) { seen.push_back(object.group().name()); });
    document.removeObjects({a});
    b.remove();
    // Deleting through the document and through the object itself are both heard, in the order
    // they happened.
    EXPECT_THAT(seen, ElementsAre("Engrave", "Cut"));
    EXPECT_THAT(document.objects(), ElementsAre(cut, engrave));
}

TEST_F(HostLayer, TheListsOfObjectsFollowWhatTheHostChanges)
{
    // Kept between calls, they must still say what the host says after every change that anyone makes: a
    // stale list would leave a part out of the job.
    Document document = Document::create();
    const Object cut = document.addGroup("Cut");
    cut.addMember(addPlate(document, "A"));
    document.addGroup("Engrave");
    const auto names = [](const std::vector<Object>& objects) {
        std::string text;
        for (const Object& object : objects)
            text += object.name() + ' ';
        return text;
    };
    // Compares our four lists with what the host answers at that moment. Each call also fills
    // anything kept, so the next step starts from lists that could be stale. The group Cut must
    // exist throughout, because the script reads it by name.
    const auto expectAsTheHost = [&](const char* step) {
        const auto theirs = [&](const std::string& list) {
            // Our entries of the archive ride on an object that is no object of the job.
            return pythonValue("''.join(o.Name + ' ' for o in App.ActiveDocument." + list +
                               " if o.Name != 'KestEntries')");
        };
        EXPECT_EQ(names(document.objects()), theirs("Objects")) << step;
        EXPECT_EQ(names(document.objectsOfType(Type::kFeature)), theirs("findObjects('Part::Feature')"))
            << step;
        EXPECT_EQ(names(document.objectsOfType(Type::kGroup)),
                  theirs("findObjects('App::DocumentObjectGroup')"))
            << step;
        EXPECT_EQ(names(Object(document, "Cut").members()), theirs("Cut.Group")) << step;
    };
    expectAsTheHost("made by us");

    // One transaction for each step makes one undo take back exactly that step.
    const auto inTransaction = [](const std::string& statements) {
        python("d = App.ActiveDocument\nd.openTransaction('step')\n" + statements +
               "\nd.commitTransaction()");
    };
    // Transactions are recorded for undo only while this mode is on.
    python("App.ActiveDocument.UndoMode = 1");
    // Each step alone, since a change of a group outdates more than the creation of an object.
    const char* steps[] = {
        "d.addObject('Part::Feature', 'B')\nd.addObject('App::FeaturePython', 'T')",
        "d.Cut.addObject(d.B)",
        "d.Engrave.addObject(d.A)",
        "d.removeObject('T')",
        "d.removeObject('A')\nd.removeObject('Engrave')",
    };
    for (const char* step : steps) {
        inTransaction(step);
        expectAsTheHost(step);
    }
    // As many undos as there were steps lead back to the document as we made it, with every state
    // between compared once more.
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        python("App.ActiveDocument.undo()");
        expectAsTheHost("undone");
    }
    // Brings back the first step alone, and with it the object B that is removed at the end.
    python("App.ActiveDocument.redo()");
    expectAsTheHost("redone");

    // A reopened document under the same name holds what its file holds.
    const std::string path = temp.path("lists.kest");
    document.saveAs(path);
    const std::string saved = names(document.objects());
    document.close();
    document = Document::open(path);
    // The list must come from the file, not from what was kept for the closed document of that
    // name.
    EXPECT_EQ(names(document.objects()), saved);
    python("App.ActiveDocument.removeObject('B')");
    expectAsTheHost("reopened");
}

TEST_F(HostLayer, EntriesAreSavedInOrderReplacedAndReadBackAtTheEndOfARestore)
{
    // The length is given because the bytes start with a zero, which would otherwise end the
    // string. The names are out of alphabetical order, so that sorted entries would be noticed.
    std::vector<ArchiveEntries::Entry> wanted{{"z", std::string("\0\xff\r\n", 4)}, {"a.qvj", "job"}};
    // The list is captured by reference, so changing it later decides what the next save writes.
    const Connection saving = Events::onSaveStarted([&](const Document&, ArchiveEntries& entries) {
        for (const auto& [name, bytes] : wanted)
            entries.addKestFile(name, bytes);
    });
    Document document = Document::create();
    addPlate(document, "Plate").set2DCut(true);
    // The name has letters outside ASCII, so the path is tested along with the entries.
    const std::string path = temp.path("größe.kest");
    document.saveAsFromWindow(path);
    const auto names = archiveNames(path);
    EXPECT_EQ(*(std::find(names.begin(), names.end(), "z") + 1), "a.qvj");
    // A save from the window also puts a thumbnail into the archive.
    EXPECT_THAT(names, Contains("thumbnails/Thumbnail.png"));
    EXPECT_FALSE(Parameters("Document").has("CheckExtension"));
    EXPECT_FALSE(document.isModified());
    document.close();

    std::vector<std::string> events;
    const Connection started =
        Events::onRestoreStarted([&](const Document&) { events.emplace_back("start"); });
    // Listens for objects to show that a restore does not announce the plate as newly created: the
    // expected list has no "object" in it.
    const Connection created = Events::onObjectCreated([&](const Object&) { events.emplace_back("object"); });
    // The entry is read inside the handler, so its bytes must be available by the time the restore
    // is reported as finished.
    const Connection finished =
        Events::onRestoreFinished([&](const Document& d) { events.push_back(*d.readEntry("z")); });
    document = Document::open(path);
    EXPECT_THAT(events, ElementsAre("start", wanted[0].second));
    EXPECT_TRUE(document.object("Plate").is2DCut());

    wanted = {{"z", "new"}};
    // A save started by a script must ask for the entries just as our own does. What is no longer
    // handed over, here "a.qvj", disappears from the file.
    python("App.ActiveDocument.save()");
    EXPECT_EQ(archiveEntry(path, "z"), "new");
    EXPECT_THAT(archiveNames(path), Not(Contains("a.qvj")));

    // The host would add its own ending to a name that lacks it; the user's choice outlives our saves.
    Parameters("Document").setBool("CheckExtension", true);
    document.saveAs(temp.path("b.kest"));
    EXPECT_EQ(archiveEntry(temp.path("b.kest"), "z"), "new");
    // The check is still on after our save, although the file name kept its own ending.
    EXPECT_TRUE(Parameters("Document").getBool("CheckExtension"));
    Parameters("Document").remove("CheckExtension");
}

TEST_F(HostLayer, ASaveThatFailsLeavesTheEarlierFileAndTheDocumentsName)
{
    const Document document = Document::create();
    const std::string path = temp.path("a.kest");
    document.saveAs(path);
    const std::string before = Support::readFile(path);
    // Connected after the first save, so that only the failing one is counted.
    int finishes = 0;
    const Connection finished = Events::onSaveFinished([&](const Document&) { ++finishes; });

    // No file can be created in /proc. The finish must be reported even so, and the document must
    // keep its earlier name.
    EXPECT_THROW(document.saveAs("/proc/b.kest"), Error);
    EXPECT_EQ(document.fileName(), path);
    EXPECT_EQ(finishes, 1);

    // This save fails later than the one above, while the entries are being written, when the
    // target is a file that already exists and must keep its content.
    const Connection saving = Events::onSaveStarted(
        [&](const Document&, ArchiveEntries& entries) { entries.addKestFile("no/such/folder", "job"); });
    EXPECT_THROW(document.saveAs(path), Error);
    EXPECT_EQ(Support::readFile(path), before);
    // The exception is not the only sign: the console names the entry that could not be written.
    EXPECT_THAT(takeConsoleText(), testing::HasSubstr("no/such/folder"));
}

TEST_F(HostLayer, ClicksArriveWithWhatTheyHitAndCanBeKeptFromTheSelection)
{
    std::vector<Pick> picks;
    bool swallow = true;
    const Connection mouse = onMouseEvent([&](MouseEvent& event) {
        // A click is a move, a press and a release. Counting left presses alone gives one pick for
        // each click.
        if (event.kind == MouseEvent::Kind::Press && event.button == MouseEvent::Button::Left)
            picks.push_back(event.view.pick(event.position).value());
        // An event marked as handled goes no further into the host, so it selects nothing.
        event.handled = swallow;
    });
    const Document document = Document::create();
    const Object plate = addPlate(document, "Plate");
    settle(100);
    View(document).viewTop();
    View(document).fitAll();

    // The plate is only a wire, so the click has to land on an edge: y 50 is its upper one, and x
    // 100 further down its right one.
    clickInView(document, {30, 50});
    ASSERT_EQ(picks.size(), 1U);
    EXPECT_EQ(picks[0].object, plate);
    // The view works in whole pixels, so the point that was hit is only near the one asked for.
    EXPECT_LT(distance(picks[0].point, {30, 50}), 0.5);
    EXPECT_TRUE(Selection::objects(document).empty());

    std::vector<Object> added;
    const Connection selection = Selection::onChanged([&](const Selection::Change& change) {
        if (change.kind == Selection::Change::Kind::Added)
            added.push_back(change.object);
    });
    // The pick is made as before, but now the press also reaches the host, which selects the
    // plate.
    swallow = false;
    clickInView(document, {100, 20});
    EXPECT_EQ(picks.size(), 2U);
    EXPECT_THAT(added, ElementsAre(plate));
    EXPECT_THAT(Selection::objectsOfAllDocuments(), ElementsAre(plate));
}

TEST_F(HostLayer, ATaskDialogHearsItsButtonsAndIsDestroyedWithItsForm)
{
    struct Dialog : TaskDialog {
        explicit Dialog(std::string& record) : log(record) {}
        ~Dialog() override { log += "gone"; }
        QWidget* form() override { return label; }
        // The log is never empty after the addition, so this returns true and reject() below
        // returns false. The panel therefore stays open after Cancel, and OK can still be clicked.
        bool accept() override { return !(log += "accept ").empty(); }
        bool reject() override { return (log += "reject ").empty(); }
        void modifyStandardButtons(QDialogButtonBox& /*buttons*/) override { log += "buttons "; }
        std::string& log;
        QLabel* label = new QLabel("Content");
    };
    Document::create();
    std::string log;
    auto dialog = std::make_unique<Dialog>(log);
    // This pointer turns null when the widget is destroyed. It is taken before the dialog is
    // handed over, since the unique_ptr is empty afterwards.
    const QPointer<QWidget> form = dialog->form();
    TaskPanel::showDialog(std::move(dialog));
    settle();
    click(findButton("Cancel", comboTabs()->widget(1)));
    click(findButton("OK", comboTabs()->widget(1)));
    // The buttons are set up once, before any click, and the dialog is destroyed after the OK that
    // it agreed to.
    EXPECT_EQ(log, "buttons reject accept gone");
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(TaskPanel::hasDialog());
}

TEST_F(HostLayer, ApplyingTheHostsPreferencesIsNoticed)
{
    int applied = 0;
    const Connection connection = Events::onPreferencesApplied([&] { ++applied; });
    // Set up before the command that opens the dialog, so that the click on OK is ready when it
    // appears.
    expectDialog([](QDialog& dialog) { findButton("OK", &dialog)->click(); });
    runCommand("Std_DlgPreferences");
    settle(50);
    EXPECT_EQ(applied, 1);
}

TEST_F(HostLayer, ASubgroupDoesNotFillAParameterGroup)
{
    const Parameters group("Mod/Orvane");
    group.group("KestServers").setString("Default", "Größe");
    // The value lies one level down, and only the group's own values count.
    EXPECT_TRUE(group.isEmpty());
    EXPECT_EQ(group.group("KestServers").getString("Default"), "Größe");
    EXPECT_TRUE(group.getBool("Missing", true));
    // 0.125 is a power of two and so exact in binary, which makes the comparison for equality
    // below a fair one.
    group.setFloat("Value", 0.125);
    EXPECT_FALSE(group.isEmpty());
    EXPECT_EQ(group.getFloat("Value"), 0.125);
}

} // namespace
