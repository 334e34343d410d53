// Python features that show as coloured lines.
// Mod/CindralLines.py is the proxy that the host restores; the scene graph below its node is built here.
#include "Host/LineFeature.h"

#include "Host/Python/Bridge.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <set>

namespace Host {
namespace {

constexpr const char* kProxyModule = "CindralLines";

/// Pixels. Thinner than the lines of parts, so that small letters stay legible.
constexpr float kLineWidth = 1.0F;

// Holds one entry for each living RedrawOnce, so an object may be in it several times. With two of
// them on one object, the end of the first leaves a count of 1 and redraws stay suppressed until
// the second ends.
std::multiset<Object>& heldBack()
{
    static std::multiset<Object> objects;
    return objects;
}

// Joins the polylines into one coordinate list plus a vertex count for each: polylines of 3 and 2
// points give five points and the counts 3 and 2.
void addLines(SoGroup& group, const LineSet& set)
{
    std::vector<SbVec3f> points;
    std::vector<int32_t> counts;
    for (const auto& polyline : set.polylines) {
        for (const Geometry::Vector3d& p : polyline)
            points.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
        counts.push_back(static_cast<int32_t>(polyline.size()));
    }
    if (points.empty())
        return;

    // The sets are siblings under one separator, so each needs its own colour and coordinates
    // ahead of its lines, or it would take those of the set before.
    auto* color = new SoBaseColor;
    color->rgb.setValue(set.color.red, set.color.green, set.color.blue);
    group.addChild(color);
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, static_cast<int>(points.size()), points.data());
    group.addChild(coordinates);
    auto* lines = new SoLineSet;
    lines->numVertices.setValues(0, static_cast<int>(counts.size()), counts.data());
    group.addChild(lines);
}

void fill(SoGroup& group, const std::vector<LineSet>& sets)
{
    group.removeAllChildren();
    // The separator keeps the light model, line width and colours from reaching nodes drawn after
    // the group.
    auto* content = new SoSeparator;
    group.addChild(content);
    auto* unlit = new SoLightModel;
    unlit->model = SoLightModel::BASE_COLOR;
    content->addChild(unlit);
    auto* style = new SoDrawStyle;
    style->lineWidth = kLineWidth;
    content->addChild(style);
    for (const LineSet& set : sets)
        addLines(*content, set);
}

} // namespace

// A later call replaces the painter, since it assigns the module's redraw anew.
void setLinePainter(LinePainter painter)
{
    Python::call([&] {
        const auto redraw = [paint = std::move(painter)](py::handle feature, std::uintptr_t node) {
            runGuarded([&] {
                // The node arrives as a plain address, which must be that of a living SoGroup.
                const Object object = Python::toObject(feature);
                if (heldBack().count(object) == 0)
                    fill(*reinterpret_cast<SoGroup*>(node), paint(object));
            });
        };
        py::module_::import(kProxyModule).attr("redraw") = py::cpp_function(redraw);
    });
}

void showAsLines(const Object& object)
{
    Python::call([&] {
        const py::object view = Python::find(object.view());
        if (!view.is_none())
            view.attr("Proxy") = py::module_::import(kProxyModule).attr("ViewProxy")();
    });
}

RedrawOnce::RedrawOnce(Object object) : m_object(std::move(object))
{
    heldBack().insert(m_object);
}

RedrawOnce::~RedrawOnce()
{
    // Erasing by iterator removes a single entry; erasing by value would also release other holds
    // on the object. It comes before the draw, as a redraw skips objects still held.
    heldBack().erase(heldBack().find(m_object));
    runGuarded([this] {
        Python::call([this] {
            // Without a view the proxy is None, which has no draw, so nothing happens.
            const py::object proxy = py::getattr(Python::find(m_object.view()), "Proxy", py::none());
            if (py::hasattr(proxy, "draw"))
                proxy.attr("draw")();
        });
    });
}

} // namespace Host
