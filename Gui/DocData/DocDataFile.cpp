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

#include <algorithm>
#include <unordered_set>
#include <vector>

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

/// Which of the objects that a file names are features, all asked of the host in one call: a project can
/// name thousands.
class NamedFeatures {
public:
    NamedFeatures(const Host::Document& document, const std::vector<Cindral::StoredToolPath>& paths)
        : m_document(document)
    {
        std::vector<Host::Object> named;
        const auto add = [&](const std::string& name) {
            if (!name.empty())
                named.emplace_back(document, name);
        };
        for (const Cindral::StoredToolPath& stored : paths) {
            add(stored.part);
            if (const auto& offset = stored.offset) {
                add(offset->owner);
                add(offset->displayObject);
            }
            for (const Cindral::StoredTab& tab : stored.tabs) {
                add(tab.owner);
                add(tab.displayObject);
            }
        }
        std::sort(named.begin(), named.end());
        named.erase(std::unique(named.begin(), named.end()), named.end());
        const std::vector<bool> features = Host::areA(named, Host::Type::kFeature);
        for (std::size_t i = 0; i < named.size(); ++i)
            if (features[i])
                m_features.insert(named[i].name());
    }

    /// The feature of that name, or none, as Object::isFeature() tells.
    Host::Object find(const std::string& name) const
    {
        return m_features.count(name) != 0 ? Host::Object(m_document, name) : Host::Object();
    }

private:
    Host::Document m_document;
    std::unordered_set<std::string> m_features;
};

ToolPathItem resolve(const NamedFeatures& features, const std::string& owner,
                     const std::string& displayObject)
{
    ToolPathItem item{features.find(owner), {}};
    // We overwrite and delete display objects, so a file must not be able to pass a part off as one.
    if (item.owner && isDisplayObjectName(displayObject))
        item.displayObject = features.find(displayObject);
    return item;
}

ToolPath fromStored(const NamedFeatures& features, const Cindral::StoredToolPath& stored)
{
    ToolPath path;
    if (const auto& offset = stored.offset) {
        path.setOffset(
            {resolve(features, offset->owner, offset->displayObject), offset->offset, offset->inner, {}});
    }
    for (const Cindral::StoredTab& tab : stored.tabs) {
        const Geometry::Vector3d point(tab.point[0], tab.point[1], tab.point[2]);
        path.addItem({resolve(features, tab.owner, tab.displayObject), tab.tabLength, tab.leadInLength,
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
    const NamedFeatures features(document, file.paths);
    for (const Cindral::StoredToolPath& stored : file.paths)
        if (features.find(stored.part))
            toolPaths[stored.part] = fromStored(features, stored);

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
