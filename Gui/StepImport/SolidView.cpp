// A small 3D view of one solid.
// The host's own viewer cannot be put into a dialog, so Coin draws straight into Qt's OpenGL widget.
#include "Gui/StepImport/SolidView.h"

#include "Geometry/Shapes.h"
#include "Gui/StepImport/Unwrap/SampledSolid.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Inventor/SoRenderManager.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/elements/SoGLCacheContextElement.h>
#include <Inventor/misc/SoContextHandler.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPolygonOffset.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTransformSeparator.h>
#include <Poly_Triangulation.hxx>
#include <QtGui/QMouseEvent>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

namespace CindralGui {

using Geometry::Rotation;
using Geometry::Vector3d;

namespace {

// The parent holds a reference to the node and so owns it; the returned pointer is only borrowed.
template <typename Node>
Node* add(SoGroup* parent)
{
    auto* node = new Node;
    parent->addChild(node);
    return node;
}

SbVec3f toCoin(const Vector3d& v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

SbRotation toCoin(const Rotation& r)
{
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z),
            static_cast<float>(r.w)};
}

void addPoints(SoGroup* parent, const std::vector<SbVec3f>& points)
{
    add<SoCoordinate3>(parent)->point.setValues(0, static_cast<int>(points.size()), points.data());
}

void addFaces(SoGroup* parent, const TopoDS_Shape& solid)
{
    constexpr double kDeflection = 0.1;
    // Meshing changes a shape, and this one is shared.
    const TopoDS_Shape copy = BRepBuilderAPI_Copy(solid).Shape();
    const BRepMesh_IncrementalMesh mesher(copy, kDeflection);
    std::vector<SbVec3f> points;
    std::vector<int32_t> corners;
    for (TopExp_Explorer faces(copy, TopAbs_FACE); faces.More(); faces.Next()) {
        TopLoc_Location location;
        const auto mesh = BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location);
        if (mesh.IsNull())
            continue;
        // Mesh nodes count from 1, Coin's indices from 0 over the points of all faces. With 8
        // points already stored the base is 7, so node 1 of this face becomes index 8. Take it
        // before this face's points go in.
        const int base = static_cast<int>(points.size()) - 1;
        for (int i = 1; i <= mesh->NbNodes(); ++i)
            points.push_back(toCoin(Geometry::toVector(mesh->Node(i).Transformed(location))));
        for (int i = 1; i <= mesh->NbTriangles(); ++i) {
            const Poly_Triangle& t = mesh->Triangle(i);
            corners.insert(corners.end(), {base + t(1), base + t(2), base + t(3), SO_END_FACE_INDEX});
        }
    }

    // A separator of its own keeps the hints, offset and material from reaching the edges, which
    // go into the parent next.
    auto* group = add<SoSeparator>(parent);
    auto* hints = add<SoShapeHints>(group);
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE; // of a shape that is not solid: lit on both sides
    // In radians, about 46 degrees: the facets of a round wall blend into each other, while a
    // right-angled corner stays sharp.
    hints->creaseAngle = 0.8F;
    // Pushes the faces slightly back in depth, or they would fight with the edges that lie exactly
    // on them and break up the lines.
    add<SoPolygonOffset>(group);
    auto* steel = add<SoMaterial>(group);
    steel->diffuseColor.setValue(0.7F, 0.7F, 0.7F);
    steel->emissiveColor.setValue(0.25F, 0.25F, 0.27F);
    addPoints(group, points);
    add<SoIndexedFaceSet>(group)->coordIndex.setValues(0, static_cast<int>(corners.size()), corners.data());
}

void addEdges(SoGroup* parent, const TopoDS_Shape& solid)
{
    const SampledSolid sampled(solid);
    std::vector<SbVec3f> points;
    std::vector<int32_t> counts;
    for (const Contour& edge : sampled.edges) {
        for (const U5_Pnt& point : edge)
            points.push_back(toCoin(point.toVector()));
        // One count for each polyline: edges of 2 and 5 points give 7 points and the counts 2, 5.
        // An empty edge adds neither.
        if (!edge.empty())
            counts.push_back(static_cast<int32_t>(edge.size()));
    }
    if (counts.empty())
        return;
    add<SoLightModel>(parent)->model = SoLightModel::BASE_COLOR;
    add<SoMaterial>(parent)->diffuseColor.setValue(0.1F, 0.1F, 0.1F);
    addPoints(parent, points);
    add<SoLineSet>(parent)->numVertices.setValues(0, static_cast<int>(counts.size()), counts.data());
}

/// The line is the seam, and the triangle on it points the way round.
void addArrow(SoGroup* parent, const Geometry::BoundBox3d& box)
{
    const double y = box.minY - 0.1;
    // The box is centred, so maxZ is half its height. With Y and Z from -25 to 25, the triangle
    // lies at Y -25.1, runs from X -25 to 25 at Z 0 and has its tip at Z 25.
    const double size = box.maxZ;
    add<SoLightModel>(parent)->model = SoLightModel::BASE_COLOR;
    auto* blue = add<SoMaterial>(parent);
    blue->diffuseColor.setValue(0.0F, 0.0F, 1.0F);
    blue->transparency = 0.1F;
    addPoints(parent,
              {toCoin(Vector3d(-size, y)), toCoin(Vector3d(size, y)), toCoin(Vector3d(0.0, y, size))});
    add<SoFaceSet>(parent)->numVertices = 3;
    add<SoDrawStyle>(parent)->lineWidth = 2.0F;
    addPoints(parent, {toCoin(Vector3d(box.minX, y)), toCoin(Vector3d(box.maxX, y))});
    add<SoLineSet>(parent)->numVertices = 2;
}

} // namespace

