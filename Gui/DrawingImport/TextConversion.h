// Turns the texts of a drawing into text entities, in the fonts of this computer.
// What a text object cannot show is dropped, and the user is told once in each run.
#pragma once

#include "App/Entities/TextEntity.h"
#include "Drawing/Model.h"

namespace CindralGui {

class ImportRun;

/// Both give an entity with its box, but without layer and group; null for a text with nothing in it.
std::unique_ptr<Cindral::KestCAMTextEntity> convertText(const Drawing::Text& text, ImportRun& run);
std::unique_ptr<Cindral::KestCAMTextEntity> convertText(const Drawing::MText& text, ImportRun& run);

} // namespace CindralGui
