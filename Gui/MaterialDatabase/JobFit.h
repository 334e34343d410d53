// Fits a whole job to its stock: shifts it to the origin, or stretches it along or round a tube.
// Each can be taken back once.
#pragma once

#include "Geometry/Vector3d.h"
#include "Host/Document.h"

namespace CindralGui::Materials {

enum class Axis { X, Y };

/// Remembers which shift and stretch are in effect, so keep one for each document.
class JobFit {
public:
    /// Shifts all of the Cut, Engrave, Raster and Reference groups, tabs included, to start at 0 on the given
    /// axes.
    void moveToOrigin(const Host::Document& document, bool alongX, bool alongY);
    /// Takes back the last shift on each axis. False when no move is in effect.
    bool resetOrigin(const Host::Document& document);

    /// Stretches about the origin until the job is `length` millimetres long on that axis. The document's
    /// tool paths no longer fit then, and are deleted. False, with nothing changed, when there is nothing to
    /// stretch.
    bool scaleToFit(const Host::Document& document, Axis axis, double length);
    /// Divides by the factor that `length` would ask for: of the job as it was laid out for Y, and as it is
    /// now for X.
    bool resetScale(const Host::Document& document, Axis axis, double length);

private:
    bool& isScaled(Axis axis) { return axis == Axis::X ? m_scaledX : m_scaledY; }

    Geometry::Vector3d m_shift;
    bool m_scaledX = false;
    bool m_scaledY = false;
};

} // namespace CindralGui::Materials
