// A document with a part group, and panels whose answers the test sets.
// The plate is 100 x 60 with a hole of radius 10 at (30, 30).
#pragma once

#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "tests/Gui/DocData/Outlines.h"
#include "tests/Harness/HostTest.h"

namespace Testing {

// Gives the tests a real host document and replaces the tool path panels by ones that answer from
// plain fields. JobTest hands ScriptedPanels to the one shared manager before each test and puts
// the former panels back afterwards. TestJob creates the document with its groups and adds
// contours and tabs, reading job data through the same manager. A test therefore sets a field of
// the panels, acts through the manager and looks at the job.
struct ScriptedPanels : CindralGui::ToolPathPanels {
    CindralGui::TabMode tabMode = CindralGui::TabMode::Insert;
    CindralGui::LeadInMode leadInMode = CindralGui::LeadInMode::Add;
    CindralGui::Cut2DMode cut2DMode = CindralGui::Cut2DMode::Select;
    std::optional<CindralGui::UnwrappedTube> tube;
    double tabLength = 2.0;
    bool modified = false;

    double getTabLength() const override { return tabLength; }
    double getLeadInLength() const override { return 1.5; }
    CindralGui::TabMode getTabMode() const override { return tabMode; }
    CindralGui::LeadInMode getLeadInMode() const override { return leadInMode; }
    CindralGui::Cut2DMode getCut2DMode() const override { return cut2DMode; }
    void setEditModified() override { modified = true; }
    std::optional<CindralGui::UnwrappedTube> getUnwrappedTube(const Host::Document&) const override
    {
        return tube;
    }
};

struct TestJob {
    // The order of these members matters: they are initialised from top to bottom, and addGroup
    // needs both document and part.
    Host::Document document = Host::Document::create();
    Host::Object part = document.addGroup("Part1");
    Host::Object cut = addGroup("Cut");
    Host::Object engrave = addGroup("Engrave");

    CindralGui::DocData& data() const
    {
        // Asked for anew on each call, so no reference to the data is held here that could outlive
        // it.
        return CindralGui::ManagerToolPaths::instance().getDocData(document);
    }

    Host::Object addGroup(const std::string& name) const
    {
        Host::Object group = document.addGroup(name);
        part.addMember(group);
        return group;
    }

    Host::Object add(const std::string& name, const TopoDS_Shape& shape, const Host::Object& group = {}) const
    {
        Host::Object feature = document.addFeature(name);
        // A null shape leaves the feature without one, which lets a test add an empty contour.
        if (!shape.IsNull())
            feature.setShape(shape);
        (group ? group : cut).addMember(feature);
        return feature;
    }

    Host::Object addPlate() const { return add("Wire1000", rectangle(0, 0, 100, 60)); }
    Host::Object addHole() const { return add("Circle1001", circle(30, 30, 10)); }

    void addTab(const Host::Object& owner, const Geometry::Vector3d& point, int flags = 0) const
    {
        // The lead-in length is set only if a bit of 0x300 is present: flags 0x700 get 1.5 and
        // flags 0 get 0.
        data().addToolPathItem(
            owner, CindralGui::ToolPathTab{{}, 2.0, (flags & 0x300) != 0 ? 1.5 : 0.0, flags, point});
    }

    std::vector<CindralGui::ToolPathTab> tabs(const Host::Object& owner) const
    {
        const CindralGui::ToolPath* path = data().getToolPath(owner);
        // An owner without a tool path gives an empty list, and removed items are left out.
        return path != nullptr ? path->liveItems() : std::vector<CindralGui::ToolPathTab>();
    }

    Host::Object kerfDisplay(const Host::Object& owner) const
    {
        // Throws if the owner has no tool path or no offset, so a test calling it must have built
        // the offsets first.
        return data().toolPaths.at(owner.name()).offsetItem.value().displayObject;
    }
    std::size_t displayCount() const { return data().getJobGroup().members().size(); }
};

class JobTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        manager.connectApplicationSignals();
        // setPanels returns the panels it replaces; they are kept for TearDown.
        m_realPanels = manager.setPanels(&panels);
    }

    void TearDown() override
    {
        // The edit mode ends while the scripted panels are still in place, and the host is torn
        // down last. The manager outlives the test, so it must not keep a pointer to this
        // fixture's panels.
        manager.setToolPathMode(CindralGui::enToolPathEditMode::None);
        manager.setPanels(m_realPanels);
        HostTest::TearDown();
    }

    CindralGui::ManagerToolPaths& manager = CindralGui::ManagerToolPaths::instance();
    ScriptedPanels panels;

private:
    CindralGui::ToolPathPanels* m_realPanels = nullptr;
};

MATCHER_P3(IsAt, x, y, tolerance, "")
{
    *result_listener << "which is (" << arg.x << ", " << arg.y << ")";
    // A distance equal to the tolerance still matches.
    return Geometry::distance(arg, Geometry::Vector3d(x, y)) <= tolerance;
}

/// In the plan, to a micrometre.
MATCHER_P4(Spans, x0, y0, x1, y1, "")
{
    *result_listener << "which spans (" << arg.minX << ", " << arg.minY << ") to (" << arg.maxX << ", "
                     << arg.maxY << ")";
    // Only X and Y of the box corners are compared, so the height is free.
    return Geometry::distanceXY(arg.minimum(), Geometry::Vector3d(x0, y0)) < 1e-3 &&
           Geometry::distanceXY(arg.maximum(), Geometry::Vector3d(x1, y1)) < 1e-3;
}

} // namespace Testing
