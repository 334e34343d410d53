// Makes document objects of a job's preview;
// what they show is worked out in Scene/.
#include "Gui/Preview/PreviewRenderer.h"

#include "App/Groups.h"
#include "Gui/DocData/DocumentHelpers.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Preview/ReadJob.h"
#include "Gui/Preview/Scene/PartPlates.h"
#include "Gui/Preview/Scene/PreviewScene.h"
#include "Gui/Preview/Scene/PreviewShapes.h"
#include "Host/Console.h"
#include "Host/Error.h"
#include "Host/LineMaterial.h"
#include "Host/MainWindow.h"
#include "Support/Files.h"
#include "Support/ScopeGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

namespace CindralGui {
namespace {

using Host::Color;

/// Radians between the points of an arc.
constexpr double kArcStep = 0.06F;
/// Percent; enough to let a path show that lies in the surface of a plate.
constexpr int kPlateTransparency = 5;

const JobSettings& settingsOf(const Host::Document& document)
{
    return ManagerToolPaths::instance().getDocData(document).settings();
}

// Plain, like a value outside the enumeration, leaves the switch and comes out white. There is no
// default branch, so a compiler that checks switches can point out a style added later without a
// colour.
Color colourOf(PreviewStyle style)
{
    switch (style) {
    case PreviewStyle::Cut: return Color::fromBytes(0, 128, 0);
    case PreviewStyle::Engrave: return Color::fromBytes(255, 0, 0);
    case PreviewStyle::Slew: return Color::fromBytes(255, 0, 255);
    case PreviewStyle::StartPoint: return Color::fromBytes(128, 0, 128);
    case PreviewStyle::Plain: break;
    }
    return Color::fromBytes(255, 255, 255);
}

// Keeps the parts in the order in which the document lists them. makePartPlates depends on that
// order, since it joins only neighbouring pieces of one part into an outline.
std::vector<CutOutline> cutOutlines(const Host::Document& document)
{
    std::vector<CutOutline> outlines;
    for (const GroupMember& part : getPartObjects(document)) {
        if (Cindral::groupKind(part.groupLabel) == Cindral::enKestCAMGroups::Cut)
            outlines.push_back({part.object.label(), part.object.shape()});
    }
    return outlines;
}

} // namespace

// Cuts, engravings and plain objects get a colour only and keep the widths they already have.
// Slews and start points get thin lines, and a start point is drawn as a dot of size 6 where a
// slew's points have size 1.
void applyPreviewStyle(const Host::Object& object, PreviewStyle style)
{
    const Host::ViewProvider view = object.view();
    view.setLineColor(colourOf(style));
    view.setPointColor(colourOf(style));
    if (style == PreviewStyle::Slew || style == PreviewStyle::StartPoint) {
        view.setLineWidth(1.0);
        view.setPointSize(style == PreviewStyle::Slew ? 1.0 : 6.0);
    }
}

void applyLineStyle(const Host::Object& object, const Color& colour, int transparency, double lineWidth)
{
    const Host::ViewProvider view = object.view();
    view.setTransparency(transparency);
    view.setLineColor(colour);
    view.setLineWidth(lineWidth);
}

// The paths must come before the stock, because the box that sizes a tube is known only once
// addJob has read the job text. Does nothing if the document no longer exists.
void PreviewRenderer::renderJobPreview(std::string_view jobText) const
{
    if (m_document.exists())
        addStock(addJob(jobText).jobBox);
}

void PreviewRenderer::renderJobPreviewPlates(std::string_view jobText) const
{
    if (!m_document.exists())
        return;
    // Needed in both branches below: it sizes the tube of a tube job, and it is the plate of a
    // sheet job that has no outlines.
    const Geometry::BoundBox3d jobBox = addJob(jobText).jobBox;
    const JobSettings& settings = settingsOf(m_document);
    // Plates are made for sheet jobs only. A tube job ends here with the same stock as in
    // renderJobPreview.
    if (previewSection(settings) != TubeSection::None) {
        addStock(jobBox);
        return;
    }
    // Unlike addStock, nothing is caught here. If a contour cannot be made into a plate, the
    // exception reaches the caller while the paths are already drawn and listed in m_objects, so
    // the caller can still take them away.
    const TopoDS_Shape plates = makePartPlates(cutOutlines(m_document), jobBox, settings.thickness);
    if (!plates.IsNull())
        addShape(kPreviewFaceName, plates).view().setTransparency(kPlateTransparency);
}

// Faces and edges become two separate objects because they differ in colour and transparency, and
// because the edges along the axis can then be left out of the one while the faces stay whole.
void PreviewRenderer::addTubePreviewBody(const TopoDS_Shape& body, bool skipAxialEdges) const
{
    if (body.IsNull() || !m_document.exists())
        return;
    const Host::Object faces = addShape(kPreviewFaceName, bodyFaces(body));
    faces.view().setTransparency(0);
    if (skipAxialEdges) {
        applyLineStyle(faces, Color::fromBytes(128, 128, 128), 0, 0.008);
        // Invisible, or they would bring the seams back. The display mode without edges will not do: it draws
        // the faces a shade nearer, where they swallow the paths that lie in them.
        Host::setLineTransparency(faces.view(), 1.0);
    }
    applyLineStyle(addShape("Preview_Edge", bodyEdges(body, skipAxialEdges)), Color::fromBytes(70, 70, 70),
                   30, 0.5);
}

// Reads the text, sorts its moves into a scene and adds the pictures before the paths. The scene
// is returned for its jobBox, from which the callers build the stock.
PreviewScene PreviewRenderer::addJob(std::string_view jobText) const
{
    const JobCommandGroups job = readJob(m_document, jobText, kArcStep);
    // One step of progress for each group of commands. With 5 groups the callback reports 0 to 4,
    // so the bar reaches its end only through the setValue(entityCount) that follows the pictures.
    const int entityCount = static_cast<int>(job.size());
    Host::StatusProgress progress(
        QCoreApplication::translate("CindralGui::KestTabJob", "Rendering Preview..."), entityCount);
    PreviewScene scene =
        makePreviewScene(job, settingsOf(m_document), [&](int index) { progress.setValue(index); });

    // Fetched even if the job has no pictures, so the group exists after every job that gets this
    // far.
    const Host::Object jobGroup = group(kJobGroupName);
    std::vector<Host::Object> planes;
    planes.reserve(scene.pictures.size());
    for (const PreviewPicture& picture : scene.pictures)
        planes.push_back(addPicture(picture));
    jobGroup.addMembers(planes);
    progress.setValue(entityCount);

    addPaths(scene.cuts, "cut_preview", PreviewStyle::Cut, kJobGroupName);
    addPaths(scene.engravings, "engrave_preview", PreviewStyle::Engrave, kJobGroupName);
    addPaths(scene.slews, "slew_preview", PreviewStyle::Slew, kSlewLinesGroupName);
    addPaths(scene.startPoints, "startpoint_preview", PreviewStyle::StartPoint, kSlewLinesGroupName);
    return scene;
}

Host::Object PreviewRenderer::addPicture(const PreviewPicture& picture) const
{
    // Or it would be filed in the Raster group, as the user's own pictures are.
    const Support::ScopedValue quiet(ManagerToolPaths::instance().updatesEnabled, false);
    // Listed in m_objects before the image is written, so that the plane can still be removed if
    // one of the steps below throws.
    Host::Object plane = m_objects.emplace_back(m_document.addObject(Host::Type::kImagePlane, picture.name));
    // Without image data the plane stays in the document under its name, but gets no file, size or
    // placement from here.
    if (picture.png.empty())
        return plane;
    // The host takes a picture only as a file, which it copies into the document under the same name.
    const QTemporaryDir folder;
    // The folder and the file in it are deleted when this function returns, so ImageFile has to be
    // set while `folder` is still alive.
    if (!folder.isValid())
        throw Support::FileError(folder.errorString().toStdString());
    const std::string file = folder.filePath(QString::fromStdString(picture.name)).toStdString();
    Support::writeFile(file, picture.png);
    plane.set("ImageFile", file);
    plane.set("XSize", picture.sizeX);
    plane.set("YSize", picture.sizeY);
    plane.setPlacement(picture.placement);
    return plane;
}

void PreviewRenderer::addPaths(const PreviewPaths& paths, const char* name, PreviewStyle style,
                               const char* groupName) const
{
    // A kind that holds nothing but single pulses has points but is not `shown`, so those points
    // are dropped as well. A job made only of pulses therefore gets neither a cut object nor a
    // start point object.
    if (!paths.shown)
        return;
    const Host::Object object = addShape(name, makePathsShape(paths));
    applyPreviewStyle(object, style);
    group(groupName).addMember(object);
}

void PreviewRenderer::addStock(const Geometry::BoundBox3d& jobBox) const
{
    const JobSettings& settings = settingsOf(m_document);
    // The stock is the last thing drawn, so a failure here costs only the stock and the paths
    // remain. Whatever was added before the failure is still in m_objects.
    try {
        if (previewSection(settings) != TubeSection::None) {
            // The edges along the tube are left out, as they would show the seams of its faces. In
            // the other branch a sheet without a size comes back null and adds nothing, without a
            // warning.
            addTubePreviewBody(makePreviewTube(settings, jobBox, tubeWaste()), true);
        } else if (const TopoDS_Shape sheet = makePreviewSheet(settings); !sheet.IsNull()) {
            const Host::Object plate = addShape(kPreviewFaceName, sheet);
            plate.view().setTransparency(kPlateTransparency);
            group(kJobGroupName).addMember(plate);
        }
    } catch (...) {
        Host::Console::warning("The preview shows the job without its stock: " + Host::currentErrorText() +
                               '\n');
    }
}

Host::Object PreviewRenderer::addShape(const char* name, const TopoDS_Shape& shape) const
{
    // Recorded before the shape is set, so that an object whose shape is refused can still be
    // removed by the caller.
    Host::Object object = m_objects.emplace_back(m_document.addFeature(name));
    object.setShape(shape);
    return object;
}

Host::Object PreviewRenderer::group(const char* name) const
{
    // Looking first lets repeated previews share one group. A new group is not put into m_objects,
    // so a caller that removes those objects leaves the group in place.
    const Host::Object found = findGroup(m_document, name);
    return found ? found : m_document.addGroup(name);
}

} // namespace CindralGui
