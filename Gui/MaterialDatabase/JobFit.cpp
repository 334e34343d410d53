// Fits a whole job to its stock: shifts it to the origin, or stretches it along or round a tube.
// Each can be taken back once.
#include "Gui/MaterialDatabase/JobFit.h"

#include "App/Text/TextObject.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/JobObjects.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/MaterialDatabase/StockLayout.h"

#include <BRepBuilderAPI_GTransform.hxx>
#include <gp_GTrsf.hxx>

#include <cmath>
#include <utility>

namespace CindralGui::Materials {

namespace {

using Geometry::Vector3d;

/// The job's box is rounded to hundredths, so a job that misses its length by no more than that fits already.
constexpr double kFitsAlready = 0.005;
/// What rounding leaves between the origin and a job that has been moved there.
constexpr double kNoShift = 1e-6;

std::vector<Cindral::TextObject> jobTexts(const Host::Document& document)
{
    std::vector<Cindral::TextObject> texts;
    for (const Host::Object& object : inJobGroups(getGroupMembers(document, Host::Type::kPythonFeature)))
        if (Cindral::isText(object))
            texts.emplace_back(object);
    return texts;
}

/// Not rounded, so that the job lands on the origin exactly.
Geometry::BoundBox3d exactJobBox(const Host::Document& document)
{
    Geometry::BoundBox3d job;
    for (const Geometry::BoundBox3d& box : getTakenBoxes(document))
        job.add(box);
    return job;
}

void moveJob(const Host::Document& document, const Vector3d& offset)
{
    if (offset == Vector3d())
        return;
    for (const Host::Object& part : getPlacedJobObjects(document))
        part.setPlacement(part.placement().moved(offset));
    for (const Cindral::TextObject& text : jobTexts(document))
        text.move(offset);
}

/// Takes `from` to `to` on one axis.
bool stretchJob(const Host::Document& document, Axis axis, double from, double to)
{
    if (from <= 0.0 || to <= 0.0 || std::abs(to - from) <= kFitsAlready)
        return false;
    const double factorX = axis == Axis::X ? to / from : 1.0;
    const double factorY = axis == Axis::Y ? to / from : 1.0;
    gp_GTrsf stretch;
    stretch.SetValue(1, 1, factorX);
    stretch.SetValue(2, 2, factorY);

    // All shapes first: if one cannot be stretched, the job stays as it was.
    std::vector<std::pair<Host::Object, TopoDS_Shape>> stretched;
    for (const GroupMember& part : getPartObjects(document))
        if (const TopoDS_Shape shape = part.object.shape(); !shape.IsNull())
            stretched.emplace_back(part.object, BRepBuilderAPI_GTransform(shape, stretch, true).Shape());

    ManagerToolPaths::instance().clearToolPaths(document);
    for (const auto& [part, shape] : stretched)
        part.setShape(shape);
    if (axis == Axis::Y)
        for (const Cindral::TextObject& text : jobTexts(document))
            text.scale(factorX, factorY);
    return true;
}

} // namespace

void JobFit::moveToOrigin(const Host::Document& document, bool alongX, bool alongY)
{
    const Geometry::BoundBox3d job = exactJobBox(document);
    if (!job.isValid())
        return;
    const Vector3d shift(alongX ? -job.minX : 0.0, alongY ? -job.minY : 0.0);
    moveJob(document, shift);
    // A second press finds the job at the origin, and must not make the first one final.
    m_shift = {std::abs(shift.x) > kNoShift ? shift.x : m_shift.x,
               std::abs(shift.y) > kNoShift ? shift.y : m_shift.y};
}

bool JobFit::resetOrigin(const Host::Document& document)
{
    const Vector3d shift = std::exchange(m_shift, {});
    moveJob(document, -shift);
    return shift != Vector3d();
}

bool JobFit::scaleToFit(const Host::Document& document, Axis axis, double length)
{
    const Geometry::BoundBox3d job = jobBox(document);
    if (!stretchJob(document, axis, axis == Axis::X ? job.lengthX() : job.lengthY(), length))
        return false;
    isScaled(axis) = true;
    return true;
}

bool JobFit::resetScale(const Host::Document& document, Axis axis, double length)
{
    if (!std::exchange(isScaled(axis), false))
        return false;
    return stretchJob(document, axis, length,
                      axis == Axis::X ? jobBox(document).lengthX() : ManagerToolPaths::instance().jobExtentY);
}

} // namespace CindralGui::Materials
