// Adds the parts of a saved project to a job.
// The document is touched only after the whole project has been read and laid out.
#include "App/Project/ProjectImport.h"

#include "App/Bed.h"
#include "App/Entities/ImageEntity.h"
#include "App/GroupColor.h"
#include "App/PartNumber.h"
#include "App/Project/JobLayout.h"
#include "App/Text/TextAlignment.h"
#include "App/Text/TextObject.h"
#include "Geometry/Shapes.h"
#include "Host/Error.h"
#include "Host/Events.h"
#include "Support/Files.h"
#include "Support/ScopeGuard.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>

namespace Cindral {
namespace {

/// A file that cannot be read has no bytes, and is refused as too short.
std::string bytesOf(const std::string& path)
{
    try {
        return Support::readFile(path);
    } catch (const Support::FileError&) {
        return {};
    }
}

// Adds what one group holds to the job: a box for each contour, text and picture, and the highest
// part number among their labels. The continue drops other members, so they count for neither.
void surveyGroup(const Host::Object& group, ExistingJob& job)
{
    for (const Host::Object& object : group.members()) {
        if (object.isFeature())
            job.boxes.push_back(object.boundBox());
        else if (isText(object))
            job.boxes.push_back(TextObject(object).outlineBox());
        else if (object.isA(Host::Type::kImagePlane))
            job.boxes.push_back(
                pictureBox(object.placement(), object.get<double>("XSize"), object.get<double>("YSize")));
        else
            continue;
        // The maximum carries over from group to group because job is passed along: labels with
        // the parts 2, 5 and 3 leave 5.
        job.highestPart = std::max(job.highestPart, partNumberOf(object.label()).part);
    }
}

// Names are gathered from the whole document, but boxes just from objects two levels below a part
// group, which is the nesting that writePart builds.
ExistingJob survey(const Host::Document& document)
{
    ExistingJob job;
    for (const Host::Object& object : document.objects()) {
        const std::string label = object.label();
        job.takenNames.insert({object.name(), label});
        if (isPartGroupLabel(label) && object.isGroup())
            for (const Host::Object& group : object.members())
                if (group.isGroup())
                    surveyGroup(group, job);
    }
    return job;
}

/// Writes parts into a document, all or none.
class PartWriter {
public:
    explicit PartWriter(Host::Document document) : m_document(std::move(document)) {}

    void write(const std::vector<PlacedPart>& parts)
    {
        // Returning before the "Job" group is made leaves the document unchanged when there is
        // nothing to add.
        if (parts.empty())
            return;
        // Runs on leaving the scope unless dismissed, and reads m_created at that moment, so it
        // removes whatever was made before the exception. It then runs during unwinding, where a
        // second exception leaving it would end the program; hence runGuarded.
        Support::ScopeExit takeBack(
            [this] { Host::runGuarded([this] { m_document.removeObjects(m_created); }); });
        Host::Object jobGroup = m_document.object("Job");
        // A group made here is recorded and goes again on failure. One that was already there is
        // not in m_created, and stays.
        if (!jobGroup)
            jobGroup = created(m_document.addGroup("Job"));
        for (const PlacedPart& part : parts)
            writePart(part);
        jobGroup.addMembers(m_tabMarkers);
        // Must follow addMembers: dismissed earlier, a failure there would leave the parts behind.
        takeBack.dismiss();
    }

private:
    // Each new object has to pass through here, or takeBack will not remove it.
    Host::Object created(const Host::Object& object) { return m_created.emplace_back(object); }

    void writePart(const PlacedPart& part)
    {
        const Host::Object partGroup = created(m_document.addGroup(part.label));
        for (const auto& [kind, objects] : part.groups) {
            const Host::Object group = created(m_document.addGroup(groupName(kind)));
            partGroup.addMember(group);
            std::vector<Host::Object> members;
            for (const PlacedObject& object : objects)
                members.push_back(copyObjectToGroup(object, kind));
            group.addMembers(members);
        }
    }

    /// The caller fills the group, with all its members at once.
    Host::Object copyObjectToGroup(const PlacedObject& object, enKestCAMGroups kind)
    {
        switch (object.record.kind) {
        case ImportedObject::Kind::Text: return copyText(object.record, kind);
        case ImportedObject::Kind::Picture: return copyPicture(object.record);
        default: return copyFeature(object, kind);
        }
    }

