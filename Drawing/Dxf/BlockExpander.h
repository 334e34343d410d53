// Replaces the block references of the model space by the entities that they show.
// The size of the result is worked out first, so a hostile file is refused before any memory is spent on it.
#pragma once

#include "Drawing/Dxf/Contents.h"
#include "Drawing/Model.h"

namespace Drawing::Dxf {

/// Fills the entities and notices of `model`. Throws Drawing::Error.
void expandModelSpace(const Contents& contents, Model& model);

} // namespace Drawing::Dxf
