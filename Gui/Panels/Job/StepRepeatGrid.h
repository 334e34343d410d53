// Shows a step and repeat in the 3D view: a dotted box for each copy, and the outline of the stock.
// The drawing is whatever the group "StepRepeat" holds.
#pragma once

namespace Host {
class Document;
}

namespace CindralGui {

/// Draws it anew from the document's settings. While step and repeat is on, the job must lie at its border.
void drawStepRepeatGrid(const Host::Document& document);
void setStepRepeatGridVisible(const Host::Document& document, bool visible);

} // namespace CindralGui
