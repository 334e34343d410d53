// Reads and writes "ToolPaths.txt".
// The order of the lines is stated once, in the layout functions, which serve the reader and the writer
// alike.
#include "App/Project/ToolPathsFile.h"

#include "Support/Numbers.h"
#include "Support/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Cindral {
namespace {

/// A settings line whose number no sound file holds outside [lowest, highest]: a size, a count, a rate. NaN
/// lies in no range, and neither do the infinities that the number reader gives for "inf".
template <typename Number>
struct Ranged {
    Number& value;
    double lowest;
    double highest;
};

/// Millimetres. Far beyond any bed or tube, and near enough for the geometry to stay exact.
constexpr double kLargestLength = 1.0e6;
/// Copies in one direction, tabs of a part, dots per inch.
constexpr int kLargestCount = 100000;
/// Feed rates, accelerations, durations and the job time.
constexpr double kLargestAmount = std::numeric_limits<int>::max();

/// Sizes, kerf, tab and lead-in lengths.
template <typename Number>
Ranged<Number> length(Number& value)
{
    return {value, 0.0, kLargestLength};
}

/// Gaps and borders, which may be negative.
template <typename Number>
Ranged<Number> shift(Number& value)
{
    return {value, -kLargestLength, kLargestLength};
}

template <typename Number>
Ranged<Number> count(Number& value, int lowest = 0)
{
    return {value, static_cast<double>(lowest), kLargestCount};
}

template <typename Number>
Ranged<Number> amount(Number& value)
{
    return {value, 0.0, kLargestAmount};
}

class LineWriter {
public:
    template <typename... Values>
    void operator()(const Values&... values)
    {
        (write(values), ...);
    }

    std::string take() { return std::move(m_text); }

private:
    template <typename Number>
    void write(const Ranged<Number>& ranged)
    {
        write(ranged.value);
    }
    void write(int value) { write(std::to_string(value)); }
    void write(bool value) { write(value ? 1 : 0); }
    void write(double value) { write(Support::formatFixed(value, 6)); }
    void write(std::string line)
    {
        std::replace(line.begin(), line.end(), '\n', ' ');
        m_text += line;
        m_text += '\n';
    }

    std::string m_text;
};

class Damage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws Damage, and leaves the value that it was about to read as it was.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_rest(text) {}

    template <typename... Values>
    void operator()(Values&&... values)
    {
        (read(values), ...);
    }

    template <typename Value>
    Value next()
    {
        Value value{};
        read(value);
        return value;
    }

    int nextCount()
    {
        const int count = next<int>();
        if (count < 0) {
            fail("holds a negative count");
        }
        return count;
    }

    /// For numbers that become geometry, where "inf" and "nan" would poison the job.
    template <typename Real>
    Real nextFinite()
    {
        const auto value = next<double>();
        if (!(std::abs(value) <= std::numeric_limits<float>::max())) {
            fail("holds a number out of range");
        }
        return static_cast<Real>(value);
    }

    bool atEnd() const { return m_rest.empty(); }
    bool ranPastEnd() const { return m_ranPastEnd; }

private:
    [[noreturn]] void fail(const char* what) const
    {
        throw Damage("line " + std::to_string(m_lineNumber) + " " + what);
    }

    std::string_view nextLine()
    {
        ++m_lineNumber;
        if (atEnd()) {
            m_ranPastEnd = true;
            fail("is missing: the entry ends early");
        }
        const std::string_view line = m_rest.substr(0, m_rest.find('\n'));
        m_rest.remove_prefix(std::min(line.size() + 1, m_rest.size()));
        return line;
    }

    /// Like strtod in the C locale: blanks before the number and anything after it are passed over.
    template <typename Number>
    Number nextNumber(Number whenEmpty)
    {
        std::string_view line = nextLine();
        if (line.empty()) {
            return whenEmpty;
        }
        line.remove_prefix(std::min(line.find_first_not_of(" \t\r\v\f"), line.size()));
        if (line.size() > 1 && line[0] == '+' && line[1] != '-') {
            line.remove_prefix(1);
        }
        Number number{};
        const std::errc error = std::from_chars(line.data(), line.data() + line.size(), number).ec;
        if (error != std::errc()) {
            fail(error == std::errc::result_out_of_range ? "holds a number out of range"
                                                         : "should hold a number");
        }
        return number;
    }

