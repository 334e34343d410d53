// Follows the head through the commands of a job,
// and sorts its moves into cuts, engravings and slews.
#include "Gui/Preview/Scene/PreviewScene.h"

#include "App/Project/JobSettings.h"
#include "Geometry/Units.h"
#include "Gui/Preview/JobCommands.h"

namespace CindralGui {
namespace {

using Geometry::Vector3d;
using Polyline = std::vector<Vector3d>;

/// The head starts this far above a tube.
constexpr double kHeadClearance = 5.08F;
/// A slew no longer than this is not drawn.
constexpr double kShortestSlew = 0.001;
/// A cut whose ends are closer is a closed contour that the job's rounding left open.
constexpr double kClosingGap = 0.025;
/// Lifts a picture off the tube, so that the two do not flicker through each other.
constexpr double kPictureLift = 1.01;

void addLine(PreviewPaths& paths, Polyline line)
{
    paths.lines.push_back(std::move(line));
    paths.shown = true;
}

PreviewPicture makePicture(const JobPicture& picture, int entityIndex)
{
    Vector3d centre = picture.modelCentre();
    centre.z *= kPictureLift;
    return {"QVJ_Entity_" + std::to_string(entityIndex),
            picture.toPng(picture.width(), picture.height()),
            static_cast<float>(picture.width()) / picture.dpiX() * Geometry::kMmPerInch,
            static_cast<float>(picture.height()) / picture.dpiY() * Geometry::kMmPerInch,
            {centre, Geometry::Rotation::about({1.0, 0.0, 0.0}, picture.turns() * -Geometry::kTwoPi)}};
}

class SceneBuilder {
public:
    explicit SceneBuilder(const Cindral::JobSettings& settings)
    {
        if (settings.tube)
            m_head.z = std::max(settings.tubeWidth, settings.tubeHeight) / 2.0 + kHeadClearance;
    }

    void addEntity(const std::vector<JobCommand>& commands, int index)
    {
        Polyline path;
        Polyline slew{m_head};
        for (const JobCommand& command : commands) {
            if (isWorkingPoint(command))
                path.push_back(command.point);
            else if (command.kind == JobCommand::kPenUpMove)
                slew.push_back(command.point);
            else if (command.kind == JobCommand::kToolChange)
                m_tool = toolOf(command).value_or(m_tool);
            else if (command.kind == JobCommand::kPortValue)
                applyExtent(command, m_scene.jobBox);
            else if (command.kind == JobCommand::kPicture)
                m_scene.pictures.push_back(makePicture(JobPicture(command), index));
        }

        if (path.size() == 1) {
            addPulse(path.front());
        } else if (!path.empty()) {
            addPath(std::move(slew), std::move(path));
        } else if (slew.size() > 1) {
            m_head = slew.back();
            addLine(m_scene.slews, std::move(slew));
        }
    }

    PreviewScene take() { return std::move(m_scene); }

private:
    void addPulse(const Vector3d& point)
    {
        m_scene.startPoints.points.push_back(point);
        if (PreviewPaths* paths = pathsOfTool())
            paths->points.push_back(point);
    }

    void addPath(Polyline slew, Polyline path)
    {
        m_scene.startPoints.points.push_back(path.front());
        m_scene.startPoints.shown = true;

        if (slew.size() == 1 && Geometry::distance(m_head, path.back()) > kShortestSlew)
            slew.push_back(path.back());
        if (slew.size() > 1) {
            m_head = path.back();
            addLine(m_scene.slews, std::move(slew));
        }

        if (m_tool == JobTool::Cut && Geometry::distance(path.front(), path.back()) < kClosingGap)
            path.back() = path.front();
        if (PreviewPaths* paths = pathsOfTool())
            addLine(*paths, std::move(path));
    }

    /// Null for the tools whose paths are not drawn.
    PreviewPaths* pathsOfTool()
    {
        if (m_tool == JobTool::Cut)
            return &m_scene.cuts;
        return m_tool == JobTool::Engrave ? &m_scene.engravings : nullptr;
    }

    PreviewScene m_scene;
    Vector3d m_head; ///< Where the next slew starts.
    JobTool m_tool = JobTool::None;
};

} // namespace

PreviewScene makePreviewScene(const JobCommandGroups& job, const Cindral::JobSettings& settings,
                              const std::function<void(int)>& onEntity)
{
    SceneBuilder builder(settings);
    int index = 0;
    for (const std::vector<JobCommand>& entity : job) {
        if (onEntity)
            onEntity(index);
        builder.addEntity(entity, index++);
    }
    return builder.take();
}

} // namespace CindralGui
