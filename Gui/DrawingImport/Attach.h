// Puts two open chains together, and closes a chain whose ends nearly meet.
// These are the only places where joining changes geometry, and never by more than the join tolerance.
#pragma once

#include "App/Entities/PolyLine.h"

namespace CindralGui {

/// If an end of `other` lies within the tolerance of the chain's end, makes the two meet: at the point where
/// their last segments would cross if that is near, else by a short line.
void bridgeAtEnd(Cindral::KestCAMPolyLine& chain, Cindral::KestCAMPolyLine& other, double tolerance);

/// Moves the segments of `other` to the chain, at the pair of ends that lie closest together. The chain
/// counts as closed afterwards if its ends are the same point.
void addEntityToPolyline(Cindral::KestCAMPolyLine& chain, Cindral::KestCAMPolyLine& other);

/// Closes the chain if its ends lie within the tolerance, and leaves no gap in it.
void finishChain(Cindral::KestCAMPolyLine& chain, double tolerance);

} // namespace CindralGui
