// The shapes that show a tool path's items, and the step from those items to the contour geometry's values.
// The job writer takes the same step, so that what is shown is what is cut.
#pragma once

#include "App/Project/JobSettings.h"
#include "Gui/Contours/CutSettings.h"
#include "Gui/DocData/ToolPath.h"

#include <TopoDS_Shape.hxx>

namespace CindralGui {

/// The offset and the live items.
PartCut toPartCut(const ToolPath& path, bool is2DCut);

/// All that the shape of a kerf display depends on.
struct KerfDisplaySource {
    KerfDisplaySource(const Host::Object& part, const ToolPath& path, const Cindral::JobSettings& settings);
    /// With Host::Object::is2DCut() of the part, read already.
    KerfDisplaySource(const Host::Object& part, bool is2DCut, const ToolPath& path,
                      const Cindral::JobSettings& settings);

    /// Whether both give the same shape, wherever the part lies.
    bool givesSameShape(const KerfDisplaySource& other) const;

    TopoDS_Shape shape;
    PartCut cut;
    double kerfOffset;
};

class ManagerToolPathCommands {
public:
    /// The part's path as the job will cut it, in document coordinates; a null shape when none can be made.
    static TopoDS_Shape makeOffsetShape(const KerfDisplaySource& source);
    /// A vertex, in the owner's frame.
    static TopoDS_Shape makeTabShape(const ToolPathTab& tab);
};

} // namespace CindralGui
