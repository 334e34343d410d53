// Finds what a job would cut otherwise than drawn. The contours are read once, and every search over all of
// them goes through a box index, so that a plate of thousands of holes costs about what its offsets do.
#include "Gui/MaterialDatabase/CutFaults.h"

#include "Geometry/BoxIndex.h"
#include "Geometry/Units.h"
#include "Gui/Contours/Contour.h"
#include "Gui/Contours/Crossings.h"
#include "Gui/Contours/FromShape.h"
#include "Gui/Contours/Resampling.h"
#include "Gui/JobWriter/Job.h"
#include "Support/Numbers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace CindralGui::Materials {
namespace {

using Geometry::BoundBox3d;
using Geometry::Vector3d;

/// A contour is a slot when the square of its length around is this many times that of a circle of its area:
/// a rectangle ten times as long as it is wide is, turned any way; two squares joined by a neck are not.
constexpr double kSlotThinness = 4.0;
/// Places listed in one message; the count says how many there are in all.
constexpr std::size_t kMostPlaces = 8;
/// Millimetres: copies closer than this do not overlap.
constexpr double kCopiesTouch = 0.001;

struct CutContour {
    Contour contour;
    BoundBox3d box;
    std::size_t group = 0;
    std::size_t part = 0; ///< Index into the job's list of parts.
};

struct JobContours {
    std::vector<const JobPart*> parts;
    std::vector<CutContour> contours;
};

FoundContour foundOf(const JobPart& part)
{
    return {part.name, part.label};
}

bool isSlot(const Contour& contour)
{
    std::vector<Vector3d> points;
    contourToPoints(contour, points);
    double area = 0.0;
    double length = 0.0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        area += points[j].x * points[i].y - points[i].x * points[j].y;
        length += std::hypot(points[i].x - points[j].x, points[i].y - points[j].y);
    }
    area = std::abs(area) / 2;
    return area > 0.0 && length * length > kSlotThinness * 4 * Geometry::kPi * area;
}

/// With the kerf that the job gives it: a hole of a face takes it to the other side than the face's outline.
void judgeKerf(const JobPart& part, const Loop& loop, CutFaults& faults)
{
    if (!part.toolPath || !part.toolPath->offset || part.toolPath->offset->offset <= 0.0)
        return;
    KerfOffset kerf = *part.toolPath->offset;
    kerf.inside = kerf.inside != loop.isHole;
    const KerfFit fit = fitKerf(loop.contour, kerf);
    if (fit.loss != KerfLoss::None)
        faults.narrow.push_back(
            {foundOf(part), fit.loss, kerf.inside, isSlot(loop.contour), kerf.offset, fit.where});
}

/// Every closed loop of the Cut groups, each judged against its kerf on the way.
JobContours cutContoursOf(const Job& job, CutFaults& faults)
{
    JobContours all;
    const WrapQVJ flat;
    for (std::size_t g = 0; g < job.groups.size(); ++g) {
        for (const JobItem& item : job.groups[g].cut) {
            const auto* part = std::get_if<JobPart>(&item);
            if (part == nullptr)
                continue;
            std::optional<std::vector<Loop>> loops = shapeToLoops(part->shape, flat);
            if (!loops)
                continue;
            const std::size_t index = all.parts.size();
            all.parts.push_back(part);
            for (Loop& loop : *loops) {
                removeDuplicatePoints(loop.contour);
                if (loop.contour.size() < 2 || !isClosedContour(loop.contour))
                    continue;
                judgeKerf(*part, loop, faults);
                const BoundBox3d box = contourBoundBox(loop.contour);
                all.contours.push_back({std::move(loop.contour), box, g, index});
            }
        }
    }
    return all;
}

