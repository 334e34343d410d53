// What the importers make of each element that they read, before it becomes an object of a document.
// Only addToDocument(), and what follows it, needs the host.
#pragma once

#include "App/Groups.h"
#include "Host/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Cindral {

enum class enKestCAMEntityTypes {
    Line = 1,
    Arc = 2,
    PolyLine = 3,
    Spline = 4,
    Circle = 5,
    Text = 6,
    Image = 7
};

using enKestCamLineStyle = Host::LineStyle;

class KestCAMEntity {
public:
    /// Nonzero marks a faulty element.
    int error = 0;

    /// Null until addToDocument() has made it.
    virtual Host::Object getFreeCADObject() const = 0;
    /// Failures are written to the console, never thrown.
    virtual void addToDocument(const Host::Document& document) = 0;
    /// Brings the object in line with the entity.
    virtual void updateEntity() = 0;
    virtual void moveBy(const Geometry::Vector3d& offset) = 0;

    /// Whether the OTHER entity lies inside this one.
    virtual bool isInside(const KestCAMEntity& /*other*/) const { return false; }
    /// Whether the other entity lies on this one. A polyline tests one end only: its start or else its end.
    virtual bool contains(const KestCAMEntity& /*other*/, bool /*byStart*/) const { return false; }
    virtual void clearLineSegments() {}

    virtual Geometry::Vector3d getStartPoint() const { return getPosition(); }
    virtual Geometry::Vector3d getPosition() const { return m_position; }
    virtual void setPosition(const Geometry::Vector3d& position) { m_position = position; }
    /// The shift from where the entity was drawn to where its object is made.
    Geometry::Vector3d getPositionOffset() const { return m_offset; }
    void setPositionOffset(const Geometry::Vector3d& offset) { m_offset = offset; }
    const Geometry::Placement& getPlacement() const { return m_placement; }
    /// Stores the placement and adds its position to the entity's. Curves move their geometry instead.
    virtual void setPlacement(const Geometry::Placement& placement);

    enKestCAMEntityTypes getType() const { return m_type; }
    /// Decides the colour, and the group that an importer puts the object into.
    enKestCAMGroups getGroupId() const { return m_groupId; }
    void setGroupId(enKestCAMGroups id) { m_groupId = id; }
    const Host::Object& getGroup() const { return m_group; }
    void setGroup(const Host::Object& group) { m_group = group; }
    /// Whether the group was only a guess, which joining may correct.
    bool canChangeGroup() const { return m_canChangeGroup; }
    void setCanChangeGroup(bool can) { m_canChangeGroup = can; }

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getLayerName() const { return m_layerName; }
    void setLayerName(const std::string& name) { m_layerName = name; }
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    bool isVisible() const { return m_visible; }
    void setVisibility(bool visible) { m_visible = visible; }

    /// As it was last set; empty at first.
    const Geometry::BoundBox3d& getBoundingBox() const { return m_box; }
    Geometry::BoundBox2d getBoundingBox2D() const { return m_box.plan(); }
    void setBoundingBox(const Geometry::BoundBox3d& box) { m_box = box; }
    bool isBBoxIntersectWith(const Geometry::BoundBox3d& box) const { return m_box.intersects(box); }
    /// The box of the geometry as it is now. An entity that cannot tell gives the box that was set.
    virtual Geometry::BoundBox3d calculateBoundingBox() const { return m_box; }

    /// The cut-order sort numbers each part, and within it the inner contours from 1; the outline is item 0.
    int getPartNum() const { return m_partNum; }
    void setPartNum(int number) { m_partNum = number; }
    int getItemNum() const { return m_itemNum; }
    void setItemNum(int number) { m_itemNum = number; }
    bool getSorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }
    /// How a part that lies in a hole is linked to that hole; see Geometry::CutOrderEntry.
    int getPartNumB() const { return m_partNumB; }
    void setPartNumB(int number) { m_partNumB = number; }
    int getItemNumB() const { return m_itemNumB; }
    void setItemNumB(int number) { m_itemNumB = number; }

protected:
    explicit KestCAMEntity(enKestCAMEntityTypes type) : m_type(type) {}
    KestCAMEntity(const KestCAMEntity&) = default;
    KestCAMEntity& operator=(const KestCAMEntity&) = default;
    /// Hold entities of mixed kinds through Owned.
    virtual ~KestCAMEntity() = default;

    Host::Color getColor() const;
    /// After this the entity's destructor leaves the document alone.
    virtual void releaseObject() {}

private:
    friend struct ReleaseEntity;

    enKestCAMEntityTypes m_type;
    enKestCAMGroups m_groupId = enKestCAMGroups::None;
    Host::Object m_group;
    std::string m_name;
    std::string m_layerName;
    Geometry::BoundBox3d m_box;
    Geometry::Vector3d m_position;
    Geometry::Vector3d m_offset;
    Geometry::Placement m_placement;
    int m_partNum = 0;
    int m_itemNum = 0;
    int m_partNumB = 0;
    int m_itemNumB = 0;
    bool m_canChangeGroup = true;
    bool m_selectable = true;
    bool m_visible = true;
    bool m_sorted = false;
};

/// Frees an entity and leaves its object in the document.
struct ReleaseEntity {
    ReleaseEntity() = default;
    template <typename Entity>
    ReleaseEntity(std::default_delete<Entity> /*plain*/)
    {}

    void operator()(KestCAMEntity* entity) const;
};

/// How importers hold entities: what they have imported outlives them. Takes the result of std::make_unique.
template <typename Entity = KestCAMEntity>
using Owned = std::unique_ptr<Entity, ReleaseEntity>;
using EntityList = std::vector<Owned<>>;

} // namespace Cindral
