// Reads the shapes of a STEP file, in millimetres.
// Needs no host.
#pragma once

#include <TopoDS_Shape.hxx>

#include <string>
#include <string_view>
#include <vector>

namespace CindralGui {

struct StepFile {
    /// One for each root of the file; never empty.
    std::vector<TopoDS_Shape> shapes;
    /// Of the file's first product: its name, else its identifier. Empty when there is none.
    std::string productName;
    /// False when a face, an edge or the like could not be built, so that a shape may lack it.
    bool complete = true;
};

/// Both throw Host::Error, with a text for the user, when the file is missing, damaged or without shapes.
StepFile readStepFile(const std::string& path);
StepFile readStepText(std::string_view text);

std::vector<TopoDS_Shape> solidsOf(const TopoDS_Shape& shape);
/// What belongs to no solid: each shell, and then all loose faces, wires, edges and vertices as one compound.
std::vector<TopoDS_Shape> leftoversOf(const TopoDS_Shape& shape);

} // namespace CindralGui
