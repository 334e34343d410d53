// The shapes of a job's preview: its paths, and the stock around them.
// Failures of the modelling library pass to the caller.
#pragma once

#include "Gui/Preview/Tube/TubeSolids.h"

#include <TopoDS_Shape.hxx>

namespace CindralGui {

struct PreviewPaths;

/// A compound of one edge for each line, however many points it has, and a vertex for each point.
TopoDS_Shape makePathsShape(const PreviewPaths& paths);

/// By the first word of the tube's shape name.
TubeSection previewSection(const Cindral::JobSettings& settings);

/// The whole length of the tube, and `endMargin` more at each end; `jobBox` gives the section of a four-sided
/// one. Null where there is none to show.
TopoDS_Shape makePreviewTube(const Cindral::JobSettings& settings, Geometry::BoundBox3d jobBox,
                             double endMargin);

/// The sheet, with its top in the plan. Null if it has no size.
TopoDS_Shape makePreviewSheet(const Cindral::JobSettings& settings);

/// A compound of the body's faces.
TopoDS_Shape bodyFaces(const TopoDS_Shape& body);

/// A compound of the body's edges, if need be without the long seams of a tube.
TopoDS_Shape bodyEdges(const TopoDS_Shape& body, bool skipAxialEdges);

} // namespace CindralGui
