// Reads a document into the value from which its job is written.
// A part group is known by its label, which the user can change; the groups below it by their internal names.
#include "Gui/JobWriter/JobFromDocument.h"

#include "App/Groups.h"
#include "App/Preferences.h"
#include "App/Text/TextObject.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/ManagerToolPathCommands.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/JobWriter/TextContours.h"
#include "Host/Application.h"
#include "Support/Environment.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace CindralGui {

namespace {

JobPart partOf(const Host::Object& feature, const DocData& data)
{
    JobPart part{feature.name(), feature.label(), feature.shape(), feature.boundBox()};
    if (const ToolPath* toolPath = data.getToolPath(feature))
        part.toolPath = toPartCut(*toolPath, false);
    part.is2DCut = data.tube && feature.is2DCut();
    return part;
}

/// Saving under a new name moves the document's files to a folder of that name before the job is written, and
/// only afterwards does the plane learn of it.
std::string pictureFile(const Host::Object& plane)
{
    const QString stored = QString::fromStdString(plane.get<std::string>("ImageFile"));
    if (QFileInfo::exists(stored))
        return stored.toStdString();
    const QString moved = QDir(QString::fromStdString(plane.document().transientDirectory()))
                              .filePath(QFileInfo(stored).fileName());
    return (QFileInfo::exists(moved) ? moved : stored).toStdString();
}

JobImage imageOf(const Host::Object& plane)
{
    const auto [position, rotation] = plane.placement();
    const Geometry::Vector3d along = rotation.apply({1.0, 0.0});
    return {pictureFile(plane),
            {position.x, position.y},
            plane.get<double>("XSize"),
            plane.get<double>("YSize"),
            std::atan2(along.y, along.x)};
}

void readItems(const Host::Object& group, const DocData& data, std::vector<JobItem>& items,
               std::vector<std::string>& warnings)
{
    for (const Host::Object& member : group.members()) {
        if (member.isFeature())
            items.emplace_back(partOf(member, data));
        else if (const auto text = Cindral::TextObject::from(member))
            items.emplace_back(getTextContours(*text, warnings));
        else if (member.isA(Host::Type::kImagePlane))
            items.emplace_back(imageOf(member));
    }
}

JobPartGroup partGroupOf(const Host::Object& partGroup, const DocData& data,
                         std::vector<std::string>& warnings)
{
    using Kind = Cindral::enKestCAMGroups;
    JobPartGroup result;
    for (const Host::Object& group : partGroup.members()) {
        if (!group.isGroup() || Support::startsWith(group.name(), "StepModel"))
            continue;
        const Kind kind = Cindral::groupKind(group.name());
        if (kind == Kind::Raster) {
            readItems(group, data, result.raster, warnings);
        } else if (kind == Kind::Engrave) {
            readItems(group, data, result.engrave, warnings);
        } else if (kind == Kind::Cut) {
            readItems(group, data, result.cut, warnings);
        } else {
            for (const Host::Object& member : group.members()) {
                if (member.isFeature())
                    result.referenceBox.add(member.boundBox());
            }
        }
    }
    return result;
}

std::string hostVersion()
{
    return Host::configValue("BuildVersionMajor") + "." + Host::configValue("BuildVersionMinor") + "." +
           Host::configValue("BuildBugFix") + "." + Host::configValue("BuildRevision");
}

} // namespace

Job jobOf(const Host::Document& document)
{
    Job job;
    if (!document)
        return job;
    const DocData& data = ManagerToolPaths::instance().getDocData(document);
    job.settings = data.settings();
    job.hostVersion = hostVersion();
    job.tubeWrapTol = DocData::getTubeWrapTol();
    job.endCutOrder = Cindral::Preferences::kMachine.getInt("EndCutOrder");
    job.cut2DEdgeTolInch = Cindral::Preferences::kMachine.getFloat("2DCutEdgeTol");
    job.rasterOneDirection = Support::environment("ORVANE_RASTER_ONEDIR").has_value();
    for (const Host::Object& partGroup : findGroupsByLabelPrefix(document, "Part"))
        job.groups.push_back(partGroupOf(partGroup, data, job.warnings));
    return job;
}

} // namespace CindralGui