SolidView::SolidView(QWidget* parent) : QOpenGLWidget(parent), m_renderer(std::make_unique<SoRenderManager>())
{
    auto* scene = new SoSeparator;
    m_renderer->setSceneGraph(scene);
    m_renderer->setBackgroundColor(SbColor4f(165.0F / 255.0F, 160.0F / 255.0F, 170.0F / 255.0F, 1.0F));
    m_renderer->getGLRenderAction()->setCacheContext(
        static_cast<uint32_t>(SoGLCacheContextElement::getUniqueCacheContext()));
    m_renderer->getGLRenderAction()->setTransparencyType(SoGLRenderAction::BLEND);

    m_camera = add<SoOrthographicCamera>(scene);
    // Unlike a full separator, this one restores only the transform: the light still reaches the
    // model, but its turning does not move the model.
    auto* headlight = add<SoTransformSeparator>(scene);
    m_lightTurn = add<SoTransform>(headlight);
    add<SoDirectionalLight>(headlight)->direction.setValue(0.2F, -0.4F, -1.0F);
    auto* model = add<SoSeparator>(scene);
    m_placement = add<SoTransform>(model);
    m_solid = add<SoSeparator>(model);
    // Kept outside the model, because the placement must turn the solid and not the arrow.
    m_arrow = add<SoSeparator>(scene);
    m_arrow->setName("Start_Wrap");
}

SolidView::~SolidView()
{
    // Coin frees its display lists in whichever context is current.
    makeCurrent();
    // Read while the renderer still exists, as the id is needed after it has gone. A widget that
    // was never shown has no context to clear.
    const uint32_t cache = m_renderer->getGLRenderAction()->getCacheContext();
    m_renderer.reset();
    if (isValid())
        SoContextHandler::destructingContext(cache);
    doneCurrent();
}

void SolidView::setSolid(const TopoDS_Shape& solid)
{
    m_solid->removeAllChildren();
    addFaces(m_solid, solid);
    addEdges(m_solid, solid);
    update();
}

// Moves the solid through its transform alone, so a new pose needs no new mesh. The radius may
// change, so the camera is aimed again, but the user's turn and zoom stay.
void SolidView::setPlacement(const Geometry::Placement& placement, const Geometry::BoundBox3d& box)
{
    m_placement->rotation = toCoin(placement.rotation);
    m_placement->translation = toCoin(placement.position);
    m_arrow->removeAllChildren();
    addArrow(m_arrow, box);
    m_radius = box.diagonalLength() / 2.0 + 1.0;
    aimCamera();
}

void SolidView::lookFrom(const Rotation& orientation)
{
    m_orientation = orientation;
    m_zoom = 1.0;
    aimCamera();
}

// Looks at the origin from 2 radii away, so the ball reaches from 1 to 3 radii in depth and the
// planes at 0.5 and 3.5 clear it on both sides. With a radius of 50 the camera stands at 100, sees
// from 25 to 175 and, at zoom 1, shows a height of 100, the ball's diameter.
void SolidView::aimCamera()
{
    m_camera->orientation = toCoin(m_orientation);
    m_lightTurn->rotation = toCoin(m_orientation);
    m_camera->position = toCoin(m_orientation.apply({0.0, 0.0, 2.0 * m_radius}));
    m_camera->nearDistance = static_cast<float>(0.5 * m_radius);
    m_camera->farDistance = static_cast<float>(3.5 * m_radius);
    m_camera->height = static_cast<float>(2.0 * m_radius / m_zoom);
    update();
}

void SolidView::paintGL()
{
    // Coin needs device pixels: at a ratio of 2, a widget of 300 by 200 is drawn at 600 by 400.
    const QSize pixels = size() * devicePixelRatioF();
    m_renderer->setViewportRegion(
        SbViewportRegion(static_cast<short>(pixels.width()), static_cast<short>(pixels.height())));
    QOpenGLFunctions* gl = context()->functions();
    gl->glEnable(GL_DEPTH_TEST);
    m_renderer->render();
    // The arrow has left the picture itself translucent, and Qt would let the window show through.
    gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    // The mask outlasts this call; left as it was, the next frame could write no colours.
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SolidView::mousePressEvent(QMouseEvent* event)
{
    m_lastMouse = event->pos();
}

void SolidView::mouseMoveEvent(QMouseEvent* event)
{
    constexpr double kRadiansPerPixel = 0.01;
    const QPoint moved = event->pos() - std::exchange(m_lastMouse, event->pos());
    // The axis lies across the drag, in the camera's own frame because the turn is multiplied on
    // the right. A drag of 30 pixels to the right gives (0, -30, 0) and 0.3 radians: the camera
    // swings left and the solid follows the mouse. Without movement there is no axis, hence the
    // check.
    const Vector3d axis(-moved.y(), -moved.x());
    if (!moved.isNull())
        m_orientation = m_orientation * Rotation::about(axis, kRadiansPerPixel * axis.length());
    aimCamera();
}

void SolidView::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    lookFrom(m_orientation);
}

void SolidView::wheelEvent(QWheelEvent* event)
{
    // A usual wheel notch of 120 units zooms by 1.002 to the power of 120, about 1.27. Turning
    // back by the same amount undoes it, unless a limit was hit.
    m_zoom = std::clamp(m_zoom * std::pow(1.002, event->angleDelta().y()), 0.2, 200.0);
    aimCamera();
}

} // namespace CindralGui
