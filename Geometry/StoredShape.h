// Reads a shape as the host stores it in a project, from bytes that may come from anywhere.
// OpenCASCADE's own readers believe every count and every index, and crash on a wrong one.
#pragma once

#include <TopoDS_Shape.hxx>

#include <string_view>

namespace Geometry {

/// From BREP text, or from the binary form that the host saves when the user prefers it. Meshes are left out.
/// A null shape when the bytes are damaged or hold none.
TopoDS_Shape readStoredShape(std::string_view bytes);

} // namespace Geometry
