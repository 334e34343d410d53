// The rules that a stock and a job must pass before the job may be made,
// and the cutting parameters that go with the stock. Refusals are texts for the operator.
#include "Gui/MaterialDatabase/Acceptance.h"

#include "Geometry/Units.h"
#include "Gui/MaterialDatabase/Words.h"

#include <algorithm>
#include <cmath>

namespace CindralGui::Materials {

namespace {

using Geometry::kMmPerInch;
using Refusal = std::optional<QString>;

/// Catalogue sizes are listed with three decimals.
constexpr double kSameSize = 0.001;
/// A typed corner radius is new as soon as it differs in the fourth decimal.
constexpr double kSameRadius = 0.0001;
/// Two walls must leave this much of a bore, in the stock's unit.
constexpr double kMinBore = 0.001;
/// How far the head can travel before the origin, and beyond the bed, in inches.
constexpr double kNegativeStroke = -0.005;
constexpr double kBedAllowance = 0.001;
/// Millimetres; absorbs the single precision of the stored tube length.
constexpr double kLengthAllowance = 0.001;

// The comparison is strict: values exactly one tolerance apart count as different, and NaN matches
// nothing.
bool isWithin(double a, double b, double tolerance)
{
    return std::abs(a - b) < tolerance;
}

/// A machine limit in the stock's unit.
double inUnit(double inches, Unit unit)
{
    // Machine limits are kept in inches while a stock's sizes are in its own unit, so a limit must
    // pass through here before it is compared. A limit of 0.5 stays 0.5 for an inch stock and
    // becomes 12.7 for a metric one.
    return unit == Unit::Inch ? inches : inches * kMmPerInch;
}

// Takes inches, unlike lengthText below, which takes millimetres; mixing them up puts the text off
// by a factor of 25.4. A limit of 0.5 reads 0.500" (12.70mm).
QString minimumText(double inches)
{
    return QString("%1\" (%2mm)").arg(inches, 0, 'f', 3).arg(inches * kMmPerInch, 0, 'f', 2);
}

QString lengthText(double millimetres)
{
    return QString("%1in, %2mm").arg(millimetres / kMmPerInch, 0, 'f', 3).arg(millimetres, 0, 'f', 2);
}

// For a round tube section.width holds the diameter. The missing flag is tested first, so that a
// field left open asks for a value instead of being called too small.
Refusal checkRoundTube(const StockChoice& stock, const MachineLimits& limits, const RasterContent& raster)
{
    if (stock.missing.width)
        return Words::tr("Please specify a Diameter.");
    if (stock.section.width < inUnit(limits.minRoundTubeDia, stock.unit))
        return Words::tr("Diameter too small. Minimum diameter is ") + minimumText(limits.minRoundTubeDia);
    // The section may go in unscaled here: for a round tube the answer depends only on its shape
    // and on whether there is raster content, not on any size.
    return checkRasterOnTube(stock.section, raster);
}

// A square needs only its width, while a rectangle needs both sides. The size limit applies to the
// shorter side, and the corner radius may reach half of that side, as in a 2 by 1 tube with a
// radius of 0.5.
Refusal checkCorneredTube(const StockChoice& stock, const MachineLimits& limits)
{
    const bool rectangle = stock.section.shape == TubeShape::Rectangle;
    if (stock.missing.cornerRadius)
        return Words::tr("Please specify a Corner Radius.");
    if (stock.missing.width || (rectangle && stock.missing.height))
        return Words::tr("Please specify a tube size.");
    if (stock.section.shortSide() < inUnit(limits.minSquareTubeDia, stock.unit))
        return (rectangle ? Words::tr("Tube size too small. Minimum width and height is ")
                          : Words::tr("Tube size too small. Minimum width is ")) +
               minimumText(limits.minSquareTubeDia);
    // A typed diagonal can ask for a corner that no tube has.
    if (stock.section.cornerRadius < 0.0 ||
        stock.section.cornerRadius > stock.section.shortSide() / 2 + kSameSize)
        return Words::tr("Please specify a Corner Radius.");
    return std::nullopt;
}

Refusal checkWall(const StockChoice& stock, const MachineLimits& limits)
{
    if (stock.missing.thickness)
        return Words::tr("Please specify a Wall Thickness.");
    const double wall = stock.thickness;
    if (wall < inUnit(limits.minThickness, stock.unit) || wall > inUnit(limits.maxThickness, stock.unit) ||
        2 * wall > stock.section.shortSide() - kMinBore)
        return Words::tr("Invalid Wall Thickness.");
    return std::nullopt;
}

// The order decides which message the operator sees: size and corner radius first, then the wall,
// then the raster parts. Only the first refusal is returned.
Refusal checkTube(const StockChoice& stock, const MachineLimits& limits, const RasterContent& raster)
{
    const bool round = stock.section.shape == TubeShape::Round;
    if (Refusal refusal = round ? checkRoundTube(stock, limits, raster) : checkCorneredTube(stock, limits))
        return refusal;
    if (Refusal refusal = checkWall(stock, limits))
        return refusal;
    // The raster boxes are in millimetres, so the section is converted from the stock's unit
    // first. Without that, the corners of an inch tube would be looked for 25.4 times too close to
    // the origin.
    return checkRasterOnTube(stock.section.scaled(millimetresPer(stock.unit)), raster);
}

/// One paragraph for each side on which the job leaves a bed of this size (inches).
QString bedViolations(const Geometry::BoundBox3d& job, double bedX, double bedY)
{
    // Stays empty when the job fits, which checkSheetBounds uses as its test. A job that leaves
    // the bed on several sides gets a paragraph for each of them.
    QString text;
    const auto report = [&](const QString& what, double value, const QString& verdict, double limit) {
        text += what + lengthText(value) + ' ' + verdict + lengthText(limit) + '\n';
    };
    // The limits are widened in inches and then converted, because the job's box is in
    // millimetres. The lowest position is -0.127 mm, and a bed of 50 inches ends at 50.001 inches,
    // which is 1270.0254 mm.
    const double lowest = kNegativeStroke * kMmPerInch;
    const double highestX = (bedX + kBedAllowance) * kMmPerInch;
    const double highestY = (bedY + kBedAllowance) * kMmPerInch;
    const QString belowStroke = Words::tr("\nis less than negative stroke value: ");
    if (job.minX < lowest)
        report(Words::tr("The X min value: "), job.minX, belowStroke, lowest);
    if (job.minY < lowest)
        report(Words::tr("The Y min value: "), job.minY, belowStroke, lowest);
    if (job.maxX > highestX)
        report(Words::tr("The X max value: "), job.maxX, Words::tr("\nis larger than the X max Bedsize: "),
               highestX);
    if (job.maxY > highestY)
        report(Words::tr("The Y max value: "), job.maxY, Words::tr("\nis larger than the Y max Bedsize: "),
               highestY);
    return text;
}

} // namespace

// Returns the first refusal, or nullopt when the stock passes. For a sheet the thickness only has
// to be given, and the raster content is not looked at; the tube rules apply to tubes alone. The
// resolution is tested last, for both kinds of stock.
std::optional<QString> checkStock(const StockChoice& stock, const MachineLimits& limits,
                                  const RasterContent& raster)
{
    if (stock.key.material.isEmpty())
        return Words::tr("Please specify a Material.");
    if (stock.isTube) {
        if (Refusal refusal = checkTube(stock, limits, raster))
            return refusal;
    } else if (stock.missing.thickness) {
        return Words::tr("Please specify a Thickness value.");
    }
    if (stock.rasterDpiX < 1 || stock.rasterDpiY < 1)
        return Words::tr("Please specify Dpi X and Dpi Y as whole numbers above 0.");
    return std::nullopt;
}

// Section and boxes must share one unit, and the boxes' Y must run along the tube's unrolled
// circumference, because it is compared with cornerPositions().
std::optional<QString> checkRasterOnTube(const TubeSection& section, const RasterContent& raster)
{
    if (section.shape == TubeShape::Round && (raster.hasText || !raster.shapes.empty()))
        return Words::tr("Raster feature not available on round tubes.");
    // Each corner blocks a band of half an arc to either side of its position. With an arc of 4
    // and a corner at 50 the band is 48 to 52: a part from 40 to 49 is refused, while one from 40
    // to 48 only touches the band and passes. A box without any width in X is skipped.
    const double halfArc = section.cornerArc() / 2;
    for (const RasterContent::Shape& shape : raster.shapes)
        for (const double corner : section.cornerPositions())
            if (shape.box.minX < shape.box.maxX &&
                std::max(shape.box.minY, corner - halfArc) < std::min(shape.box.maxY, corner + halfArc))
                return Words::tr("Raster part placement not allowed.\n") + shape.name +
                       Words::tr(" is not allowed to be wrapped around the corners of a tube.");
    return std::nullopt;
}

// A round tube has no corner radius to compare, and an empty list gives nothing to compare with,
// so both return false. Otherwise one entry with the same sides and radius is enough to make the
// radius known.
bool isNewCornerRadius(const TubeSection& section, const std::vector<MaterialProperty>& entries)
{
    // The radius is compared both as stored and as the list shows it. Against a stored 0.0625, the
    // values 0.0625 and 0.063 are both known, while 0.064 misses both by more than the tolerance
    // and is new.
    const auto matches = [&](const MaterialProperty& entry) {
        return isWithin(entry.width, section.width, kSameSize) &&
               isWithin(entry.height, section.height, kSameSize) &&
               (isWithin(entry.cornerRadius, section.cornerRadius, kSameRadius) ||
                // The list rounds to three decimals: a radius of 0.0625 is chosen as 0.063, and is not new.
                isWithin(numberOf(formatNumber(entry.cornerRadius)), section.cornerRadius, kSameRadius));
    };
    return section.shape != TubeShape::Round && !entries.empty() &&
           std::none_of(entries.begin(), entries.end(), matches);
}

EntryLimits entryLimits(Unit unit, TubeShape shape)
{
    // Both rows are filled by position, so the values must keep the order in which EntryLimits
    // declares its members.
    if (unit == Unit::Inch)
        return {50.0, 25.0, 0.5, 2.0, 0.001, 52.0};
    // The sheet sizes and the tube length are the inch values times 25.4: 50 gives 1270, 25 gives
    // 635 and 52 gives 1320.8. A change to one row needs the same change in the other.
    return {1270.0, 635.0, 12.7, shape == TubeShape::Square ? 50.8 : 76.2, 0.025, 1320.8};
}

// Entries are read in list order and later ones overwrite earlier ones, so the caller's order
// matters. A process without a usable entry keeps the defaults of ProcessParameters.
ProcessParameters processParameters(const StockChoice& stock, const std::vector<MaterialProperty>& entries)
{
    // A sheet is compared through a default section, so whatever section is still stored in the
    // stock cannot influence the match.
    const TubeSection section = stock.isTube ? stock.section : TubeSection();
    const auto hasStockSize = [&](const MaterialProperty& entry) {
        return isWithin(entry.width, section.width, kSameSize) &&
               isWithin(entry.height, section.height, kSameSize) &&
               isWithin(entry.cornerRadius, section.cornerRadius, kSameSize) &&
               isWithin(entry.thickness, stock.thickness, kSameSize);
    };

    ProcessParameters parameters;
    for (const MaterialProperty& entry : entries) {
        // Matches the start of the name without regard to case, so names with something after the
        // process word count too.
        const auto isProcess = [&](const QString& name) {
            return entry.processName.startsWith(name, Qt::CaseInsensitive);
        };
        // Only cutting depends on the stock's size. A cut entry in another size falls through to
        // the branches below, matches neither and is ignored.
        if (isProcess("Cut") && hasStockSize(entry)) {
            // The kerf is taken as inches whatever the stock's unit, and is stored in millimetres:
            // 0.004 becomes 0.1016.
            parameters.kerfOffset = entry.kerf * kMmPerInch;
            parameters.cutFeedrate = entry.feedrate;
            parameters.cutAcceleration = entry.acceleration;
            parameters.cutPierceDuration = entry.pierceDuration;
        } else if (isProcess("Engrave")) {
            parameters.engraveFeedrate = entry.feedrate;
            parameters.engraveAcceleration = entry.acceleration;
        } else if (isProcess("Raster")) {
            parameters.rasterFeedrate = entry.feedrate;
            parameters.rasterAcceleration = entry.acceleration;
        }
    }
    return parameters;
}

BoundsVerdict checkSheetBounds(const Geometry::BoundBox3d& job, const MachineLimits& limits)
{
    // A sheet cannot wrap, so overlapNotice stays unset and only the refusal can be filled.
    BoundsVerdict verdict;
    if (const QString violations = bedViolations(job, limits.bedSizeX, limits.bedSizeY);
        !violations.isEmpty())
        verdict.refusal = Words::tr("Out of bounds.\n") + violations;
    return verdict;
}

// The notice and the refusal are decided independently, so a job can receive both. The caller must
// look at each, since a notice alone leaves the refusal unset.
BoundsVerdict checkTubeBounds(const Geometry::BoundBox3d& job, const MachineLimits& limits,
                              const TubeBounds& tube)
{
    BoundsVerdict verdict;
    const double wrap = tube.circumference + tube.wrapTolerance;
    // The height of the box is compared, not its position, so a job may start anywhere round the
    // tube. With a circumference of 100 and a tolerance of 1, a height of 101 gives no notice and
    // 101.5 does.
    if (const double height = job.maxY - job.minY; height > wrap)
        verdict.overlapNotice = Words::tr("Notice: Wrapping Beyond 360 deg.\n") +
                                Words::tr("Your geometry wraps more than 360 degrees around the tubing.\n"
                                          "Press Cancel to adjust your geometry or tube size.\n"
                                          "Press Accept to continue with overlapped geometry.\n\n") +
                                Words::tr("Max Y size:\t") + lengthText(wrap) + '\n' +
                                Words::tr("Part Y size:\t") + lengthText(height) + '\n';
    // The part's far end counts, measured from the origin. The bed paragraphs may be empty here,
    // since a part can be too long for this tube and still fit the machine; the tube's own length
    // is therefore reported separately.
    if (job.maxX > tube.length + kLengthAllowance)
        verdict.refusal =
            Words::tr("Out of bounds.\n") + bedViolations(job, limits.maxTubeLength, limits.bedSizeY) +
            Words::tr("The part is too long for the tube.\n") + Words::tr("Max tube length:\t") +
            lengthText(tube.length) + '\n' + Words::tr("Part tube length:\t") + lengthText(job.maxX) + '\n';
    return verdict;
}

} // namespace CindralGui::Materials
