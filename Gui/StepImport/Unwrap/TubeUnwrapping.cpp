// Unrolls round, square and rectangular tubes. They differ only in how their two surfaces are measured.
// Edges are matched to the surfaces as modelled and then laid on the stock, so no hole hangs on a typed size.
#include "Geometry/Shapes.h"
#include "Geometry/Units.h"
#include "Gui/DocData/JobMath.h"
#include "Gui/StepImport/FlatPattern.h"
#include "Gui/StepImport/Unwrap/SampledSolid.h"
#include "Gui/StepImport/Unwrap/StripContours.h"
#include "Gui/StepImport/Unwrap/TubeSection.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace CindralGui {

using Cindral::enKestCAMGroups;
using Doubt = FlatPattern::Doubt;

namespace {

/// How far a point may lie off a round surface, and off one with corners, and still be on it.
constexpr double kOnRound = 0.01;
constexpr double kOnOutline = 0.02;
/// Curves that were fitted to an intersection miss the seam by up to this when they should end on it.
constexpr double kOnSeam = 0.0001;
/// A corner is never quite sharp, which gives its one point a direction from the centre of its arc.
constexpr double kSharpRadius = 0.001;
/// A stock with a side that differs more from the model's is another section.
constexpr double kSameSection = 0.5;

struct Tube {
    TubeSection outer;
    /// None for a bar.
    std::optional<TubeSection> inner;
    TubeSection stock;
    double onSurface = 0.0;
    MergeTolerances merging;

    SampledSolid::Surface surface(const TubeSection& section) const
    {
        return
            [section, reach = onSurface](const U5_Pnt& p) { return std::abs(section.offsetOf(p)) <= reach; };
    }

    bool isOfStock() const
    {
        return isNear(2.0 * outer.halfWidth, 2.0 * stock.halfWidth, kSameSection) &&
               isNear(2.0 * outer.halfHeight, 2.0 * stock.halfHeight, kSameSection);
    }
};

/// A sharp corner is spread over a stretch of the strip. An edge that ends in one gets a point just short of
/// it, so that all the rest of the edge keeps its place on the flat.
Contour withCornersSpread(const Contour& edge, const TubeSection& surface)
{
    constexpr double kShortOf = 4.0 * kSharpRadius;
    const auto isCorner = [&](const U5_Pnt& p) {
        return std::abs(p.y) > surface.halfFlatWidth() && std::abs(p.z) > surface.halfFlatHeight();
    };
    const auto towards = [](const U5_Pnt& from, const U5_Pnt& to) {
        const double share = std::min(kShortOf / std::hypot(to.y - from.y, to.z - from.z), 0.5);
        const Geometry::Vector3d point = from.toVector() + share * (to.toVector() - from.toVector());
        return U5_Pnt(point.x, point.y, point.z);
    };
    const bool isAxial =
        edge.size() == 2 && std::hypot(edge[1].y - edge[0].y, edge[1].z - edge[0].z) < kSamePatternPoint;
    Contour spread = edge;
    if (surface.radius > kSharpRadius || isAxial)
        return spread;
    if (isCorner(edge.front()))
        spread.insert(spread.begin() + 1, towards(edge[0], edge[1]));
    if (isCorner(edge.back()))
        spread.insert(spread.end() - 1, towards(edge.back(), edge[edge.size() - 2]));
    return spread;
}

/// Adds the rim of one surface to the strip, with the surface's half width as its level.
void unrollRim(ContourList& pieces, const SampledSolid& solid, const TubeSection& surface, const Tube& tube)
{
    const double perimeter = tube.stock.perimeter();
    ContourList lines;
    for (const Contour& edge : solid.rimOf(tube.surface(surface))) {
        Contour unrolled;
        for (const U5_Pnt& point : withCornersSpread(edge, surface)) {
            const double y = surface.positionOf(point, perimeter);
            unrolled.emplace_back(point.x, y < kOnSeam || y > perimeter - kOnSeam ? 0.0 : y,
                                  surface.halfWidth);
        }
        for (Contour& piece : cutAtSeam(unrolled, perimeter))
            (isAxialLine(piece) ? lines : pieces).push_back(std::move(piece));
    }
    // A slot's side may be several edges in a row, but must be one line to bridge the slot's ends.
    for (const Contour& line : chainPieces(std::move(lines), tube.merging.bridging)) {
        const Contour whole{line.front(), line.back()};
        pieces.push_back(isAxialLine(whole) ? whole : line);
    }
}

struct Ends {
    int left = -1;
    int right = -1;
};

/// The ends of the tube are the first and the last contour that go right round it.
Ends findEnds(const ContourList& contours, double level, double perimeter)
{
    std::vector<std::pair<double, int>> rings;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const U5_Pnt& first = contours[i].front();
        const U5_Pnt& last = contours[i].back();
        if (first.z == level && isNear(std::abs(last.y - first.y), perimeter, kOnSeam))
            rings.emplace_back(first.y < last.y ? first.x : last.x, static_cast<int>(i));
    }
    if (rings.size() < 2)
        return {};
    const auto [left, right] = std::minmax_element(rings.begin(), rings.end());
    return {left->second, right->second};
}

