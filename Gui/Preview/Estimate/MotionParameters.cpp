// "MotionParameters.qv": one table of ids serves
// both the writing of the default file and the reading of a tuned one.
#include "Gui/Preview/Estimate/MotionParameters.h"

#include "Support/Files.h"
#include "Support/Numbers.h"
#include "Support/Strings.h"

#include <QtCore/QFileInfo>

#include <locale>
#include <map>
#include <sstream>

namespace CindralGui {
namespace {

// Turns controller parameters into text lines of value, id and command word, and such text back
// into parameters. Both directions go through floatsOf, which maps each id to the address of a
// double inside one particular parameter object, so the map is good only while that object stays
// in place. The reversal dwell is an integer and is handled beside the map. Loading writes the
// default text first if the file does not exist, then parses what the file holds.
constexpr int kReversalDwellId = 67;
// Indexed by axis, so the order must follow kAxisX to kAxisRotary. An id is base plus offset: 511
// is the maxSpeed of Y, 519 its reversalLimit.
constexpr std::array<int, kAxisCount> kAxisBaseIds{500, 510, 520, 580};
/// The controller reads no longer line.
constexpr std::size_t kLongestLine = 197;
// The leading space separates the id from the word when writing, and is part of what a line must
// contain when reading.
constexpr std::string_view kFloatWord = " set_float";
constexpr std::string_view kIntegerWord = " set_integer";

using FloatsById = std::map<int, double*>;

FloatsById floatsOf(MotionParameters& parameters)
{
    FloatsById floats{
        {22, &parameters.chordTolerance},
        {25, &parameters.directionJumpLimit},
        {39, &parameters.headFeed},
        {58, &parameters.rapidAccelXY},
        {100, &parameters.rapidFeed},
        {193, &parameters.smallArcAccelFactor},
        {194, &parameters.smallArcRadius},
        {195, &parameters.minArcFeed},
        {1851, &parameters.cornerFeedCap},
        {1859, &parameters.cornerRotaryAccel},
        {1870, &parameters.accelFactor.at(0)},
        {1871, &parameters.accelFactor.at(1)},
        {1872, &parameters.accelFactor.at(2)},
    };
    for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
        AxisLimits& limits = parameters.axes[axis];
        const int base = kAxisBaseIds[axis];
        floats[base] = &limits.startStopSpeed;
        floats[base + 1] = &limits.maxSpeed;
        floats[base + 2] = &limits.maxAccel;
        floats[base + 3] = &limits.cornerFactor;
        // Id 589 stays out of the map, so the rotary reversalLimit is neither written nor read and
        // keeps its default of 2.0.
        if (axis != kAxisRotary)
            floats[base + 9] = &limits.reversalLimit;
    }
    return floats;
}

/// Reads the value and the id that start a line, if it has the command word.
template <typename Value>
bool scanSetting(std::string_view line, std::string_view word, Value& value, int& id)
{
    if (!Support::contains(line, word))
        return false;
    std::istringstream stream{std::string(line)};
    // The classic locale keeps the point as the decimal sign, whatever the global locale is.
    stream.imbue(std::locale::classic());
    // Both extractions must succeed: "75.5 67 set_integer" leaves ".5" for the id, and the line is
    // refused.
    return static_cast<bool>(stream >> value >> id);
}

} // namespace

std::string formatMotionParameters(MotionParameters parameters)
{
    // Sorted by id, so the dwell, although added last, lands between 58 and 100.
    std::map<int, std::string> lines;
    for (const auto& [id, value] : floatsOf(parameters))
        lines[id] = Support::formatFixed(*value, 6) + ' ' + std::to_string(id).append(kFloatWord);
    lines[kReversalDwellId] = std::to_string(parameters.reversalDwellMs) + ' ' +
                              std::to_string(kReversalDwellId).append(kIntegerWord);

    std::string text;
    for (const auto& line : lines)
        text += line.second + "\r\n";
    return text;
}

MotionParameters parseMotionParameters(std::string_view text)
{
    MotionParameters parameters;
    const FloatsById floats = floatsOf(parameters);
    for (std::string_view line : Support::split(text, '\n')) {
        if (Support::endsWith(line, "\r"))
            line.remove_suffix(1);
        // Measured without the line ending; exactly 197 characters still pass.
        if (line.size() > kLongestLine)
            continue;
        int id = 0;
        double real = 0.0;
        int integer = 0;
        if (scanSetting(line, kFloatWord, real, id)) {
            if (const auto found = floats.find(id); found != floats.end())
                *found->second = real;
        } else if (scanSetting(line, kIntegerWord, integer, id) && id == kReversalDwellId) {
            parameters.reversalDwellMs = integer;
        }
    }
    // Tested after the last line, since a later line may still replace a bad value.
    if (parameters.chordTolerance <= 0.0)
        parameters.chordTolerance = MotionParameters().chordTolerance;
    return parameters;
}

MotionParameters loadMotionParameterFile(const std::string& path)
{
    try {
        if (!QFileInfo::exists(QString::fromStdString(path)))
            Support::writeFile(path, formatMotionParameters({}));
        return parseMotionParameters(Support::readFile(path));
    } catch (const Support::FileError&) {
        return {};
    }
}

} // namespace CindralGui
