// Turns runs of short chords back into the arcs that they follow.
// The machine cuts one arc more smoothly than a hundred little lines.
#pragma once

#include "App/Entities/Segment.h"

#include <deque>

namespace Cindral {

/// The chain with the same ends, in which no corner of the given one lies farther than the tolerance from
/// the arc that replaces it. Arcs, and runs of fewer than four lines, stay as they are.
std::deque<Segment> fitArcs(const std::deque<Segment>& chain, double tolerance);

} // namespace Cindral
