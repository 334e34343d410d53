// Reads DXF and DWG drawings.
// A drawing is read whole or not at all: every failure is a Drawing::Error.
#pragma once

#include "Drawing/DwgConverter.h"
#include "Drawing/Error.h"
#include "Drawing/Model.h"

#include <string>
#include <string_view>

namespace Drawing {

/// Reads an ASCII or binary DXF drawing up to the 2018 format. Throws for a damaged or truncated file, for
/// numbers that are not finite, and for blocks that contain themselves or expand without bound. Damage in
/// records that are not needed is passed over.
Model readDxf(std::string_view bytes);

/// Reads the drawing at `path`. Its content decides between DXF and DWG, whatever its ending. A DWG file goes
/// through the converter (Drawing/DwgConverter.h), which takes about a second: keep the model instead of
/// reading twice. Meanwhile `keepWaiting`, if given, is asked whether to go on.
Model readFile(const std::string& path, const KeepWaiting& keepWaiting = {});

} // namespace Drawing
