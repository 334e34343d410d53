// The material in which the 3D view draws the faces of an object,
// as far as it goes beyond their colour.
#pragma once

#include "Host/Color.h"

namespace Host {

class ViewProvider;

struct Material {
    Color ambient;
    Color diffuse;
    Color specular;
    /// Both from 0 to 1.
    double shininess = 0.0;
    double transparency = 0.0;
};

/// Nothing for a provider that draws no faces.
void setShapeMaterial(const ViewProvider& view, const Material& material);

} // namespace Host
