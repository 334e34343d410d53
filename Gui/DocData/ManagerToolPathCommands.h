// The shapes that show a tool path's items, and the step from those items to the contour geometry's values.
// The job writer takes the same step, so that what is shown is what is cut.
#pragma once

#include "App/Project/JobSettings.h"
#include "Gui/Contours/CutSettings.h"
#include "Gui/DocData/ToolPath.h"

namespace CindralGui {

/// The offset and the live items.
PartCut toPartCut(const ToolPath& path, bool is2DCut);

class ManagerToolPathCommands {
public:
    /// The part's path as the job will cut it, in document coordinates; a null shape when none can be made.
    static TopoDS_Shape makeOffsetShape(const Host::Object& part, const ToolPath& path,
                                        const Cindral::JobSettings& settings);
    /// A vertex, in the owner's frame.
    static TopoDS_Shape makeTabShape(const ToolPathTab& tab);
};

} // namespace CindralGui
