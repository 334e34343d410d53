// A document's job data in and out of the project entry "ToolPaths.txt".
// The format is App/Project/ToolPathsFile.h; here its names meet the document's objects.
#include "Gui/DocData/DocData.h"

#include "App/Preferences.h"
#include "App/Project/ToolPathsFile.h"
#include "Gui/DocData/Texts.h"
#include "Host/Dialogs.h"
#include "Host/Error.h"
#include "Host/Events.h"
#include "Host/MainWindow.h"
#include "Host/ManyObjects.h"
#include "Support/ScopeGuard.h"

namespace CindralGui {
namespace {

Cindral::StoredToolPath toStored(const std::string& part, const ToolPath& path)
{
    Cindral::StoredToolPath stored{part, {}, {}};
    if (const auto& item = path.offsetItem)
        stored.offset = {item->owner.name(), item->displayObject.name(), item->offset, item->inner};
    // Not those that a running edit has removed: the job that is saved along has no gap there.
    for (const ToolPathTab& tab : path.liveItems()) {
        const std::array point{static_cast<float>(tab.point.x), static_cast<float>(tab.point.y),
                               static_cast<float>(tab.point.z)};
        stored.tabs.push_back(
            {tab.owner.name(), tab.displayObject.name(), tab.tabLength, tab.leadInLength, tab.flags, point});
    }
    return stored;
}

Host::Object findFeature(const Host::Document& document, const std::string& name)
{
    const Host::Object object(document, name);
    return object && object.isFeature() ? object : Host::Object();
}

ToolPathItem resolve(const Host::Document& document, const std::string& owner,
                     const std::string& displayObject)
{
    ToolPathItem item{findFeature(document, owner), {}};
    // We overwrite and delete display objects, so a file must not be able to pass a part off as one.
    if (item.owner && isDisplayObjectName(displayObject))
        item.displayObject = findFeature(document, displayObject);
    return item;
}

ToolPath fromStored(const Host::Document& document, const Cindral::StoredToolPath& stored)
{
    ToolPath path;
    if (const auto& offset = stored.offset) {
        path.setOffset(
            {resolve(document, offset->owner, offset->displayObject), offset->offset, offset->inner, {}});
    }
    for (const Cindral::StoredTab& tab : stored.tabs) {
        const Geometry::Vector3d point(tab.point[0], tab.point[1], tab.point[2]);
        path.addItem({resolve(document, tab.owner, tab.displayObject), tab.tabLength, tab.leadInLength,
                      tab.flags, point});
    }
    path.keepEdit();
    return path;
}

} // namespace

std::string DocData::writeToolPaths() const
{
    Cindral::ToolPathsFile file{settings(), getTubeWrapTol(), {}};
    for (const auto& [part, path] : toolPaths)
        file.paths.push_back(toStored(part, path));
    return Cindral::formatToolPaths(file);
}

std::string DocData::readToolPaths(std::string_view text)
{
    using Cindral::Preferences::kDxfImport;
    const Support::ScopedValue notReady(ready, false);
    auto [file, damage] = Cindral::parseToolPaths(text, settings());

    static_cast<JobSettings&>(*this) = std::move(file.settings);
    if (file.tubeWrapTol && !kDxfImport.isEmpty())
        kDxfImport.setFloat("TubeWrapTol", *file.tubeWrapTol);
    for (const Cindral::StoredToolPath& stored : file.paths)
        if (findFeature(document, stored.part))
            toolPaths[stored.part] = fromStored(document, stored);

    // Each kerf display where it lies as seen from its part, all placements read in one call.
    std::vector<ToolPathOffSet*> offsets;
    std::vector<Host::Object> placed;
    for (auto& [part, path] : toolPaths)
        if (path.offsetItem && path.offsetItem->displayObject) {
            offsets.push_back(&*path.offsetItem);
            placed.push_back(path.offsetItem->owner);
            placed.push_back(path.offsetItem->displayObject);
        }
    const std::vector<Geometry::Placement> placements = Host::placements(placed);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i]->displayFrame = placements[2 * i].inverse() * placements[2 * i + 1];
    return damage;
}

void DocData::Save(Host::ArchiveEntries& archive) const
{
    archive.addKestFile(Cindral::kToolPathsEntryName, writeToolPaths());
}

void DocData::Restore()
{
    std::string damage;
    try {
        if (const auto text = document.readEntry(Cindral::kToolPathsEntryName))
            damage = readToolPaths(*text);
    } catch (const Host::Error& error) {
        damage = error.what();
    }
    if (!damage.empty())
        Host::showWarning(
            Texts::tr("Warning"),
            Texts::tr("The job settings of %1 are damaged (ToolPaths.txt: %2).\n\n"
                      "The rest of them have been set to their defaults. Check the stock, the kerf, the tabs "
                      "and step and repeat before you make the job.")
                .arg(QString::fromStdString(document.label()), QString::fromStdString(damage)));
}

void DocData::checkFormatVersion()
{
    if (formatVersion >= Cindral::kToolPathsFormatVersion)
        return;
    // Updating takes the job back to Accept, so the safe answer is the one that leaves the project as it
    // opened.
    enum Answer { Update, Keep };
    const QString question = Texts::tr(
        "Do you want to update this .Kest file to current version?\n\n"
        "Update Project: the Process and Job panels close until the Properties are accepted again; then Make "
        "and Save the job.\n"
        "Keep As Saved: the project and its job stay as they were saved.");
    if (Host::choose(Texts::tr("Update Older Project"), question,
                     {Texts::tr("Update Project"), Texts::tr("Keep As Saved")}, Keep) != Update)
        return;
    Host::setTabEnabled(Host::ComboTab::Process, false);
    Host::setTabEnabled(Host::ComboTab::Job, false);
    formatVersion = Cindral::kToolPathsFormatVersion;
    outdateSavedJob();
}

} // namespace CindralGui