/// The bore's edge of a mitre or a cope lies within the span of the outer edge. That of a counterbore or a
/// chamfer lies further in.
bool hasSetBackEnd(const BoxList& boxes, const Ends& inner, const Ends& outer)
{
    const auto box = [&](int index) { return boxes.at(static_cast<std::size_t>(index)); };
    return inner.left >= 0 && outer.left >= 0 &&
           (box(inner.left).maxX > box(outer.left).maxX + kSameLength ||
            box(inner.right).minX < box(outer.right).minX - kSameLength);
}

BoxList boxesOf(const ContourList& contours)
{
    BoxList boxes(contours.size());
    for (std::size_t i = 0; i < contours.size(); ++i)
        for (const U5_Pnt& point : contours[i])
            boxes[i].add(point.toVector());
    return boxes;
}

void addCurve(FlatPattern& pattern, const Contour& contour)
{
    FlatCurve curve;
    for (const U5_Pnt& point : contour)
        if (curve.points.empty() || distanceXY(curve.points.back(), point.toVector()) > kSamePatternPoint)
            curve.points.push_back(point.toPoint2d());
    if (curve.points.size() < 2)
        return;
    curve.closed = contour.front().isEqualXYZ(contour.back(), kSamePatternPoint);
    curve.group = curve.closed ? enKestCAMGroups::Cut : enKestCAMGroups::Engrave;
    curve.canChangeGroup = !curve.closed;
    pattern.curves.push_back(std::move(curve));
}

/// Along an edge of the strip, tube and opening alternate at each end of a curve. Returns the x of those
/// ends.
std::vector<double> addSeamLines(FlatPattern& pattern, double y)
{
    std::vector<Geometry::Vector3d> ends;
    for (const FlatCurve& curve : pattern.curves)
        for (const Geometry::Vector3d& end : {curve.points.front(), curve.points.back()})
            if (!curve.closed && isNear(end.y, y, 2.0 * kOnSeam))
                ends.push_back(end);
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    for (std::size_t i = 1; i < ends.size(); i += 2)
        if (ends[i].x - ends[i - 1].x > kSamePatternPoint)
            pattern.seamLines.push_back({{ends[i - 1], ends[i]}, enKestCAMGroups::Cut, false, true});

    std::vector<double> positions(ends.size());
    std::transform(ends.begin(), ends.end(), positions.begin(), [](const auto& end) { return end.x; });
    return positions;
}

/// Closes the outline along the seam, and judges whether its two edges fit together again.
Doubt closeOutline(FlatPattern& pattern, double perimeter)
{
    const std::vector<double> upper = addSeamLines(pattern, perimeter);
    const std::vector<double> lower = addSeamLines(pattern, 0.0);
    const auto open = std::count_if(pattern.curves.begin(), pattern.curves.end(),
                                    [](const FlatCurve& curve) { return !curve.closed; });
    if (upper.size() + lower.size() != 2 * static_cast<std::size_t>(open))
        return Doubt::OpenOutline;
    const bool fit = std::equal(upper.begin(), upper.end(), lower.begin(), lower.end(),
                                [](double a, double b) { return isNear(a, b, kOnOutline); });
    return fit ? Doubt::None : Doubt::EdgeOnSeam;
}

