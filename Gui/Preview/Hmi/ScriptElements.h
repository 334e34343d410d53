// The statements of "hmifile", the three.js script that shows a job on the machine's screen. The viewer there
// provides the scene object `group` and reads `is3Dfile`; it expects exactly this spelling. Millimetres.
#pragma once

#include "Geometry/Vector3d.h"
#include "Gui/JobWriter/JobTool.h"

#include <string>
#include <string_view>
#include <vector>

namespace CindralGui {
class JobPicture;
}

namespace CindralGui::Hmi {

/// A declaration, and the name by which wires refer to it.
struct LineMaterial {
    std::string name;
    std::string declaration;
};

std::string makeHeader(bool isTube);

LineMaterial makeLineMaterial(JobTool tool);
/// White, for the shapes of a document.
LineMaterial genericLineMaterial();
/// Grey, for the outlines of a tube's faces.
LineMaterial faceLineMaterial();

/// Two decimals less their trailing zeros: "2.5", "7.".
std::string trimmedNumber(double value);

enum class Heights { Always, OffThePlan };

/// The statement that gives a wire its points. With `Heights::OffThePlan` a z of next to nothing is left out.
std::string makeVertices(const std::vector<Geometry::Vector3d>& points, Heights heights = Heights::Always);

void appendWire(std::string& script, std::string_view vertices, std::string_view materialName);

/// A plane with the picture as its texture. Throws std::runtime_error if there is no memory for the texture.
std::string makeRasterPlane(const JobPicture& picture);

} // namespace CindralGui::Hmi
