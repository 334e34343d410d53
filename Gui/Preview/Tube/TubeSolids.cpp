// Tube bodies from OpenCASCADE's primitives:
// an outer bar, less an inner one.
#include "Gui/Preview/Tube/TubeSolids.h"

#include "App/Project/JobSettings.h"
#include "Gui/Preview/EdgePieces.h"
#include "Support/Strings.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Precision.hxx>
#include <Standard_ConstructionError.hxx>

namespace CindralGui {
namespace {

using Geometry::BoundBox3d;

/// A wall no thicker than this is none.
constexpr double kNoWall = 1e-5;
/// A corner of a smaller radius is sharp.
constexpr double kSharpCorner = 0.001;
/// Keeps a strip of each side where the corners of a rectangle would meet; a fillet cannot use up a whole
/// face.
constexpr double kFilletClearance = 0.01;

/// OpenCASCADE's own checks of sizes are compiled out of its release builds.
void require(bool condition, const char* problem)
{
    if (!condition)
        throw Standard_ConstructionError(problem);
}

// Also false for a value that is not a number, since both comparisons then fail.
bool isSize(double size)
{
    return size > Precision::Confusion() && size < Precision::Infinite();
}

double bodyLength(const BoundBox3d& box, double endMargin)
{
    const double length = box.lengthX() + 2.0 * endMargin;
    require(isSize(length), "The tube has no length");
    return length;
}

TopoDS_Shape hollowedOut(const TopoDS_Shape& outer, const TopoDS_Shape& inner)
{
    // Both bodies start at the same x and have the same length, so the bore runs out through both
    // ends.
    BRepAlgoAPI_Cut cut(outer, inner);
    require(cut.IsDone() && !cut.HasErrors(), "The tube cannot be hollowed out");
    return cut.Shape();
}

TopoDS_Shape makeBar(const BoundBox3d& box, double height, double inset, double endMargin)
{
    const double sizeY = box.lengthY() - 2.0 * inset;
    const double sizeZ = height - 2.0 * inset;
    require(isSize(sizeY) && isSize(sizeZ), "The wall fills the whole tube");
    // The bar keeps the box's place in Y but is centred on z = 0. A height of 40 with an inset of
    // 2 runs from z -18 to 18.
    const gp_Pnt corner(box.minX - endMargin, box.minY + inset, inset - height / 2.0);
    return BRepPrimAPI_MakeBox(corner, bodyLength(box, endMargin), sizeY, sizeZ).Shape();
}

/// Rounds the four long edges of a bar whose shorter side is `side`.
TopoDS_Shape rounded(const TopoDS_Shape& bar, double radius, double side)
{
    // The limit is strict: on a side of 40, a radius of 20 is refused, because the two fillets
    // would leave no flat strip between them.
    require(isSize(radius) && 2.0 * radius < side, "The corner radius does not fit the tube");
    BRepFilletAPI_MakeFillet fillet(bar);
    for (const TopoDS_Edge& edge : distinctEdges(bar)) {
        if (runsAlongTubeAxis(edge))
            fillet.Add(radius, edge);
    }
    fillet.Build();
    require(fillet.IsDone(), "The corners of the tube cannot be rounded");
    return fillet.Shape();
}

double filletBase(const BoundBox3d& box, double cornerRadius, double inset)
{
    // maxY and maxZ are coordinates, which equal half the sides for a box centred on the axis.
    // Such a box of 100 by 40 with a corner radius of 30 gives 20, and 18 with an inset of 2.
    return std::min({box.maxY, box.maxZ, cornerRadius}) - inset;
}

} // namespace

TubeSection tubeSection(const Cindral::JobSettings& settings, std::string_view shapeName)
{
    if (!settings.tube)
        return TubeSection::None;
    if (Support::equalsNoCase(shapeName, "Round"))
        return TubeSection::Round;
    // A width of 40 with a radius of 20 counts as round; as a square it would fail the strict
    // limit in rounded(). The comparison is exact.
    if (Support::equalsNoCase(shapeName, "Square"))
        return settings.tubeWidth == 2.0 * settings.cornerRadius ? TubeSection::Round : TubeSection::Square;
    return Support::equalsNoCase(shapeName, "Rectangle") ? TubeSection::Rectangle : TubeSection::None;
}

TopoDS_Shape makeTubeBody(TubeSection section, const Cindral::JobSettings& settings, const BoundBox3d& box,
                          double endMargin)
{
    // Only the X range is checked here, because a round tube takes nothing else from the box.
    if (section == TubeSection::None || box.minX > box.maxX)
        return {};
    if (section == TubeSection::Round)
        return makeRoundTubeSolid(box, settings.tubeWidth / 2.0, settings.thickness, endMargin);
    // The four-sided bodies also need the box's Y and Z. Without a wall, the inner bar would match
    // the outer one and the cut would leave nothing.
    if (!box.isValid() || settings.thickness <= kNoWall)
        return {};
    // Both makers have the same signature, so one call with no inset gives the outside and a
    // second, inset by the wall, gives the bore.
    const auto makeSolid = section == TubeSection::Square ? makeSquareTubeSolid : makeRectangleTubeSolid;
    return hollowedOut(makeSolid(box, settings.cornerRadius, 0.0, endMargin),
                       makeSolid(box, settings.cornerRadius, settings.thickness, endMargin));
}

TopoDS_Shape makeRoundTubeSolid(const BoundBox3d& box, double outerRadius, double wall, double endMargin)
{
    require(isSize(outerRadius), "The tube has no diameter");
    const gp_Ax2 axis(gp_Pnt(box.minX - endMargin, 0.0, 0.0), gp::DX());
    const double length = bodyLength(box, endMargin);
    TopoDS_Shape outer = BRepPrimAPI_MakeCylinder(axis, outerRadius, length).Shape();
    if (wall <= kNoWall)
        return outer;
    // A diameter of 40 with a wall of 2 leaves a bore of radius 18; a wall as thick as the radius
    // throws.
    require(isSize(outerRadius - wall), "The wall fills the whole tube");
    return hollowedOut(outer, BRepPrimAPI_MakeCylinder(axis, outerRadius - wall, length).Shape());
}

TopoDS_Shape makeRectangleTubeSolid(const BoundBox3d& box, double cornerRadius, double inset,
                                    double endMargin)
{
    TopoDS_Shape bar = makeBar(box, box.lengthZ(), inset, endMargin);
    const double radius = filletBase(box, cornerRadius, inset);
    if (radius < kSharpCorner)
        return bar;
    // For a centred box of 100 by 40 and a radius of 20, the fillet gets 19.99, and twice that
    // stays below the side of 40.
    return rounded(bar, radius - kFilletClearance, std::min(box.lengthY(), box.lengthZ()) - 2.0 * inset);
}

TopoDS_Shape makeSquareTubeSolid(const BoundBox3d& box, double cornerRadius, double inset, double endMargin)
{
    TopoDS_Shape bar = makeBar(box, box.lengthY(), inset, endMargin);
    // The inset decides only whether the corners are rounded at all. With a radius of 5, a wall of
    // 3 leaves 2 and the bore is rounded with the full 5, while a wall of 5 leaves 0 and the bore
    // stays sharp.
    if (filletBase(box, cornerRadius, inset) < kSharpCorner)
        return bar;
    return rounded(bar, cornerRadius, box.lengthY() - 2.0 * inset);
}

} // namespace CindralGui
