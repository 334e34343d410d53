// Reads the entities of one block, or of the model space, in their own coordinates.
// The numbers in the calls are DXF group codes.
#include "Drawing/Dxf/EntityReader.h"

#include "Drawing/Curves.h"
#include "Drawing/Dxf/SplineReader.h"
#include "Drawing/TextCodes.h"
#include "Geometry/Angles.h"
#include "Support/Strings.h"

#include <algorithm>
#include <cmath>

namespace Drawing::Dxf {
namespace {

using Geometry::kTwoPi;
using Geometry::toRadians;
using Geometry::wrappedAngle;

// A shape in its own plane and the way from there to the block. The default transform suits shapes
// that are already given in block coordinates, such as lines.
struct LocalShape {
    Shape shape;
    Transform toBlock = {};
};

// Flat entities are given in a plane whose normal is the extrusion direction in group 210. Without
// that group the plane is the block's own xy plane.
Transform objectCoordinates(const Record& record)
{
    return Transform::ofExtrusion(record.point(210, {0.0, 0.0, 1.0}));
}

// The elevation is applied first, so it shifts along the plane's normal and not along the block's
// z axis.
Transform objectPlane(const Record& record, double elevation)
{
    return objectCoordinates(record) * Transform::translation({0.0, 0.0, elevation});
}

/// The counter-clockwise way from one angle to another. A whole turn is often written with few digits, and
/// must become neither a sliver nor a curve with a gap.
double sweepBetween(double start, double end)
{
    constexpr double kShortOfTurn = 1e-5;
    constexpr double kBeyondTurn = 1e-3;
    constexpr double kSameAngle = 1e-12;
    const double difference = end - start;
    // Equal angles give an empty sweep. This has to be tested before wrapping, after which they
    // would look like a whole turn.
    if (std::abs(difference) < kSameAngle)
        return 0.0;
    // From 350 to 10 degrees the difference is -340, which wraps to 20.
    const double sweep = wrappedAngle(difference);
    // An end of 6.28318 falls just short of a turn and is caught by the second test. An end of
    // 6.28319 lies just beyond and would wrap to a sliver of about 0.000005, which the third test
    // catches.
    const bool wholeTurn = sweep < kSameAngle || sweep > kTwoPi - kShortOfTurn ||
                           (difference > kTwoPi && difference < kTwoPi + kBeyondTurn);
    return wholeTurn ? kTwoPi : sweep;
}

LocalShape readArc(const Record& record)
{
    const double start = toRadians(record.number(50));
    // Uses the start as written, not wrapped. From -180 to 180.001 degrees is slightly more than a
    // turn and becomes a whole one; with the start wrapped to 180, a sliver of 0.001 degrees would
    // remain.
    const double sweep = sweepBetween(start, toRadians(record.number(51, 360.0)));
    return {Arc{record.point(10), record.number(40), wrappedAngle(start), sweep}, objectCoordinates(record)};
}

/// An ellipse is given in block coordinates, so it is read as a unit circle with its axes for a transform.
LocalShape readEllipse(const Record& record)
{
    const Point major = record.point(11);
    // Points along the minor axis, being perpendicular to both the normal and the major axis.
    const Point across = objectCoordinates(record).zAxis.cross(major);
    // Scales `across` to the ratio times the major length. A major axis of (4, 0, 0) with ratio
    // 0.5 gives (0, 4, 0) and a stretch of 0.5, hence a minor axis of (0, 2, 0). A major axis of
    // no length gives zero instead of a division by zero.
    const double stretch =
        across.length() > 0.0 ? record.number(40, 1.0) * major.length() / across.length() : 0.0;
    // These parameters are in radians already, unlike the angles of an arc. The end is start plus
    // sweep and may exceed a turn: from 5 to 1 it becomes about 7.28.
    const double start = wrappedAngle(record.number(41));
    const double sweep = sweepBetween(record.number(41), record.number(42, kTwoPi));
    return {Ellipse{{}, {1.0, 0.0, 0.0}, 1.0, start, start + sweep},
            {record.point(10), major, across * stretch, {}}};
}

LocalShape readLightweightPolyline(const Record& record)
{
    Polyline polyline;
    polyline.closed = (record.integer(70) & 1) != 0;
    // The vertices are a flat run of tags in which group 10 opens a new one and groups 20 and 42
    // complete the last. The order of the tags therefore matters, and values before the first
    // group 10 are ignored, as there is no vertex to take them.
    for (const Tag& tag : record.tags)
        if (tag.code == 10)
            polyline.vertices.push_back({{tag.number(), 0.0, 0.0}, 0.0});
        else if (tag.code == 20 && !polyline.vertices.empty())
            polyline.vertices.back().point.y = tag.number();
        else if (tag.code == 42 && !polyline.vertices.empty())
            polyline.vertices.back().bulge = tag.number();
    return {std::move(polyline), objectPlane(record, record.number(38))};
}

/// The vertices are records of their own, which follow. Meshes share the record type and give nothing.
std::optional<LocalShape> readPolyline(const Record& record, RecordReader& reader)
{
    constexpr int kThreeD = 8;
    constexpr int kMesh = 16 | 64;
    constexpr int kSplineFramePoint = 16;
    const int flags = record.integer(70);
    // The vertex records of a mesh stay unread here. readItems then meets them one by one, and
    // readShape gives nothing for them.
    if ((flags & kMesh) != 0)
        return std::nullopt;
    const bool threeD = (flags & kThreeD) != 0;
    Polyline polyline;
    polyline.kind = threeD ? Polyline::Kind::ThreeD : Polyline::Kind::TwoD;
    polyline.closed = (flags & 1) != 0;
    Record vertex;
    // Stops at the first record of another type. The closing SEQEND is left to readItems, where it
    // gives no shape.
    while (reader.nextType() == "VERTEX") {
        reader.read(vertex);
        // Points of a spline's frame only control the curve and are not on it, so they are left
        // out.
        if ((vertex.integer(70) & kSplineFramePoint) == 0) {
            const Point point = vertex.point(10);
            // A three-dimensional polyline has block coordinates and no bulges. A flat one takes
            // its height from the polyline record, so the z of its vertices is dropped.
            polyline.vertices.push_back(threeD ? Vertex{point, 0.0}
                                               : Vertex{{point.x, point.y, 0.0}, vertex.number(42)});
        }
    }
    return LocalShape{std::move(polyline),
                      threeD ? Transform() : objectPlane(record, record.number(30, record.number(38)))};
}

// Text without a style name uses "Standard". A name missing from the table gives no style.
std::optional<TextStyle> styleOf(const Record& record, const Contents& contents)
{
    const auto found = contents.textStyles.find(nameKey(record.text(7, "Standard")));
    return found == contents.textStyles.end() ? std::nullopt : std::optional(found->second);
}

// Also replaces a value that is not a number, since the comparison is false for it.
double positiveOr(double value, double fallback)
{
    return value > 0.0 ? value : fallback;
}

LocalShape readText(const Record& record, const Contents& contents)
{
    constexpr int kBackwards = 2;
    constexpr int kUpsideDown = 4;
    Text text;
    text.text = plainText(contents.decoder.decodeContents(record.text(1)));
    text.height = record.number(40);
    text.widthFactor = positiveOr(record.number(41), 1.0);
    // Clamped before the cast, so that a number out of range in the file does not become a mode
    // that does not exist.
    text.horizontalMode = static_cast<HorizontalMode>(std::clamp(record.integer(72), 0, 5));
    // Attributes and their definitions keep the vertical mode in group 74, because group 73 is
    // their field length.
    text.verticalMode =
        static_cast<VerticalMode>(std::clamp(record.integer(record.type == "TEXT" ? 73 : 74), 0, 3));
    const bool justified =
        text.horizontalMode != HorizontalMode::Left || text.verticalMode != VerticalMode::Baseline;
    // Justified text is placed by the point in group 11, and group 10 holds the start that follows
    // from it. If both are equal, the start was not worked out, and their distance would be
    // useless as a fit length.
    text.startIsUnknown = justified && record.point(10) == record.point(11);
    if (!text.startIsUnknown &&
        (text.horizontalMode == HorizontalMode::Aligned || text.horizontalMode == HorizontalMode::Fit))
        text.fitLength = distance(record.point(10), record.point(11));
    text.style = styleOf(record, contents);
    const int flags = record.integer(71);
    // Applied first of all, so the text is mirrored about its own start before it is turned and
    // moved into place.
    const Transform flip = Transform::scaling((flags & kBackwards) != 0 ? -1.0 : 1.0,
                                              (flags & kUpsideDown) != 0 ? -1.0 : 1.0, 1.0);
    return {std::move(text), objectCoordinates(record) * Transform::translation(record.point(10)) *
                                 Transform::rotation(toRadians(record.number(50))) * flip};
}

LocalShape readMText(const Record& record, const Contents& contents)
{
    // Long contents come in pieces, which may be cut inside a character or an escape.
    std::string raw;
    // The pieces in group 3 come before the last one in group 1. They are joined before decoding.
    for (const Tag& tag : record.tags)
        if (tag.code == 3)
            raw += tag.text;
    raw += record.text(1);

    constexpr VerticalMode kRows[] = {VerticalMode::Top, VerticalMode::Middle, VerticalMode::Bottom};
    // Attachments count from 1 at the top left, row by row. For 6, the index 5 gives 5 % 3 = 2,
    // right, and 5 / 3 = 1, middle.
    const int attachment = std::clamp(record.integer(71, 1), 1, 9) - 1;
    MText text;
    text.contents = contents.decoder.decodeContents(raw);
    text.height = record.number(40);
    text.wrapWidth = positiveOr(record.number(41), 0.0);
    text.lineSpacingFactor = positiveOr(record.number(44), 1.0);
    text.horizontalMode = static_cast<HorizontalMode>(attachment % 3);
    text.verticalMode = kRows[attachment / 3];
    text.style = styleOf(record, contents);

    // The location and the direction are in block coordinates; only the angle is measured in the text's
    // plane.
    Transform frame = objectCoordinates(record);
    const Point direction = record.point(11);
    // A direction takes precedence over the angle in group 50. It is in block coordinates, so it
    // replaces the x axis, and the y axis is rebuilt from it and the normal.
    if (direction.length() > 0.0) {
        frame.xAxis = direction.normalized();
        frame.yAxis = frame.zAxis.cross(frame.xAxis);
    } else {
        frame = frame * Transform::rotation(toRadians(record.number(50)));
    }
    frame.origin = record.point(10);
    return {std::move(text), frame};
}

Image readImage(const Record& record, const Contents& contents)
{
    Image image;
    // Group 340 is the handle of the image definition, which holds the file name. Without a known
    // definition the name stays empty.
    const auto file = contents.imageFiles.find(nameKey(record.text(340)));
    if (file != contents.imageFiles.end())
        image.file = file->second;
    image.origin = record.point(10);
    // Group 13 is both the x of the size and the number of columns. A pixel 0.5 wide in an image
    // of 200 columns gives an edge of 100.
    image.u = record.point(11) * record.number(13); // The file holds the edges of one pixel.
    image.v = record.point(12) * record.number(23);
    image.columns = record.integer(13);
    image.rows = record.integer(23);
    return image;
}

// Chooses the reader by record type. A type that is not listed gives nothing, and readItems drops
// it. Only a polyline reads on beyond its own record.
std::optional<LocalShape> readShape(const Record& record, RecordReader& reader, const Contents& contents)
{
    if (record.type == "LINE")
        return LocalShape{Line{record.point(10), record.point(11)}};
    if (record.type == "CIRCLE")
        return LocalShape{Circle{record.point(10), record.number(40)}, objectCoordinates(record)};
    if (record.type == "ARC")
        return readArc(record);
    if (record.type == "ELLIPSE")
        return readEllipse(record);
    if (record.type == "SPLINE")
        return LocalShape{readSpline(record)};
    if (record.type == "LWPOLYLINE")
        return readLightweightPolyline(record);
    if (record.type == "POLYLINE")
        return readPolyline(record, reader);
    if (record.type == "TEXT" || record.type == "ATTDEF" || record.type == "ATTRIB")
        return readText(record, contents);
    if (record.type == "MTEXT")
        return readMText(record, contents);
    if (record.type == "IMAGE")
        return LocalShape{readImage(record, contents)};
    return std::nullopt;
}

std::string layerOf(const Record& record, const Contents& contents)
{
    return contents.decoder.decode(Support::trimmed(record.text(8, "0")));
}

bool isInvisible(const Record& record)
{
    return record.integer(60) != 0;
}

// The type has to be checked first, because bit 1 of group 70 means something else elsewhere, such
// as a closed polyline.
bool isInvisibleAttribute(const Record& record)
{
    return (record.type == "ATTRIB" || record.type == "ATTDEF") && (record.integer(70) & 1) != 0;
}

Item entityItem(const Record& record, LocalShape local, const Contents& contents)
{
    constexpr int kAlphaOfZero = 0x02000000;
    Entity entity;
    entity.shape = std::move(local.shape);
    entity.layer = layerOf(record, contents);
    // A name that is not in the table leaves the entity without a line type.
    const auto lineType = contents.lineTypes.find(nameKey(record.text(6, "ByLayer")));
    if (lineType != contents.lineTypes.end())
        entity.lineType = lineType->second;
    // The whole value is compared, so a missing group or another alpha, such as 0x020000FF, does
    // not count.
    entity.fullyTransparent = record.integer(440) == kAlphaOfZero;
    entity.hidden = isInvisible(record) || isInvisibleAttribute(record);
    Item item{std::move(entity), local.toBlock, record.location};
    // Only definitions get a tag. A real attribute has none, so parseBlock does not mistake it for
    // a definition that has been filled in.
    if (record.type == "ATTDEF")
        item.tag = nameKey(record.text(2));
    return item;
}

/// Without the reference's scaling, which does not apply to its grid.
Transform getShapePlacementInBlock(const Record& reference)
{
    // From the right: turned about the insertion point, moved there within the object plane, then
    // taken to the block. The block expander puts the grid offset and the scaling to the right of
    // this.
    return objectCoordinates(reference) * Transform::translation(reference.point(10)) *
           Transform::rotation(toRadians(reference.number(50)));
}

/// The attributes are records of their own, which follow.
void readAttributes(RecordReader& reader, const Contents& contents, BlockReference& reference)
{
    Record attribute;
    while (reader.nextType() == "ATTRIB") {
        reader.read(attribute);
        // Recorded for an invisible attribute as well; otherwise the block's definition would show
        // in its place.
        reference.filledTags.insert(nameKey(attribute.text(2)));
        if (!isInvisible(attribute) && !isInvisibleAttribute(attribute))
            reference.attributes.push_back(entityItem(attribute, readText(attribute, contents), contents));
    }
}

Item referenceItem(const Record& record, RecordReader& reader, const Contents& contents)
{
    // A scale of zero would flatten the block and is read as 1. Negative scales are kept and
    // mirror it.
    const auto scale = [&record](int code) { return record.number(code) != 0.0 ? record.number(code) : 1.0; };
    BlockReference reference;
    reference.name = record.text(2);
    reference.scaling = Transform::scaling(scale(41), scale(42), scale(43));
    reference.columnSpacing = record.number(44);
    reference.rowSpacing = record.number(45);
    // Copies without spacing lie on top of each other, and would be cut again and again.
    reference.columns = reference.columnSpacing != 0.0 ? std::max(record.integer(70), 1) : 1;
    // Counts of zero or less still give one copy.
    reference.rows = reference.rowSpacing != 0.0 ? std::max(record.integer(71), 1) : 1;
    reference.layer = layerOf(record, contents);
    reference.invisible = isInvisible(record);
    // Has to come before the next record is read, because the attributes follow the reference
    // directly.
    readAttributes(reader, contents, reference);
    return {std::move(reference), getShapePlacementInBlock(record), record.location};
}

// The owner's handle decides if it is a known model space, even against the flag in group 67. That
// flag matters only for an owner that is in neither set.
bool inPaperSpace(const Record& record, const Contents& contents)
{
    const std::string owner = nameKey(record.text(330));
    if (contents.modelSpaceHandles.count(owner) != 0)
        return false;
    return contents.paperSpaceHandles.count(owner) != 0 || record.integer(67) != 0;
}

} // namespace

// Takes the reader by value, so the bookmark in Contents stays at the first entity and the list
// can be read again.
std::vector<Item> readItems(RecordReader reader, const Contents& contents, ListKind kind)
{
    std::vector<Item> items;
    Record record;
    Record skipped;
    while (!endsEntityList(reader.nextType())) {
        reader.read(record);
        // Only model space lists are filtered, since these can hold entities of both spaces.
        if (kind == ListKind::ModelSpace && inPaperSpace(record, contents)) {
            // The attributes of a skipped reference must go with it, or they would be read as
            // texts of their own.
            while (record.type == "INSERT" && reader.nextType() == "ATTRIB")
                reader.read(skipped);
        } else if (record.type == "INSERT") {
            items.push_back(referenceItem(record, reader, contents));
        } else if (std::optional<LocalShape> local = readShape(record, reader, contents)) {
            items.push_back(entityItem(record, std::move(*local), contents));
        }
    }
    return items;
}

} // namespace Drawing::Dxf
