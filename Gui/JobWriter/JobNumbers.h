// The number formats of the job text.
// A machine reads these digits, so they never depend on the locale.
#pragma once

#include <string>

/// All of these throw `JobError` for a value that is not finite: such a line must never reach the machine.
namespace CindralGui::JobNumbers {

/// Exactly five decimals. A tiny negative value keeps its sign: "-0.00000".
std::string formatFixed(double value);
/// Millimetres as inches, with exactly five decimals.
std::string formatFixedInch(double millimetres);

/// At most `decimals` decimals and at least one: "1.5", "2.0".
std::string formatNumber(double value, int decimals = 5);
/// Millimetres as inches, in the form of `formatNumber`.
std::string formatInch(double millimetres);
/// A rotary value, in the form of `formatNumber`. Also throws for more turns than a reader of the job
/// accepts.
std::string formatTurns(double turns);

} // namespace CindralGui::JobNumbers