FlatPattern unwrap(const SampledSolid& solid, const Tube& tube, QVJShapeType& type)
{
    const double perimeter = tube.stock.perimeter();
    if (!std::isfinite(perimeter) || tube.stock.halfWidth <= 0.0 || tube.stock.halfHeight <= 0.0)
        throw std::runtime_error("The tube's sizes must be greater than zero.");
    const double outerLevel = tube.outer.halfWidth;
    const double innerLevel = tube.inner.value_or(tube.outer).halfWidth;
    type.thickness = outerLevel - innerLevel;

    ContourList contours;
    unrollRim(contours, solid, tube.outer, tube);
    if (tube.inner)
        unrollRim(contours, solid, *tube.inner, tube);
    mergeStepLists(contours, 0.0, perimeter, tube.merging);

    const Ends outerEnds = findEnds(contours, outerLevel, perimeter);
    bool isShort = false;
    if (tube.inner) {
        const BoxList boxes = boxesOf(contours);
        const Ends innerEnds = findEnds(contours, innerLevel, perimeter);
        isShort = hasSetBackEnd(boxes, innerEnds, outerEnds);
        createStepSide(contours, boxes, innerEnds.left, outerEnds.left, outerLevel);
        createStepSide(contours, boxes, innerEnds.right, outerEnds.right, outerLevel);
        compensateStepContours(contours, boxes, outerEnds.left, outerEnds.right, innerLevel, outerLevel);
    }

    FlatPattern pattern;
    for (const Contour& contour : contours)
        if (!contour.empty() && contour.front().z == outerLevel)
            addCurve(pattern, contour);
    for (const FlatCurve& curve : pattern.curves)
        for (const Geometry::Vector3d& point : curve.points)
            type.box.add(point);

    const Doubt ofSeam = closeOutline(pattern, perimeter);
    if (!solid.isSound())
        pattern.doubt = Doubt::DamagedSolid;
    else if (!tube.inner || !tube.isOfStock())
        pattern.doubt = Doubt::OtherSection;
    else if (outerEnds.left < 0)
        pattern.doubt = Doubt::OpenOutline;
    else if (ofSeam != Doubt::None)
        pattern.doubt = ofSeam;
    else if (solid.hasRecess(tube.surface(tube.outer), tube.surface(*tube.inner)))
        pattern.doubt = Doubt::Recess;
    else if (isShort)
        pattern.doubt = Doubt::Undersize;
    return pattern;
}

/// The samples' least and greatest offset from the outline. The middle of a straight edge counts for the
/// least: it may be the only point on a flat of the bore.
std::pair<double, double> offsetRange(const SampledSolid& solid, const TubeSection& outline, bool withMiddles)
{
    double least = Geometry::kLargest;
    double greatest = -Geometry::kLargest;
    for (const Contour& edge : solid.edges) {
        for (const U5_Pnt& point : edge) {
            least = std::min(least, outline.offsetOf(point));
            greatest = std::max(greatest, outline.offsetOf(point));
        }
        if (withMiddles && edge.size() == 2)
            least = std::min(
                least, outline.offsetOf({0.0, (edge[0].y + edge[1].y) / 2.0, (edge[0].z + edge[1].z) / 2.0}));
    }
    return {least, greatest};
}

