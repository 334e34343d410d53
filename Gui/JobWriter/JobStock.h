// The stock as the job writer sees it: its wrap geometry, and the heights at which the head clears it.
// Lengths are millimetres; on a tube, heights are measured from its axis.
#pragma once

#include "Gui/Contours/WrapQVJ.h"

namespace Cindral {
struct JobSettings;
}

namespace CindralGui {

/// How high the head hops between cuts, and when engraving or crossing a tab.
/// They are single-precision numbers, which shows in the last digit of some lines.
inline constexpr double kHop = 5.08F;
inline constexpr double kShortHop = 2.54F;
/// The corner of a turning square tube reaches √2 times as far as its side; this is that with a margin.
inline constexpr double kCornerSweep = 1.45;

/// Turns. The most that a tube with corners may turn under a head that has only hopped.
inline constexpr double kLongestLowTurn = 1.0 / 16;

/// True for tube stock without a usable width. Its job is written for a sheet.
bool isTubeTooSmall(const Cindral::JobSettings& settings);

/// A sheet, too, for a tube that is too small or of no known shape.
StockType stockTypeOf(const Cindral::JobSettings& settings);

/// `measuredLength` is the parts' extent round the tube.
WrapQVJ wrapOf(const Cindral::JobSettings& settings, double wrapTolerance, double measuredLength);

/// The height that clears the corners of a turning tube.
double cornerClearance(const WrapQVJ& wrap);
/// The height at which the head clears the stock wherever it goes.
double travelHeight(const WrapQVJ& wrap);

} // namespace CindralGui
