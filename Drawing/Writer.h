// Writes drawings as DXF, with the tables, handles and objects that other programs expect, and as DWG.
// Only what a job needs can be written: circles, polylines and images on layers.
#pragma once

#include "Drawing/Error.h"
#include "Drawing/Model.h"
#include "Drawing/Version.h"

#include <string>

namespace Drawing {

/// The bytes of an ASCII DXF file. A 3D polyline keeps the z of its vertices; any other is written as a
/// lightweight one. A polyline without vertices is left out, since other programs refuse a file that has one.
/// The n-th image is defined under the key "OdRasterImage" followed by n. Throws Drawing::Error for other
/// kinds of shape, and for numbers that are not finite.
std::string writeDxf(const Model& model, Version version);

/// Both replace the file in one step, so an earlier file survives a failure. They throw Drawing::Error.
void saveDxf(const Model& model, Version version, const std::string& path);
/// `DwgConverter::canWrite` must hold for the version.
void saveDwg(const Model& model, Version version, const std::string& path);

} // namespace Drawing
