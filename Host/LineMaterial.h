// The material in which the 3D view draws the edges of a feature,
// as far as it goes beyond their colour.
#pragma once

namespace Host {

class ViewProvider;

/// From 0, opaque, to 1, invisible. Nothing for a provider that draws no edges.
void setLineTransparency(const ViewProvider& view, double transparency);

} // namespace Host