    template <typename Number>
    void read(const Ranged<Number>& ranged)
    {
        const Number value = next<Number>();
        if (!(value >= ranged.lowest && value <= ranged.highest)) {
            fail("holds a number out of range");
        }
        ranged.value = value;
    }
    void read(int& value) { value = nextNumber(0); }
    void read(bool& value) { value = nextNumber(1) != 0; }
    void read(double& value) { value = nextNumber(0.0); }
    void read(std::string& value) { value = nextLine(); }

    std::string_view m_rest;
    std::size_t m_lineNumber = 0;
    bool m_ranPastEnd = false;
};

template <typename Lines, typename Settings>
void stockLayout(Lines& lines, Settings& s)
{
    lines(s.headerFlag, s.units, s.tube, s.materialType, s.tubeShape, length(s.tubeWidth),
          length(s.thickness));
    if (Support::equalsNoCase(s.tubeShape, "Square") || Support::equalsNoCase(s.tubeShape, "Rectangle")) {
        lines(s.cornerRadiusMode, length(s.cornerRadius), length(s.tubeDiagonal));
    }
}

/// Blocks 1 to 13 hold settings; block 14 holds the lead-in lengths.
constexpr int kLastSettingsBlock = 13;
constexpr int kLeadInBlock = 14;

template <typename Lines, typename Settings>
void blockLayout(int block, Lines& lines, Settings& s)
{
    switch (block) {
    case 1: return lines(s.material, length(s.tubeHeight), s.rasterProcess, s.engraveProcess, s.extraProcess);
    case 2: return lines(s.autoSize, length(s.tubeLength), length(s.sheetSizeX), length(s.sheetSizeY));
    case 3: return lines(s.rotateTube);
    case 4: return lines(s.kerfCompensation, length(s.kerfOffset));
    case 5:
        return lines(s.stepRepeat, count(s.stepRepeatCountX), count(s.stepRepeatCountY),
                     shift(s.stepRepeatGapX), shift(s.stepRepeatGapY));
    case 6: return lines(shift(s.minBorderX), shift(s.minBorderY));
    case 7:
        return lines(s.stepRepeatAutoFill, s.stepRepeatCenter, shift(s.stepRepeatBorderX),
                     shift(s.stepRepeatBorderY));
    case 8:
        lines(amount(s.jobTime), amount(s.cutFeedrate), amount(s.engraveFeedrate), amount(s.rasterFeedrate));
        return lines(amount(s.cutAcceleration), amount(s.engraveAcceleration), amount(s.rasterAcceleration),
                     amount(s.cutPierceDuration));
    case 9: return lines(count(s.rasterDpiX, 1), count(s.rasterDpiY, 1));
    case 10: return lines(length(s.tabLength));
    case 11: return lines(count(s.numAutoTabs));
    case 12: return lines(length(s.leadInLength));
    case 13: return lines(s.tubeCommonLine);
    default: return;
    }
}

void writePath(LineWriter& lines, const StoredToolPath& path)
{
    lines(path.part, false, path.offset.has_value());
    if (path.offset) {
        lines(path.offset->owner, path.offset->displayObject, path.offset->offset, path.offset->inner);
    }
    lines(static_cast<int>(path.tabs.size()));
    for (const StoredTab& tab : path.tabs) {
        lines(tab.owner, tab.displayObject, tab.tabLength, tab.flags);
        for (const double coordinate : tab.point) {
            lines(coordinate);
        }
    }
}

void readPath(LineReader& lines, std::vector<StoredToolPath>& paths)
{
    auto part = lines.next<std::string>();
    lines.next<bool>(); // Always 0.
    const bool hasOffset = lines.next<bool>();
    StoredToolPath& path = paths.emplace_back(StoredToolPath{std::move(part), {}, {}});
    if (hasOffset) {
        StoredOffset offset;
        lines(offset.owner, offset.displayObject);
        offset.offset = lines.nextFinite<double>();
        lines(offset.inner);
        path.offset = std::move(offset);
    }
    for (int left = lines.nextCount(); left > 0; --left) {
        StoredTab tab;
        lines(tab.owner, tab.displayObject);
        tab.tabLength = lines.nextFinite<double>();
        lines(tab.flags);
        for (float& coordinate : tab.point) {
            coordinate = lines.nextFinite<float>();
        }
        path.tabs.push_back(std::move(tab));
    }
}

