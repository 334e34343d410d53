// The arithmetic of step and repeat: how many copies fit the stock, or how much stock the copies need.
// Millimetres. Needs no host. A job's box is measured where the job lies, that is beyond its border, and is
// its true box: one rounded where the border has moved it would add that rounding to every pitch.
#pragma once

#include "Geometry/BoundBox.h"

#include <functional>

namespace Cindral {
struct JobSettings;
}

namespace CindralGui::StepRepeat {

/// The entries of one direction. A tube runs along X.
struct Column {
    double part = 0.0;
    double sheet = 0.0;
    int count = 1;
    /// From the start of one copy to the start of the next.
    double offset = 0.0;
    double gap = 0.0;
    double border = 0.0;
};

struct Entries {
    Column x;
    Column y;
    /// The offsets follow from the gaps, rather than the other way round.
    bool byGap = true;
    /// The counts follow from the stock, rather than the other way round.
    bool autoFill = false;
    bool center = false;
    /// Millimetres in the unit shown. A stock size that we work out is rounded to thousandths of it.
    double unit = 1.0;
};

struct MachineLimits {
    double bedX = 1270.0;
    double bedY = 635.0;
    double tubeLength = 1320.8;
};

/// What the panel shows for a job that is not shifted by its border.
Entries entriesOf(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& job, double unit);

/// Shifts the job by this border, in place of any earlier one, and returns its box there.
using PlaceJob = std::function<Geometry::BoundBox3d(double borderX, double borderY)>;

/// Completes the entries, stores them and switches step and repeat on. A job without an extent, or copies
/// that would not advance, give one copy. Filling the stock, no copy enters the border at either end, and
/// centring keeps the count; by typed counts, the stock follows the copies unless the operator typed it, and
/// no further copy passes the end of the machine, nor the border of a typed stock. Returns whether the typed
/// stock, or the machine for a stock that follows the copies, holds fewer copies than were asked for.
bool apply(Entries& entries, Cindral::JobSettings& settings, const Geometry::BoundBox3d& job,
           const MachineLimits& limits, const PlaceJob& placeJob);

/// Stores the gaps, and works out whichever of gap and offset is not being typed.
void matchGapAndOffset(Entries& entries, Cindral::JobSettings& settings, const Geometry::BoundBox3d& job);

/// After `autoFill` has been switched: a first value for what can no longer be typed. Stores the counts.
void estimateFill(Entries& entries, Cindral::JobSettings& settings, const Geometry::BoundBox3d& job,
                  double tubeWaste);

/// Whether the border has put even the first copy before the stock's edge, or beyond the machine's reach.
bool borderPushesJobOff(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& job,
                        const MachineLimits& limits);

/// How far the cut of the copies, half a kerf outside their outlines, reaches beyond the edges of the stock;
/// 0 when it stays on it. The job lies where the border has shifted it.
double cutBeyondStock(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& job);

/// Whether both lay out the same copies on the same stock.
bool isSameLayout(const Cindral::JobSettings& a, const Cindral::JobSettings& b);
/// Whether both cut as many copies at the same places, whatever the stock's size to the last micrometre.
bool placesSameCopies(const Cindral::JobSettings& a, const Cindral::JobSettings& b);

} // namespace CindralGui::StepRepeat
