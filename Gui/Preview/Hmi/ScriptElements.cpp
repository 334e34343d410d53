// The texts of the screen script's elements,
// and the placing of a raster picture's texture.
#include "Gui/Preview/Hmi/ScriptElements.h"

#include "Geometry/Units.h"
#include "Gui/Preview/JobCommands.h"

#include <QtCore/QByteArray>

#include <stdexcept>

namespace CindralGui::Hmi {
namespace {

using Geometry::kMmPerInch;

/// A point no higher than this lies in the plan.
constexpr double kFlatHeight = 0.001;

// Qt's formatter, not printf's: it writes no sign on a negative zero, and rounds an exact half away from
// zero.
std::string formatFixed(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals).toStdString();
}

std::string formatGeneral(double value)
{
    return QByteArray::number(value, 'g', 6).toStdString();
}

const char* lineStyleOf(JobTool tool)
{
    switch (tool) {
    case JobTool::Cut: return "linewidth: 1, color : 0x00ff00";
    case JobTool::Engrave: return "linewidth: 1, color : 0xff0000";
    case JobTool::Raster: return "linewidth: 2, color : 0x0000ff";
    case JobTool::None: break;
    }
    return "linewidth: 1, color : 0xffffff";
}

/// WebGL rescales, and so blurs, a texture whose sides are not powers of two.
int textureSide(int pixels)
{
    // Doubles until the picture fits: 300 gives 512, 256 stays 256, and 0 gives 1. A picture's
    // side is at most 16777216, itself a power of two, so the doubling stays within an int.
    int side = 1;
    while (side < pixels)
        side *= 2;
    return side;
}

/// The padding lies right of and below the picture, so the texture's centre is off the picture's by half of
/// it.
Geometry::Vector3d textureCentre(const JobPicture& picture, int width, int height)
{
    // Pixels over dpi are inches. A picture 300 pixels wide at 100 dpi lies in a texture of 512,
    // so 212 pixels of padding move the centre by 1.06 inches.
    const float padX = static_cast<float>(width - picture.width()) / picture.dpiX() * 0.5F;
    const float padY = static_cast<float>(height - picture.height()) / picture.dpiY() * 0.5F;
    const Geometry::Vector3d flat = (picture.jobCentre() + Geometry::Vector3d(padX, -padY)) * kMmPerInch;
    // The mesh is later rotated about its own centre only, so the centre itself has to be carried
    // round the x axis here, by the same angle. A quarter turn takes y 10, z 0 to y 0, z -10.
    const float angle = picture.turns() * static_cast<float>(-Geometry::kTwoPi);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return {flat.x, flat.y * cosine - flat.z * sine, flat.y * sine + flat.z * cosine};
}

} // namespace

std::string makeHeader(bool isTube)
{
    return isTube ? "is3Dfile = true;\n" : "is3Dfile = false;\n";
}

LineMaterial makeLineMaterial(JobTool tool)
{
    // The tool's number keeps the names of different tools apart. A tool that comes up again
    // declares the same variable anew, which `var` permits.
    const std::string name = "linematerial" + std::to_string(static_cast<int>(tool));
    return {name, "var " + name + " = new THREE.LineBasicMaterial({ " + lineStyleOf(tool) + " }); \n"};
}

LineMaterial genericLineMaterial()
{
    // exportShape() uses only the name, so the declaration has to get into the script separately.
    return {"linematerial",
            "var linematerial = new THREE.LineBasicMaterial({linewidth: 1, color: 0xffffff});\n"};
}

LineMaterial faceLineMaterial()
{
    return {"facelinematerial",
            "var facelinematerial = new THREE.LineBasicMaterial({linewidth: 1, color: 0x58595E});\n"};
}

std::string trimmedNumber(double value)
{
    std::string text = formatFixed(value, 2);
    // The two decimals guarantee a dot in a finite number, and trimming stops there: 100 goes from
    // "100.00" to "100.", which JavaScript still reads as a number, and its own zeros survive.
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

std::string makeVertices(const std::vector<Geometry::Vector3d>& points, Heights heights)
{
    std::string text = "wire.vertices.push(\n";
    const char* separator = "";
    for (const Geometry::Vector3d& point : points) {
        text.append(separator).append("new THREE.Vector3(");
        text.append(trimmedNumber(point.x)).append(",").append(trimmedNumber(point.y));
        // three.js takes a missing z as 0, so a point moves by no more than kFlatHeight.
        if (heights == Heights::Always || std::abs(point.z) > kFlatHeight)
            text.append(",").append(trimmedNumber(point.z));
        text += ')';
        separator = ",\n";
    }
    text += ");\n";
    return text;
}

void appendWire(std::string& script, std::string_view vertices, std::string_view materialName)
{
    // The vertices text pushes into `wire`, so it must follow this declaration. Every wire reuses
    // the two variable names; the group holds on to the earlier lines.
    script.append("var wire = new THREE.Geometry();\n").append(vertices);
    script.append("var line = new THREE.Line(wire,").append(materialName).append(");\ngroup.add(line);\n");
}

std::string makeRasterPlane(const JobPicture& picture)
{
    const int width = textureSide(picture.width());
    const int height = textureSide(picture.height());
    const std::string png = picture.toPng(width, height);
    // Checked before any text is built, so the caller gets either the whole element or none of it.
    if (png.empty())
        throw std::runtime_error("There is not enough memory to show a raster picture");
    const Geometry::Vector3d centre = textureCentre(picture, width, height);

    std::string text = "var pictData = 'data:image/png;base64,";
    text += QByteArray::fromStdString(png).toBase64().toStdString();
    // The function runs once the texture has loaded, possibly after later statements of the
    // script. Its variables are local and its numbers are written out, so the next picture cannot
    // disturb it.
    text += "';\nvar image = new THREE.TextureLoader();\nimage.load(pictData, function(texture) {";
    // The plane has the size of the padded texture, not of the picture: 512 pixels at 100 dpi are
    // 5.12 inches, written as 130.048.
    text += "var pict = new THREE.PlaneGeometry(" +
            formatGeneral(static_cast<float>(width) / picture.dpiX() * kMmPerInch) + ',' +
            formatGeneral(static_cast<float>(height) / picture.dpiY() * kMmPerInch) + ");\n";
    text +=
        "var material = new THREE.MeshBasicMaterial({ map: texture, transparent:true, alphaTest: 0.5 });\n"
        "var mesh = new THREE.Mesh(pict, material);\n";
    text += "mesh.position.x = " + formatFixed(centre.x, 3) + ";\n";
    text += "mesh.position.y = " + formatFixed(centre.y, 3) + ";\n";
    text += "mesh.position.z = " + formatFixed(centre.z, 3) + ";\n";
    // Radians, with the same sign as in textureCentre(); a quarter turn is written as -1.57.
    text += "mesh.rotateX(" + formatFixed(picture.turns() * -Geometry::kTwoPi, 2) + ");\n";
    text += "group.add(mesh);\t});\n";
    return text;
}

} // namespace CindralGui::Hmi
