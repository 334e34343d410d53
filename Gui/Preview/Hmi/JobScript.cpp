// Walks the commands of a job once: materials and pictures are written where they occur,
// a wire after each group of commands.
#include "Gui/Preview/Hmi/JobScript.h"

#include "Gui/Preview/Hmi/ScriptElements.h"
#include "Gui/Preview/JobCommands.h"

#include <stdexcept>

namespace CindralGui::Hmi {
namespace {

// Turns each group of commands into script text and at most one wire, keeping the bounds up to
// date in the same pass. The tool and the material name carry over from group to group, so a group
// without a tool change is drawn like the one before it. take() moves the result out and therefore
// comes after the last addEntity().
class JobScriptWriter {
public:
    void addEntity(const std::vector<JobCommand>& commands)
    {
        std::vector<Geometry::Vector3d> points;
        for (const JobCommand& command : commands) {
            if (isWorkingPoint(command)) {
                m_script.bounds.add(command.point);
                points.push_back(command.point);
            } else if (command.kind == JobCommand::kToolChange) {
                changeTool(toolOf(command));
            } else if (command.kind == JobCommand::kPortValue) {
                // Replaces a side of the box, where a point only widens it, so the commands must
                // be taken in their order.
                applyExtent(command, m_script.bounds);
            } else if (command.kind == JobCommand::kPicture) {
                addPicture(JobPicture(command));
            }
        }
        if (points.size() < 2)
            return;
        // Written after the loop, so a tool change anywhere in the group colours all of its
        // points.
        appendWire(m_script.text, makeVertices(points, Heights::OffThePlan), m_materialName);
        m_script.wires.push_back({m_tool, std::move(points)});
    }

    JobScript take() { return std::move(m_script); }

private:
    void changeTool(std::optional<JobTool> tool)
    {
        m_tool = tool.value_or(JobTool::None);
        // Later wires are recorded with None, while their text keeps the last material name.
        if (!tool)
            return;
        const LineMaterial material = makeLineMaterial(*tool);
        m_script.text += material.declaration;
        m_materialName = material.name;
    }

    void addPicture(const JobPicture& picture)
    {
        try {
            m_script.text += makeRasterPlane(picture);
        } catch (const std::runtime_error& error) {
            m_script.problems.emplace_back(error.what());
        }
    }

    JobScript m_script;
    JobTool m_tool = JobTool::None;
    std::string m_materialName;
};

} // namespace

JobScript makeJobScript(const JobCommandGroups& job)
{
    JobScriptWriter writer;
    for (const std::vector<JobCommand>& entity : job)
        writer.addEntity(entity);
    return writer.take();
}

} // namespace CindralGui::Hmi
