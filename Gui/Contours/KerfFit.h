// What the kerf cannot cut of a closed contour: a hole or slot no wider than the kerf vanishes from the
// offset, a neck narrower than it splits the cut in two, and a narrow stretch is left uncut.
#pragma once

#include "Geometry/Vector3d.h"
#include "Gui/Contours/CutSettings.h"
#include "Gui/Contours/U5_Pnt.h"

namespace CindralGui {

enum class KerfLoss {
    None,
    Vanishes, ///< Nothing of the contour is cut.
    Splits,   ///< The cut falls into pieces where the contour is narrower than the kerf.
    Narrowed, ///< One piece, but a stretch of the contour lies far from any cut: a slot or notch too narrow.
};

struct KerfFit {
    KerfLoss loss = KerfLoss::None;
    int pieces = 1;
    /// Where the drawn line is missed most, or the middle of a contour that vanishes.
    Geometry::Vector3d where;
};

/// The beam cuts a kerf wide around its path, so each drawn point should lie half a kerf from the path.
/// A point that lies farther than this many kerfs beyond that is not cut as drawn. The tips of sharp
/// corners are missed by less: those of 40 degrees and more by up to a kerf.
constexpr double kMissedByKerfs = 1.0;

/// Offsets a copy of the closed contour as the job does, and judges what the offset left of it.
KerfFit fitKerf(const Contour& drawn, const KerfOffset& kerf);

/// The same for an offset that is already made.
KerfFit judgeKerfFit(const Contour& drawn, const Contour& offset, double halfKerf);

} // namespace CindralGui
