// The host hands out a copy of a material,
// so it is changed and then assigned back.
#include "Host/Python/Bridge.h"

#include "Host/ShapeMaterial.h"

namespace Host {

using namespace Python;

void setShapeMaterial(const ViewProvider& view, const Material& material)
{
    call([&] {
        const py::object provider = find(view);
        const py::object copy = py::getattr(provider, "ShapeMaterial", py::none());
        if (copy.is_none())
            return;
        const auto rgb = [](const Color& color) {
            return py::make_tuple(color.red, color.green, color.blue);
        };
        copy.attr("AmbientColor") = rgb(material.ambient);
        copy.attr("DiffuseColor") = rgb(material.diffuse);
        copy.attr("SpecularColor") = rgb(material.specular);
        copy.attr("Shininess") = material.shininess;
        copy.attr("Transparency") = material.transparency;
        provider.attr("ShapeMaterial") = copy;
    });
}

} // namespace Host
