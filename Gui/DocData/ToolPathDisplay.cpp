// The display objects of kerf offsets, tabs and lead-ins.
// Their shapes are kept in the owner's frame under the owner's placement, so a move only changes a placement.
#include "Gui/DocData/ToolPath.h"

#include "App/PartNumber.h"
#include "Geometry/Shapes.h"
#include "Gui/DocData/ManagerToolPathCommands.h"
#include "Host/Error.h"
#include "Support/Strings.h"

namespace CindralGui {
namespace {

constexpr Host::Color kOffsetColor{0.95F, 1.0F, 0.95F};
constexpr Host::Color kDraggedColor{1.0F, 1.0F, 0.0F};
constexpr Host::Color kManualTabColor{1.0F, 0.0F, 1.0F};
constexpr Host::Color kAutomaticTabColor{1.0F, 0.5F, 1.0F};
constexpr Host::Color kLeadInColor{0.6F, 0.0F, 0.6F};
constexpr Host::Color kLeadInAndTabColor{0.8F, 0.0F, 0.8F};

constexpr double kOffsetLineWidth = 3.0;
constexpr double kTabPointSize = 12.0;

} // namespace

bool isDisplayObjectName(const std::string& name)
{
    return Support::startsWith(name, kOffsetObjectName) || Support::startsWith(name, kTabObjectName);
}

void ToolPathItem::setVisible(bool visible) const
{
    if (displayObject)
        displayObject.view().setVisible(visible);
}

void ToolPathItem::removeObject()
{
    if (const Host::Object object = std::exchange(displayObject, {}))
        Host::runGuarded([&] { object.remove(); });
}

/// The shape in the owner's frame, under the owner's placement.
TopoDS_Shape ToolPathOffSet::displayShape(const TopoDS_Shape& shape) const
{
    return displayShape(shape, owner.placement());
}

TopoDS_Shape ToolPathOffSet::displayShape(const TopoDS_Shape& shape, const Geometry::Placement& placement)
{
    const TopoDS_Shape local = Geometry::makeCompound({Geometry::moved(shape, placement.inverse())});
    return Geometry::moved(local, placement);
}

void ToolPathOffSet::createObject(bool visible, const TopoDS_Shape& shape)
{
    const std::string& ownerName = owner.name();
    const std::string number = ownerName.substr(Cindral::withoutTrailingDigits(ownerName).size());
    std::string name = kOffsetObjectName + number;
    // All holes of a part beyond the 999th share a number, and the host goes through every name for a free
    // one.
    if (owner.document().object(name))
        name = kOffsetObjectName + ('_' + ownerName);
    Host::FeatureLook look;
    look.lineColor = kOffsetColor;
    look.lineWidth = kOffsetLineWidth;
    look.pointColor = kOffsetColor;
    look.pointSize = 1.0;
    look.visible = visible;
    // Made again from the part when the project opens.
    look.shapeSaved = false;
    displayObject = owner.document().addFeature(name, look, displayShape(shape));
    displayFrame = {};
}

void ToolPathOffSet::setDisplayShape(const TopoDS_Shape& shape)
{
    displayObject.setShape(displayShape(shape));
    displayFrame = {};
}

void ToolPathOffSet::followOwner() const
{
    if (!owner || !displayObject)
        return;
    // The host works as hard for a placement that stays the same.
    if (const Geometry::Placement wanted = owner.placement() * displayFrame;
        !(displayObject.placement() == wanted))
        displayObject.setPlacement(wanted);
}

Host::Color ToolPathTab::color(bool highlighted) const
{
    if (highlighted)
        return kDraggedColor;
    if (isLeadIn())
        return (flags & TabFlags::kAlsoTab) != 0 ? kLeadInAndTabColor : kLeadInColor;
    return flags == TabFlags::kManual ? kManualTabColor : kAutomaticTabColor;
}

void ToolPathTab::createObject()
{
    displayObject = owner.document().addFeature(kTabObjectName);
    updateStyle(false);
}

void ToolPathTab::updateObject() const
{
    if (owner && displayObject)
        updateObject(owner.placement());
}

void ToolPathTab::updateObject(const Geometry::Placement& ownerPlacement) const
{
    if (displayObject)
        displayObject.setShape(Geometry::moved(ManagerToolPathCommands::makeTabShape(*this), ownerPlacement));
}

void ToolPathTab::updateStyle(bool highlighted) const
{
    if (!displayObject)
        return;
    const Host::ViewProvider view = displayObject.view();
    view.setSelectable(false);
    if (view.has("SelectionStyle"))
        view.set("SelectionStyle", "BoundBox");
    view.setDisplayMode("Points");
    view.setPointSize(kTabPointSize);
    view.setPointColor(color(highlighted));
}

} // namespace CindralGui
