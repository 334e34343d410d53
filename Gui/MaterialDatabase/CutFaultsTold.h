// Tells the operator what a document's job would cut otherwise than drawn, at Accept and again at Make,
// and points at the contours in the 3D view.
#pragma once

#include "Gui/MaterialDatabase/CutFaults.h"
#include "Host/Document.h"

namespace CindralGui::Materials {

/// Of the document's job as it stands now.
CutFaults findDocumentCutFaults(const Host::Document& document);

enum class Telling {
    Accept, ///< All of it.
    Make,   ///< Crossings and overlaps again; contours narrower than the kerf only when not told at Accept
            ///< with the same kerf.
};

/// The texts to show now. Remembers the contours narrower than the kerf that they tell of.
std::vector<std::string> cutFaultTexts(const Host::Document& document, const CutFaults& faults, Telling when);

/// Selects the contours in the 3D view, unless an edit mode is picking contours by selection.
void pointAtCutFaults(const Host::Document& document, const CutFaults& faults);

} // namespace CindralGui::Materials