    Host::Object copyPicture(const ImportedObject& record)
    {
        // The name in the archive may be anything, so the file gets one of ours.
        const QTemporaryDir folder;
        QBuffer buffer;
        buffer.setData(QByteArray::fromStdString(record.file.bytes));
        buffer.open(QIODevice::ReadOnly);
        // The format comes from the content, not from the stored name: PNG bytes stored as
        // "logo.jpg" are written as "picture.png". It is empty when Qt does not recognise the
        // bytes.
        const QByteArray format = QImageReader::imageFormat(&buffer);
        if (format.isEmpty() || !folder.isValid())
            throw Host::Error("The picture \"" + record.label + "\" cannot be read", Host::Error::Kind::File);
        const std::string path = folder.filePath("picture." + format).toStdString();
        Support::writeFile(path, record.file.bytes);

        // The folder and its file are deleted when this function returns, so the plane has to take
        // the picture from the path during this call.
        Host::Object plane = created(addImagePlane(m_document, {}, record.name, path));
        plane.setLabel(record.label);
        plane.set("XSize", record.size.x);
        plane.set("YSize", record.size.y);
        plane.setPlacement(record.placement);
        return plane;
    }

    Host::Object copyText(const ImportedObject& record, enKestCAMGroups kind)
    {
        Text text = record.text;
        // The record has no colours. Each line gets the colour of the group, so three lines give
        // three equal entries.
        text.colors.assign(text.labelText.size(), groupColor(kind));
        completeText(text);
        return created(TextObject::create(m_document, record.name, text));
    }

    Host::Object copyFeature(const PlacedObject& object, enKestCAMGroups kind)
    {
        const Geometry::Placement& placement = object.record.placement;
        Host::Object feature = created(m_document.addFeature(object.record.name));
        // A null shape is no error: the feature is still made, and its shape is left unset.
        if (!object.record.shape.IsNull())
            feature.setShape(object.record.shape);
        if (!placement.isIdentity())
            feature.setPlacement(placement);
        feature.view().setLineColor(groupColor(kind));

        // Tabs belong to the GUI module, which takes these markers over. Their height is the tab's length.
        for (const TabRecord& tab : object.tabs) {
            const Geometry::Vector3d at = placement.position + tab.position;
            // Built on the name the feature has in the document, not on the record's, in case the
            // two differ.
            const Host::Object marker = created(m_document.addFeature(feature.name() + "_tab"));
            marker.setPlacement({{at.x, at.y, tab.tabLength}, {}});
            marker.addProperty("App::PropertyInteger", kMarkerFlags);
            marker.set(kMarkerFlags, tab.flags);
            marker.addProperty("App::PropertyFloat", kMarkerLeadInLength);
            marker.set(kMarkerLeadInLength, tab.leadInLength);
            // Kept for write, which puts the markers of all parts into the "Job" group in one
            // call. They are in m_created too, so a failure removes them.
            m_tabMarkers.push_back(marker);
        }
        return feature;
    }

    Host::Document m_document;
    std::vector<Host::Object> m_created;
    std::vector<Host::Object> m_tabMarkers;
};

} // namespace

void importProject(const std::string& path, const Host::Document& target)
{
    const std::string extension = Support::fileExtension(path);
    if (extension.empty())
        throw Host::Error("No file extension");
    // Case does not matter, so "Part.KEST" is read too. Another ending returns with neither an
    // error nor an event.
    if (!Support::equalsNoCase(extension, "kest"))
        return;

    const ImportedProject project = readProject(bytesOf(path));
    const std::string name = Support::fileStem(path);
    // Comes after readProject, so a damaged file opens no new document. From here on the document
    // surveyed and the one written to are the same.
    const Host::Document document = target ? target : Host::Document::create(name);
    PartWriter(document).write(layoutJob(project, name, survey(document), storedBedLimits()));
    // Reached when write has not thrown, which includes a project that gave no parts.
    Host::Events::raiseProjectAdded(document);
}

} // namespace Cindral