/// The section that has this edge for a corner, if the edge shows as a quarter circle (or, where a side is
/// all round, as a half) from the tube's end.
std::optional<TubeSection> sectionWithCorner(const Contour& edge, bool allowsHalves)
{
    constexpr double kSameAngle = 0.001;
    const auto seen = [](const U5_Pnt& p) { return U5_Pnt(p.y, p.z, 0.0); };
    U5_Pnt arc;
    if (edge.size() < 3 ||
        !arc.setArcThroughPoints(seen(edge.front()), seen(edge[edge.size() / 2]), seen(edge.back())))
        return std::nullopt;
    const double span = std::abs(arc.endAngle - arc.startAngle);
    if (!isNear(span, Geometry::kHalfPi, kSameAngle) &&
        !(allowsHalves && isNear(span, Geometry::kPi, kSameAngle)))
        return std::nullopt;
    return TubeSection{std::abs(arc.x) + arc.radius, std::abs(arc.y) + arc.radius, arc.radius};
}

/// From the first corner that has nothing of the solid inside it. Without one the bore's corners are sharp.
std::optional<TubeSection> findBore(const SampledSolid& solid, const TubeSection& outer, bool allowsHalves)
{
    const double wall = -offsetRange(solid, outer, true).first;
    const double thickest = std::min(outer.halfWidth, outer.halfHeight);
    if (wall <= 2.0 * kOnOutline || wall >= thickest)
        return std::nullopt;
    for (const Contour& edge : solid.edges) {
        const std::optional<TubeSection> bore = sectionWithCorner(edge, allowsHalves);
        if (bore && bore->halfWidth < outer.halfWidth - kOnOutline &&
            offsetRange(solid, *bore, false).first >= -kOnOutline)
            return bore;
    }
    // A bore that has lost all its corner arcs to cuts keeps its outer corners' centres.
    const auto withRadius = [&](double r) {
        return TubeSection{outer.halfWidth - wall, outer.halfHeight - wall, std::max(r, kSharpRadius)};
    };
    const TubeSection sharp = withRadius(0.0);
    return offsetRange(solid, sharp, false).first >= -kOnOutline ? sharp : withRadius(outer.radius - wall);
}

} // namespace

FlatPattern importStepRound(const TopoDS_Shape& solid, QVJShapeType& type)
{
    const SampledSolid sampled(solid);
    if (sampled.edges.empty())
        return {};
    const auto [innerRadius, outerRadius] = offsetRange(sampled, {}, false);
    Tube tube{TubeSection::circle(outerRadius), std::nullopt, TubeSection::circle(type.width / 2.0),
              kOnRound + type.roundness, MergeTolerances{}};
    if (outerRadius - innerRadius > 2.0 * tube.onSurface)
        tube.inner = TubeSection::circle(innerRadius);
    return unwrap(sampled, tube, type);
}

FlatPattern importStepRectangle(const TopoDS_Shape& solid, QVJShapeType& type)
{
    constexpr double kNearlyRound = 0.5;
    constexpr double kMeet = 0.001;
    const SampledSolid sampled(solid);
    const Geometry::BoundBox3d box = Geometry::boundingBox(solid);
    if (!box.isValid())
        return {};
    const double modelledRadius = type.diagonal > 0.0
                                      ? cornerRadiusFromDiagonal(type.diagonal, box.lengthY(), box.lengthZ())
                                      : type.cornerRadius;

    const double largestRadius = std::min(type.width, type.height) / 2.0;
    const bool rounded = type.cornerRadius > largestRadius - kNearlyRound;
    type.cornerRadius = rounded ? largestRadius : std::max(type.cornerRadius, 0.0);

    Tube tube{{box.lengthY() / 2.0, box.lengthZ() / 2.0, std::max(modelledRadius, kSharpRadius)},
              std::nullopt,
              {type.width / 2.0, type.height / 2.0, type.cornerRadius},
              kOnOutline,
              {kMeet, kMeet}};
    tube.inner = findBore(sampled, tube.outer, rounded);
    if (tube.inner) {
        type.innerWidth = 2.0 * tube.inner->halfWidth;
        type.innerHeight = 2.0 * tube.inner->halfHeight;
        type.innerRadius = tube.inner->radius > kSharpRadius ? tube.inner->radius : 0.0;
    }
    return unwrap(sampled, tube, type);
}

} // namespace CindralGui
