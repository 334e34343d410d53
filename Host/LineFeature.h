// Python features that show as coloured lines, which C++ works out from their properties.
// The lines are never stored: they are drawn anew after every change, after an undo and on opening.
#pragma once

#include "Host/Object.h"

#include <functional>
#include <vector>

namespace Host {

struct LineSet {
    Color color;
    std::vector<std::vector<Geometry::Vector3d>> polylines;
};

using LinePainter = std::function<std::vector<LineSet>(const Object&)>;

/// There is one painter for all such features.
void setLinePainter(LinePainter painter);

/// Gives a Python feature the view provider that draws what the painter says; nothing without a GUI.
void showAsLines(const Object& object);

/// While it lives the object is not redrawn; at its end it is, once.
class [[nodiscard]] RedrawOnce {
public:
    explicit RedrawOnce(Object object);
    ~RedrawOnce();
    RedrawOnce(const RedrawOnce&) = delete;
    RedrawOnce& operator=(const RedrawOnce&) = delete;

private:
    Object m_object;
};

} // namespace Host
