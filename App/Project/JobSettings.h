// The settings of one job as a plain value: stock, material, processes, kerf, tabs, step and repeat.
// Needs no host, so the job writer, the preview and their tests can take a copy.
#pragma once

#include <string>
#include <vector>

namespace Cindral {

/// The version of "ToolPaths.txt" that we write.
inline constexpr int kToolPathsFormatVersion = 14;

/// Lengths are millimetres, whatever `units` says. The initial values are those of a sheet job under empty
/// preferences.
struct JobSettings {
    // Stock
    bool tube = false;
    std::string units; ///< "IN" or "MM": how lengths are shown.
    std::string material;
    std::string materialType;
    std::string tubeShape;  ///< "Round", "Square" or "Rectangle".
    double thickness = 0.0; ///< Of the sheet, or of the tube's wall.
    double tubeWidth = 0.0; ///< The diameter of a round tube.
    double tubeHeight = 0.0;
    double cornerRadius = 0.0;
    bool cornerRadiusMode = false; ///< The user gives the corner as a radius rather than as `tubeDiagonal`.
    double tubeDiagonal = 0.0;
    bool rotateTube = false; ///< Turned by 90 degrees: width and height swap when the part is wrapped.
    bool autoSize = true;    ///< The sheet size or tube length follows the parts.
    double tubeLength = 0.0;
    double sheetSizeX = 0.0;
    double sheetSizeY = 0.0;

    // Found by the stock layout; not stored
    std::vector<double> cornerPositions; ///< The middles of the corners, round the unwrapped tube.
    std::vector<double> bendZoneEdges;   ///< Where the corner arcs begin and end, round the unwrapped tube.
    bool wrapClosed = false; ///< The part goes all the way round the tube, within the wrap tolerance.

    // Processes
    std::string rasterProcess;
    std::string engraveProcess;
    std::string extraProcess; ///< Only carried through the file.
    double cutFeedrate = 0.0; ///< Feed rates are as the material database has them, in inches a second.
    double engraveFeedrate = 0.0;
    double rasterFeedrate = 0.0;
    int cutAcceleration = 2; ///< Accelerations are levels, 0 to 2.
    int engraveAcceleration = 2;
    int rasterAcceleration = 2;
    int cutPierceDuration = 0; ///< Milliseconds.
    int rasterDpiX = 200;
    int rasterDpiY = 625;

    // Kerf, tabs and lead-ins
    bool kerfCompensation = true;
    double kerfOffset = 0.005; ///< The kerf's width; contours are offset by half of it.
    double tabLength = 0.3;    ///< Of new tabs.
    int numAutoTabs = 3;       ///< At each end of a tube part.
    double leadInLength = 0.0; ///< Of new lead-ins.
    double markerSize = 0.0;   ///< A 500th of the largest part; 0 until it is first asked for.

    // Step and repeat
    bool stepRepeat = false;
    bool avoidCutParts = false; ///< "Intelligent Slews"; not stored.
    bool tubeCommonLine = false;
    int stepRepeatCountX = 1;
    int stepRepeatCountY = 1;
    double stepRepeatGapX = 10.0;
    double stepRepeatGapY = 10.0;
    bool stepRepeatAutoFill = false;
    bool stepRepeatCenter = false;
    double stepRepeatBorderX = 3.175; ///< The border that the user typed.
    double stepRepeatBorderY = 3.175;
    double minBorderX = 3.175; ///< The border by which the job is shifted from the corner of the stock.
    double minBorderY = 3.175;

    // The job
    std::string sourceType;  ///< "STEP" after a STEP import, else empty; not stored.
    std::string jobSummary;  ///< The text of the Job panel's "Job Information"; not stored.
    int jobTime = 0;         ///< Estimated run time in seconds.
    bool makeJob = false;    ///< The next save writes the job entries.
    bool serviceJob = false; ///< The next save writes a service job; not stored.
    int formatVersion = kToolPathsFormatVersion; ///< Of the file last read.
    bool headerFlag = false;                     ///< Only carried through the file.
    bool optionFlag = false;                     ///< Only carried through the file.
};

} // namespace Cindral
