// The host hands out a copy of a material,
// so it is changed and then assigned back.
#include "Host/Python/Bridge.h"

#include "Host/LineMaterial.h"

namespace Host {

using namespace Python;

void setLineTransparency(const ViewProvider& view, double transparency)
{
    call([&] {
        const py::object provider = find(view);
        const py::object material = py::getattr(provider, "LineMaterial", py::none());
        if (material.is_none())
            return;
        material.attr("Transparency") = transparency;
        provider.attr("LineMaterial") = material;
    });
}

} // namespace Host
