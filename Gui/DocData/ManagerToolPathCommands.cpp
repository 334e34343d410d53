// The shapes that show a tool path's items.
// The kerf path itself comes from the contour geometry.
#include "Gui/DocData/ManagerToolPathCommands.h"

#include "Geometry/Shapes.h"
#include "Gui/Contours/CutPath.h"
#include "Host/Error.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS_Vertex.hxx>

namespace CindralGui {

PartCut toPartCut(const ToolPath& path, bool is2DCut)
{
    PartCut cut;
    cut.is2DCut = is2DCut;
    if (path.offsetItem)
        cut.offset = KerfOffset{path.offsetItem->offset, path.offsetItem->inner};
    for (const ToolPathTab& tab : path.liveItems())
        cut.tabs.push_back(
            {tab.point, tab.tabLength, tab.leadInLength, static_cast<std::uint32_t>(tab.flags)});
    return cut;
}

TopoDS_Shape ManagerToolPathCommands::makeOffsetShape(const Host::Object& part, const ToolPath& path,
                                                      const Cindral::JobSettings& settings)
{
    JobCut job;
    job.kerfCompensation = settings.kerfCompensation;
    job.kerfOffset = settings.kerfOffset;

    TopoDS_Shape shape;
    Host::runGuarded([&] { shape = makeToolPathShape(part.shape(), toPartCut(path, part.is2DCut()), job); });
    return shape;
}

TopoDS_Shape ManagerToolPathCommands::makeTabShape(const ToolPathTab& tab)
{
    return BRepBuilderAPI_MakeVertex(Geometry::toPnt(tab.point)).Vertex();
}

} // namespace CindralGui
