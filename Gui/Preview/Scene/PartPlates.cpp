// From cut contours to plates: sort them into outlines and holes,
// close each outline, and extrude its face.
#include "Gui/Preview/Scene/PartPlates.h"

#include "App/PartNumber.h"
#include "Geometry/Shapes.h"
#include "Gui/Preview/EdgePieces.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <ShapeFix_Face.hxx>
#include <Standard_ConstructionError.hxx>
#include <Standard_TypeMismatch.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>

namespace CindralGui {
namespace {

constexpr std::size_t kMostPartsWithHoles = 9;
/// For a stock without a thickness.
constexpr double kThinnestPlate = 0.1;

// Part 0 stands for no part: makePlate gives holes only to an outline with another number.
struct PartWire {
    int part = 0;
    TopoDS_Wire wire;
};

// For a closed wire both ends are the same point, which is how makePartPlates tells a hole from a
// slit.
EdgeEnds endsOf(const TopoDS_Wire& wire)
{
    TopoDS_Vertex first;
    TopoDS_Vertex last;
    TopExp::Vertices(wire, first, last);
    if (first.IsNull() || last.IsNull())
        throw Standard_ConstructionError("A cut contour has no ends");
    return {BRep_Tool::Pnt(first), BRep_Tool::Pnt(last)};
}

bool meet(const gp_Pnt& a, const gp_Pnt& b)
{
    return a.IsEqual(b, Precision::Confusion());
}

/// One closed wire through all pieces.
TopoDS_Wire joined(const std::vector<TopoDS_Wire>& pieces)
{
    BRepBuilderAPI_MakeWire maker;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        // The explorer follows the edges as they connect, whatever order they are stored in. The
        // maker needs that, since an edge must touch the wire built so far.
        for (BRepTools_WireExplorer edge(pieces[index]); edge.More(); edge.Next())
            maker.Add(edge.Current());
        const gp_Pnt from = endsOf(pieces[index]).second;
        // The remainder leads from the last piece back to the first: three pieces are linked 0 to
        // 1, 1 to 2 and 2 to 0. A single piece is its own successor, so an open one is closed with
        // a line from its end to its start and a closed one gets none.
        const gp_Pnt to = endsOf(pieces[(index + 1) % pieces.size()]).first;
        if (!meet(from, to))
            maker.Add(straightEdge(from, to));
    }
    if (!maker.IsDone())
        throw Standard_ConstructionError("The outline of a part cannot be closed");
    return maker.Wire();
}

// A new outline starts wherever the part number changes, so the order of the pieces matters.
// Pieces of parts 1, 1, 2, 1 give three outlines: the first two joined, then part 2, then part 1
// once more.
std::vector<PartWire> joinedByPart(const std::vector<PartWire>& pieces)
{
    std::vector<PartWire> outlines;
    std::vector<TopoDS_Wire> run;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        run.push_back(pieces[index].wire);
        if (index + 1 == pieces.size() || pieces[index + 1].part != pieces[index].part) {
            outlines.push_back({pieces[index].part, joined(run)});
            run.clear();
        }
    }
    return outlines;
}

// Lies at the bottom of the box, so the plate made from it hangs below the job.
TopoDS_Wire rectangleOver(const Geometry::BoundBox3d& box)
{
    const double z = box.minZ;
    return BRepBuilderAPI_MakePolygon(gp_Pnt(box.minX, box.minY, z), gp_Pnt(box.maxX, box.minY, z),
                                      gp_Pnt(box.maxX, box.maxY, z), gp_Pnt(box.minX, box.maxY, z), true)
        .Wire();
}

TopoDS_Shape makePlate(const PartWire& outline, const std::vector<PartWire>& holes, double thickness)
{
    // The second argument accepts flat wires only, which makes a bent outline fail here instead of
    // yielding a curved face.
    BRepBuilderAPI_MakeFace face(outline.wire, true);
    if (!face.IsDone())
        throw Standard_ConstructionError("The outline of a part is not flat");
    for (const PartWire& hole : holes) {
        if (outline.part != 0 && hole.part == outline.part)
            face.Add(hole.wire);
    }
    // Contours are drawn in either direction, but a face needs its holes to run against its outline.
    ShapeFix_Face fix(face.Face());
    fix.FixOrientation();
    // Extruded downwards, so the outline stays on the top side, level with the paths that were
    // cut.
    return BRepPrimAPI_MakePrism(fix.Face(), gp_Vec(0.0, 0.0, -thickness)).Shape();
}

} // namespace

TopoDS_Shape makePartPlates(const std::vector<CutOutline>& outlines, const Geometry::BoundBox3d& jobBox,
                            double thickness)
{
    std::vector<PartWire> pieces;
    std::vector<PartWire> holes;
    for (const CutOutline& outline : outlines) {
        // Checked before the cast below, which needs a wire.
        if (outline.wire.IsNull() || outline.wire.ShapeType() != TopAbs_WIRE)
            throw Standard_TypeMismatch(("The cut contour " + outline.label + " is not a wire").c_str());
        const Cindral::PartNumber number = Cindral::partNumberOf(outline.label);
        const PartWire wire{number.part, TopoDS::Wire(outline.wire)};
        if (number.isOutline())
            pieces.push_back(wire);
        else if (const EdgeEnds ends = endsOf(wire.wire);
                 meet(ends.first, ends.second)) // A slit takes nothing away.
            holes.push_back(wire);
    }

    std::vector<PartWire> parts = joinedByPart(pieces);
    // No contour is marked as an outline, so one rectangle stands in for the whole job. Its part
    // number 0 means that it gets no holes.
    if (parts.empty()) {
        if (!(jobBox.isValid() && jobBox.lengthX() > 0.0 && jobBox.lengthY() > 0.0))
            return {};
        parts.push_back({0, rectangleOver(jobBox)});
    }
    // makePlate goes through all holes for each part, so the work grows with parts times holes.
    // The limit applies to the job as a whole: with ten parts none of them shows a hole.
    if (parts.size() > kMostPartsWithHoles)
        holes.clear();

    std::vector<TopoDS_Shape> plates;
    plates.reserve(parts.size());
    // A thickness of zero or less would leave nothing to extrude, so such a plate is made 0.1
    // thick.
    for (const PartWire& part : parts)
        plates.push_back(makePlate(part, holes, thickness > 0.0 ? thickness : kThinnestPlate));
    return Geometry::makeCompound(plates);
}

} // namespace CindralGui