/// Whether the point lies inside the closed line, by the even-odd rule.
bool isInside(const std::vector<Vector3d>& line, const Vector3d& point)
{
    bool inside = false;
    for (std::size_t i = 0, j = line.size() - 1; i < line.size(); j = i++) {
        const Vector3d& a = line[i];
        const Vector3d& b = line[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

/// A part group that lies wholly on another, crossing none of its lines: its widest contour starts in the
/// other's material, inside an odd number of the other's contours.
void findPartsOnParts(const JobContours& all, const Geometry::BoxIndex& index,
                      const std::set<std::pair<std::size_t, std::size_t>>& crossingGroups, CutFaults& faults)
{
    std::vector<std::size_t> widest;
    for (std::size_t i = 0; i < all.contours.size(); ++i) {
        const std::size_t group = all.contours[i].group;
        if (widest.size() <= group)
            widest.resize(group + 1, all.contours.size());
        if (widest[group] == all.contours.size() ||
            all.contours[i].box.diagonalLength() > all.contours[widest[group]].box.diagonalLength())
            widest[group] = i;
    }
    std::vector<std::vector<Vector3d>> lines(all.contours.size());
    const auto lineOf = [&](std::size_t i) -> const std::vector<Vector3d>& {
        if (lines[i].empty())
            contourToPoints(all.contours[i].contour, lines[i]);
        return lines[i];
    };
    for (std::size_t g = 0; g < widest.size(); ++g) {
        if (widest[g] == all.contours.size())
            continue;
        const std::vector<Vector3d>& line = lineOf(widest[g]);
        if (line.empty())
            continue;
        const Vector3d start = line.front();
        std::map<std::size_t, int> around;
        for (const std::size_t other : index.around(start, 0.0)) {
            const CutContour& contour = all.contours[other];
            if (contour.group != g && isInside(lineOf(other), start))
                ++around[contour.group];
        }
        for (const auto& [group, count] : around) {
            const auto pair = std::minmax(g, group);
            if (count % 2 == 0 || crossingGroups.count(pair) > 0)
                continue;
            faults.overlaps.push_back({foundOf(*all.parts[all.contours[widest[g]].part]),
                                       foundOf(*all.parts[all.contours[widest[group]].part]), start});
        }
    }
}

void findCrossingsAndOverlaps(const JobContours& all, CutFaults& faults)
{
    std::vector<const Contour*> contours;
    std::vector<Geometry::BoundBox2d> boxes;
    for (const CutContour& cut : all.contours) {
        contours.push_back(&cut.contour);
        boxes.push_back(cut.box.plan());
    }
    std::set<std::pair<std::size_t, std::size_t>> crossingGroups;
    for (const ContourCrossing& crossing : findContourCrossings(contours)) {
        const CutContour& a = all.contours[crossing.first];
        const CutContour& b = all.contours[crossing.second];
        const CrossingContours found{foundOf(*all.parts[a.part]), foundOf(*all.parts[b.part]),
                                     crossing.where};
        if (a.group == b.group) {
            faults.crossings.push_back(found);
        } else if (crossingGroups.insert(std::minmax(a.group, b.group)).second) {
            faults.overlaps.push_back(found);
        }
    }
    findPartsOnParts(all, Geometry::BoxIndex(boxes), crossingGroups, faults);
}

/// Each copy stands in a box as wide as the job's from the border on; the next one starts a pitch on.
void findOverlappingCopies(const Job& job, CutFaults& faults)
{
    const Cindral::JobSettings& settings = job.settings;
    if (!settings.stepRepeat)
        return;
    if (settings.stepRepeatCountX > 1 && settings.stepRepeatGapX < -kCopiesTouch)
        faults.copiesOverlapX = -settings.stepRepeatGapX;
    if (!settings.tube && settings.stepRepeatCountY > 1 && settings.stepRepeatGapY < -kCopiesTouch)
        faults.copiesOverlapY = -settings.stepRepeatGapY;
}

/// With a point whatever the locale: places are read back as "(x, y)".
std::string number(double value)
{
    return Support::formatFixed(value, 2);
}

std::string place(const Vector3d& where)
{
    return "(" + number(where.x) + ", " + number(where.y) + ")";
}

std::string kindOf(const NarrowContour& found)
{
    std::string what = found.isHole ? (found.isSlot ? "a slot" : "a hole") : "an outline";
    switch (found.loss) {
    case KerfLoss::Vanishes: return what + " that is not cut at all";
    case KerfLoss::Splits: return what + " whose neck is not cut";
    case KerfLoss::Narrowed: return what + ", not cut as drawn here";
    case KerfLoss::None: break;
    }
    return what;
}

template <typename Found, typename Line>
std::string listed(const std::vector<Found>& found, Line line)
{
    std::string text;
    for (std::size_t i = 0; i < found.size() && i < kMostPlaces; ++i)
        text += "\n  " + line(found[i]);
    if (found.size() > kMostPlaces)
        text += "\n  and " + std::to_string(found.size() - kMostPlaces) + " more";
    return text;
}

std::string pairText(const CrossingContours& pair)
{
    return pair.first.label + " and " + pair.second.label + " at " + place(pair.where);
}

/// "Two ..." for one pair, "3 pairs of ..." for more.
std::string pairsOf(std::size_t count, const std::string& what)
{
    return count == 1 ? "Two " + what : std::to_string(count) + " pairs of " + what;
}

std::string counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::vector<std::string> CutFaults::names() const
{
    std::vector<std::string> all;
    std::set<std::string> seen;
    const auto add = [&](const FoundContour& contour) {
        if (seen.insert(contour.name).second)
            all.push_back(contour.name);
    };
    for (const NarrowContour& found : narrow)
        add(found.contour);
    for (const auto* list : {&crossings, &overlaps}) {
        for (const CrossingContours& pair : *list) {
            add(pair.first);
            add(pair.second);
        }
    }
    return all;
}

CutFaults findCutFaults(const Job& job)
{
    CutFaults faults;
    findCrossingsAndOverlaps(cutContoursOf(job, faults), faults);
    findOverlappingCopies(job, faults);
    return faults;
}

std::string describeNarrow(const std::vector<NarrowContour>& narrow)
{
    if (narrow.empty())
        return {};
    const std::string kerf = Support::formatFixed(narrow.front().kerf, 3);
    return counted(narrow.size(), "Cut contour is", "Cut contours are") + " narrower than the kerf of " +
           kerf + " mm in places,\nand will not come out as drawn (they are selected):" +
           listed(narrow, [](const NarrowContour& found) {
               return found.contour.label + " at " + place(found.where) + ": " + kindOf(found);
           });
}

std::vector<std::string> describeCutFaults(const CutFaults& faults)
{
    std::vector<std::string> texts;
    if (!faults.narrow.empty())
        texts.push_back(describeNarrow(faults.narrow));
    if (!faults.crossings.empty())
        texts.push_back(
            pairsOf(faults.crossings.size(), "closed Cut contours cross each other") +
            " (they are selected).\nWhich side is inside is a guess, so their kerf may go the wrong "
            "way:" +
            listed(faults.crossings, pairText));
    if (!faults.overlaps.empty())
        texts.push_back(pairsOf(faults.overlaps.size(), "parts lie on one another") +
                        " (they are selected),\nand each would be cut through the other:" +
                        listed(faults.overlaps, pairText) +
                        "\nMove them apart, or delete the one that is there twice.");
    std::string copies;
    if (faults.copiesOverlapX > 0.0)
        copies += number(faults.copiesOverlapX) + " mm in X";
    if (faults.copiesOverlapY > 0.0)
        copies += (copies.empty() ? "" : " and ") + number(faults.copiesOverlapY) + " mm in Y";
    if (!copies.empty())
        texts.push_back("The step and repeat copies overlap by " + copies +
                        ",\nso each is cut through its neighbour. Make the gap at least 0.");
    return texts;
}

} // namespace CindralGui::Materials
