// A short way through a set of points, for cutting the holes of a part.
// The way is open: it does not lead back to its start.
#pragma once

#include "Geometry/Vector3d.h"

#include <cstddef>
#include <vector>

namespace Geometry {

/// The indices of the points in the order to visit them. Starting from the given order, each stretch whose
/// reversal shortens the way is reversed, until none does. Moves count in whole millimetres, rounded down,
/// and of two equally long ways the earlier one stays.
std::vector<std::size_t> TwoOpt(const std::vector<Vector3d>& points);

/// How the first pass of a way kept as runs finds the stretches that gain: through the index of moves, or by
/// trying each stretch.
enum class FirstPass { AsSuitsTheWay, Indexed, TriedOneByOne };

/// How many stretches of points at one height are tested at a time, at most: four where the processor can,
/// or two, as on a processor that cannot.
enum class Lanes { AsTheProcessorCan, Two };

/// The same way, kept as runs with an index of its moves whatever the number of points, which TwoOpt does
/// from a few hundred points on.
std::vector<std::size_t> TwoOptOfRuns(const std::vector<Vector3d>& points,
                                      FirstPass firstPass = FirstPass::AsSuitsTheWay,
                                      Lanes lanes = Lanes::AsTheProcessorCan);

} // namespace Geometry
