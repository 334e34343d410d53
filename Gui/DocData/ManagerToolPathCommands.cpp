// The shapes that show a tool path's items.
// The kerf path itself comes from the contour geometry.
#include "Gui/DocData/ManagerToolPathCommands.h"

#include "Geometry/Shapes.h"
#include "Gui/Contours/CutPath.h"
#include "Host/Error.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS_Vertex.hxx>

namespace CindralGui {

// Turns a tool path's items into plain values for the contour geometry, and makes shapes from
// them. toPartCut() copies the offset and the live tabs, and KerfDisplaySource joins them with the
// part's shape and the job's kerf offset. makeOffsetShape() works from that source alone, so
// comparing two sources with givesSameShape() is enough to tell whether a display would come out
// the same.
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

KerfDisplaySource::KerfDisplaySource(const Host::Object& part, const ToolPath& path,
                                     const Cindral::JobSettings& settings)
    : KerfDisplaySource(part, part.is2DCut(), path, settings)
{}

KerfDisplaySource::KerfDisplaySource(const Host::Object& part, bool is2DCut, const ToolPath& path,
                                     const Cindral::JobSettings& settings)
    : shape(part.shape()), cut(toPartCut(path, is2DCut)), kerfOffset(settings.kerfOffset)
{}

bool KerfDisplaySource::givesSameShape(const KerfDisplaySource& other) const
{
    // Compared exactly, without tolerance, so the slightest move of a tab counts as a change.
    const auto sameTab = [](const TabPoint& a, const TabPoint& b) {
        return a.point == b.point && a.tabLength == b.tabLength && a.leadInLength == b.leadInLength &&
               a.flags == b.flags;
    };
    // A path without an offset item compares equal to one whose offset has the default values.
    const KerfOffset kerf = cut.offset.value_or(KerfOffset());
    const KerfOffset otherKerf = other.cut.offset.value_or(KerfOffset());
    // IsPartner() ignores location and orientation but asks for the same underlying shape, so a
    // moved part matches while a rebuilt one does not, even with equal geometry. The tabs must
    // also match in number and order.
    return shape.IsPartner(other.shape) && kerfOffset == other.kerfOffset &&
           cut.is2DCut == other.cut.is2DCut && kerf.offset == otherKerf.offset &&
           kerf.inside == otherKerf.inside &&
           std::equal(cut.tabs.begin(), cut.tabs.end(), other.cut.tabs.begin(), other.cut.tabs.end(),
                      sameTab);
}

TopoDS_Shape ManagerToolPathCommands::makeOffsetShape(const KerfDisplaySource& source)
{
    // As on a sheet: a tube changes only where the cut starts and how finely arcs are divided, and neither
    // shows.
    JobCut job;
    job.kerfOffset = source.kerfOffset;

    TopoDS_Shape shape;
    // The result is declared outside the guarded call, so it stays null when the geometry fails
    // before assigning it.
    Host::runGuarded([&] { shape = makeToolPathShape(source.shape, source.cut, job); });
    return shape;
}

TopoDS_Shape ManagerToolPathCommands::makeTabShape(const ToolPathTab& tab)
{
    return BRepBuilderAPI_MakeVertex(Geometry::toPnt(tab.point)).Vertex();
}

} // namespace CindralGui