/// What a job meant before the format could say otherwise, whatever the reading user's defaults are.
void applyImpliedSettings(JobSettings& s)
{
    if (s.formatVersion < 2) {
        s.autoSize = true;
    }
    if (s.formatVersion < 3) {
        s.rotateTube = false;
    }
    if (s.formatVersion < 4) {
        s.kerfCompensation = false;
        s.kerfOffset = 0.0;
    }
    if (s.formatVersion < 5) {
        s.stepRepeat = false;
        s.stepRepeatCountX = s.stepRepeatCountY = 1;
        s.stepRepeatGapX = s.stepRepeatGapY = 6.35F;
    }
    if (s.formatVersion < 8) {
        s.jobTime = 0;
    }
    if (s.formatVersion < 11) {
        s.numAutoTabs = 3;
    }
}

void readFile(LineReader& lines, ToolPathsFile& file)
{
    JobSettings& s = file.settings;
    lines(s.formatVersion);
    applyImpliedSettings(s);
    stockLayout(lines, s);
    double tubeWrapTol = 0.0;
    lines(length(tubeWrapTol));
    file.tubeWrapTol = tubeWrapTol;
    lines(s.optionFlag);
    lines.next<double>(); // Reserved.
    for (int left = lines.nextCount(); left > 0; --left) {
        readPath(lines, file.paths);
    }

    // The earliest files of version 0 lack one or both of the next two lines.
    const auto complete = [&] { return s.formatVersion < 1 && lines.atEnd(); };
    if (complete()) {
        s.markerSize = 0.0;
    } else {
        lines(length(s.markerSize));
    }
    if (!complete()) {
        lines(s.makeJob);
    }

    for (int block = 1; block <= std::min(s.formatVersion, kLastSettingsBlock); ++block) {
        blockLayout(block, lines, s);
    }
    if (s.formatVersion >= kLeadInBlock) {
        for (StoredToolPath& path : file.paths) {
            lines.next<std::string>(); // The part's name again.
            for (StoredTab& tab : path.tabs) {
                tab.leadInLength = lines.nextFinite<double>();
            }
        }
    }
}

ToolPathsReading readUpToDamage(LineReader& lines, const JobSettings& defaults)
{
    ToolPathsReading reading;
    reading.file.settings = defaults;
    try {
        readFile(lines, reading.file);
    } catch (const Damage& damage) {
        reading.damage = damage.what();
    }
    return reading;
}

} // namespace

std::string formatToolPaths(const ToolPathsFile& file)
{
    const JobSettings& s = file.settings;
    LineWriter lines;
    lines(kToolPathsFormatVersion);
    stockLayout(lines, s);
    lines(file.tubeWrapTol.value_or(kDefaultTubeWrapTol), s.optionFlag, 0.0,
          static_cast<int>(file.paths.size()));
    for (const StoredToolPath& path : file.paths) {
        writePath(lines, path);
    }
    lines(s.markerSize, s.makeJob);
    for (int block = 1; block <= kLastSettingsBlock; ++block) {
        blockLayout(block, lines, s);
    }
    for (const StoredToolPath& path : file.paths) {
        lines(path.part);
        for (const StoredTab& tab : path.tabs) {
            lines(tab.leadInLength);
        }
    }
    return lines.take();
}

ToolPathsReading parseToolPaths(std::string_view text, const JobSettings& defaults)
{
    LineReader lines(text);
    ToolPathsReading reading = readUpToDamage(lines, defaults);
    if (lines.ranPastEnd() && !text.empty() && text.back() != '\n') {
        // Cut off in mid-line: "12" may be what is left of "1270.000000", so that line does not count either.
        LineReader wholeLines(text.substr(0, text.rfind('\n') + 1));
        reading.file = readUpToDamage(wholeLines, defaults).file;
    }
    return reading;
}

} // namespace Cindral
