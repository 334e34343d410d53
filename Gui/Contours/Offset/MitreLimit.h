// How far the cut may stand off a sharp corner: one rule for outlines with arcs and for straight-edged ones.
// A beam that runs on past the tip cuts into the stock, or into the copy beside the part.
#pragma once

namespace CindralGui::Offset {

/// In half kerfs from the drawn corner. A mitre that would reach farther, at a corner sharper than about
/// 11.5 degrees, is squared off instead: across the bisector, one half kerf from the corner, so that no
/// point of the cut lies farther from the part than 1.42 half kerfs there.
constexpr double kMitreLimit = 10;

} // namespace CindralGui::Offset
