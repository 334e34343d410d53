// A shape entry of a project, text or binary: reading it, measuring it, and handing it on as the host takes
// it. Nothing else is done with a shape before the host has it.
#include "Geometry/Shapes.h"
#include "Geometry/StoredShape.h"
#include "tests/Fuzz/Fuzzer.h"

#include <Standard_Failure.hxx>

void Testing::fuzz(std::string_view bytes)
{
    const TopoDS_Shape shape = Geometry::readStoredShape(bytes);
    if (shape.IsNull())
        return;
    try {
        Geometry::boundingBox(shape);
    } catch (const Standard_Failure&) {
        return;
    }
    Geometry::fromBrep(Geometry::toBrep(shape));
}
