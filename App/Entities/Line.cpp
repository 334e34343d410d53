// A straight element.
// Its shape is a bare edge, where the other curves make wires.
#include "App/Entities/Line.h"

#include "Geometry/Shapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <TopoDS_Edge.hxx>

namespace Cindral {

bool KestCAMLine::contains(const KestCAMEntity& other, bool /*byStart*/) const
{
    const auto* line = dynamic_cast<const KestCAMLine*>(&other);
    const Segment own = toSegment();
    return line && own.contains(line->getStartPoint()) && own.contains(line->getEndPoint());
}

Geometry::BoundBox3d KestCAMLine::calculateBoundingBox() const
{
    return Geometry::BoundBox3d::spanning(getStartPoint(), getEndPoint());
}

void KestCAMLine::calculateShape()
{
    setShape(BRepBuilderAPI_MakeEdge(Geometry::toPnt(getStartPoint() + getPositionOffset()),
                                     Geometry::toPnt(getEndPoint() + getPositionOffset()))
                 .Edge());
}

} // namespace Cindral
