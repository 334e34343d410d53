// A small 3D view of one solid with the arrow that marks its seam, for the stock dialog.
// Dragging turns the camera round the solid, the wheel zooms, and a double click fits it again.
#pragma once

#include "Geometry/BoundBox.h"
#include "Geometry/Placement.h"

#include <QtWidgets/QOpenGLWidget>

#include <memory>

class SoOrthographicCamera;
class SoRenderManager;
class SoSeparator;
class SoTransform;
class TopoDS_Shape;

namespace CindralGui {

class SolidView : public QOpenGLWidget {
public:
    explicit SolidView(QWidget* parent);
    ~SolidView() override;

    void setSolid(const TopoDS_Shape& solid);
    /// `box` is that of the placed solid, which is centred on the origin. The arrow stands at its side
    /// towards -Y.
    void setPlacement(const Geometry::Placement& placement, const Geometry::BoundBox3d& box);
    /// No rotation looks down from the top.
    void lookFrom(const Geometry::Rotation& orientation);

protected:
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void aimCamera();

    std::unique_ptr<SoRenderManager> m_renderer;
    /// The scene, which the renderer holds, owns these nodes.
    SoOrthographicCamera* m_camera;
    SoTransform* m_lightTurn;
    SoTransform* m_placement;
    SoSeparator* m_solid;
    SoSeparator* m_arrow;

    Geometry::Rotation m_orientation;
    /// Of the ball round the origin that holds all there is to see.
    double m_radius = 1.0;
    double m_zoom = 1.0;
    QPoint m_lastMouse;
};

} // namespace CindralGui
