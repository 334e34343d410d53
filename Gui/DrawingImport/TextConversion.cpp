// Turns the texts of a drawing into text entities, in the fonts of this computer.
// What a text object cannot show is dropped, and the user is told once in each run.
#include "Gui/DrawingImport/TextConversion.h"

#include "App/Text/KestFontHelper.h"
#include "Drawing/TextLayout.h"
#include "Gui/DrawingImport/ImportRun.h"
#include "Support/Numbers.h"
#include "Support/Strings.h"

#include <QtCore/QObject>

#include <cmath>

namespace CindralGui {
namespace {

using Cindral::KestFontHelper;
using Cindral::sizeFactorOf;
using Geometry::Vector3d;
using Entity = Cindral::KestCAMTextEntity;
using Horizontal = Entity::enKestCAMTextHorizJustifications;
using Vertical = Entity::enKestCAMTextVertJustifications;
using Paragraph = Entity::enKestCAMTextParaJustifications;

/// An oblique angle, or a tracking factor's distance from 1, below this cannot be seen.
constexpr double kUnnoticeable = 0.001;
/// Font sizes within this many millimetres count as one size.
constexpr double kSameSize = 0.1;

// Later entries of the list win: the typeface if there is one, else the font file, else the big
// font file, and Arial when all three are empty. With the file "romans", no typeface and bold set,
// the result is "romans Bold". The style words are part of the name that the font helper is asked
// for.
std::string requestedName(const Drawing::Font& font)
{
    std::string name = "Arial";
    for (const std::string* candidate : {&font.bigFontFile, &font.file, &font.typeface})
        if (!candidate->empty())
            name = *candidate;
    return name + (font.bold ? " Bold" : "") + (font.italic ? " Italic" : "");
}

// layOut() gets this to measure widths. It looks the font up in the same way as usableFont(), so
// the layout is made with the font that the entity will get, but it keeps quiet about a
// substitution. A font size is the size factor times the height of the capitals, so the factor
// alone as the size gives the width for capitals one unit high.
double measure(const std::string& text, const Drawing::Font& font)
{
    const std::string name = KestFontHelper::instance().getKestcamFontName(requestedName(font));
    return Cindral::advanceWidth({text, name, sizeFactorOf(name)});
}

// Tells the user of a replaced font, by the name that was requested. The caller gets the name that
// the helper found, and must use that one for sizeFactorOf() too, since the factor depends on the
// font.
std::string usableFont(const Drawing::Font& font, ImportRun& run)
{
    const std::string requested = requestedName(font);
    bool replaced = false;
    std::string name = KestFontHelper::instance().getKestcamFontName(requested, &replaced);
    if (replaced)
        run.informOnce(QObject::tr("Font substitution"), QObject::tr("Cannot find \"") +
                                                             QString::fromStdString(requested) +
                                                             QObject::tr("\" font. Replacing with Arial"));
    return name;
}

// Title and text go through tr() here, so callers pass them untranslated.
void warnIf(bool condition, ImportRun& run, const char* title, const char* text)
{
    if (condition)
        run.warnOnce(QObject::tr(title), QObject::tr(text));
}

// Only reports. What goes into the entity is decided in processTextFragment(), which still stores
// the oblique angle. The two numbers have a tolerance: a tracking factor of 1.0005 passes, 1.01 is
// reported.
void warnOfEffects(const Drawing::TextFragment& fragment, ImportRun& run)
{
    warnIf(fragment.overlined, run, "Text overline effect is not supported",
           "File contains overlined text.\nCurrent version doesn't support it.");
    warnIf(fragment.underlined, run, "Text underline effect is not supported.",
           "File contains underlined text.\nCurrent version doesn't support it.");
    warnIf(fragment.strikeThrough, run, "Text strikethrough is not supported",
           "File contains text with strikethrough effect.\nCurrent version doesn't support it.");
    warnIf(fragment.stackTop, run, "Text stack top is not supported",
           "File contains text with stack top effect.\nCurrent version doesn't support it.");
    warnIf(fragment.stackBottom, run, "Text stack bottom is not supported",
           "File contains text with stack bottom effect.\nCurrent version doesn't support it.");
    warnIf(std::abs(fragment.obliqueAngle) > kUnnoticeable, run, "Oblique angle for text is not supported",
           "File contains text with oblique angle.\nCurrent version doesn't support it.");
    warnIf(std::abs(fragment.trackingFactor - 1.0) > kUnnoticeable, run,
           "Tracking Factor for text is not supported",
           "File contains text with Tracking Factor other than 1.0\nCurrent version doesn't support it.");
}

/// Follows the list of the first "\px" code, such as "\pxi-3,l3,qc,sm1.5;".
void parseParagraphCodes(std::string_view contents, Entity& entity, ImportRun& run)
{
    constexpr std::string_view kCode = "\\px";
    const std::size_t start = contents.find(kCode);
    if (start == std::string_view::npos)
        return;
    // Without a semicolon find() gives npos, and everything up to the end of the text counts as
    // the list.
    const std::string_view rest = contents.substr(start + kCode.size());
    // In the example above, "i-3" and "l3" match no branch and are ignored, "qc" centres the
    // paragraph, and "sm1.5" sets the line spacing to 1.5.
    for (const std::string_view item : Support::split(rest.substr(0, rest.find(';')), ',')) {
        const auto has = [item](std::string_view piece) { return Support::contains(item, piece); };
        // The order of the branches matters, as has() finds a letter anywhere in the item: one
        // with a "t" in it never reaches the tests for "a" and "b".
        if (has("ql") || has("qc") || has("qr")) {
            entity.setParaJustification(has("ql")   ? Paragraph::Left
                                        : has("qc") ? Paragraph::Center
                                                    : Paragraph::Right);
        } else if (has("t")) {
            continue; // Tab stops.
        } else if (has("a") || has("b")) {
            warnIf(has("a"), run, "Text spacing after paragraph is not supported",
                   "File contains text with Paragraph Option Spacing After specified.\n"
                   "Current version doesn't support it.");
            warnIf(!has("a"), run, "Text spacing before paragraph is not supported",
                   "File contains text with Paragraph Option Spacing Before specified.\n"
                   "Current version doesn't support it.");
        } else if (Support::startsWith(item, "sm")) {
            // An unreadable number leaves the spacing as it was, which is the factor that
            // convertText() set before it had the codes read.
            entity.setDefaultLineSpacing(
                Support::parseDouble(item.substr(2)).value_or(entity.getLineSpacing()));
        }
    }
}

Vector3d inPlan(const Drawing::Point& point, double scale)
{
    return {point.x * scale, point.y * scale};
}

// Adds one fragment to the entity, which must already have its position and line spacing, as both
// are copied into the record. `block`, the extents of the whole text, must be in millimetres,
// while the fragment is still in drawing units.
void processTextFragment(const Drawing::TextFragment& fragment, const Vector3d& block, Entity& entity,
                         ImportRun& run)
{
    const double scale = run.settings.scale();
    warnOfEffects(fragment, run);

    Entity::KestCAMTextFragment record;
    record.fontName = usableFont(fragment.font, run);
    // With a size factor of 1.4, capitals 0.1 high and 25.4 millimetres to the unit, the size is
    // 1.4 * 0.1 * 25.4 = 3.556. The factor is that of the font found, not of the one requested.
    record.size = static_cast<float>(sizeFactorOf(record.fontName) * fragment.capsHeight * scale);
    record.obliqueAngle = static_cast<float>(fragment.obliqueAngle);
    record.widthScale = static_cast<float>(fragment.widthFactor);
    record.lineSpacing = static_cast<float>(entity.getLineSpacing());
    record.text = fragment.text;
    record.position = inPlan(fragment.location, scale);
    record.alignmentPoint = entity.getPosition();
    record.refExtents = block;
    entity.addFragment(record);

    warnIf(Support::contains(record.text, "\t"), run, "Text contains tabs",
           "File contains text with tabs.\nCurrent version doesn't support it. "
           "Tabs will be converted to single space.");
    // Must follow addFragment(), so that front() exists even for the first fragment, which is then
    // compared with itself. Later ones are compared with the first, not with their neighbour: 3.5
    // and 3.55 count as one size, 3.5 and 3.7 do not.
    warnIf(std::abs(record.size - entity.getFragments().front().size) > kSameSize, run, "Font Size change",
           "File contains text with differnt font sizes in same note/paragraph.\n"
           "Current version doesn't support it.\nEditting of text can cause position issues.");
    // Tests the name that the drawing asks for, because record.fontName may already be a
    // substitute.
    warnIf(Support::contains(Support::toLower(requestedName(fragment.font)), "cambam_stick"), run,
           "CamBam_Stick font",
           "File contains text formatted with CamBam_Stick font.\n"
           "Current version doesn't fully support this font.\nThe font may not be displayed or output.");
}

void warnIfMirrored(const Drawing::TextLayout& layout, ImportRun& run)
{
    warnIf(layout.mirrored, run, "Mirrored text is not supported",
           "File contains mirrored text.\nIt is imported to read normally.");
}

std::unique_ptr<Entity> startEntity(const Drawing::TextLayout& layout, double scale)
{
    auto entity = std::make_unique<Entity>();
    entity->setPosition(inPlan(layout.position, scale));
    entity->setZAxisRotation(layout.rotation);
    return entity;
}

/// With the outlines, or descenders would hang off the sheet once the drawing is moved to the origin.
void setBox(Entity& entity, const Drawing::TextLayout& layout, double scale)
{
    // The entity needs its text before this, as the outlines are made from it. If the corners
    // reach from 0 to 10 in height and a descender goes down to -2, the box runs from -2 to 10.
    Geometry::BoundBox3d box = textToContours(entity.toText()).box;
    for (const Drawing::Point& corner : layout.corners)
        box.add(inPlan(corner, scale));
    entity.setBoundingBox(box);
}

// Any mode but Centre and Right becomes Left.
Horizontal horizontalOf(Drawing::HorizontalMode mode)
{
    if (mode == Drawing::HorizontalMode::Centre)
        return Horizontal::Center;
    return mode == Drawing::HorizontalMode::Right ? Horizontal::Right : Horizontal::Left;
}

// Any mode but Middle and Top becomes Bottom.
Vertical verticalOf(Drawing::VerticalMode mode)
{
    if (mode == Drawing::VerticalMode::Middle)
        return Vertical::Middle;
    return mode == Drawing::VerticalMode::Top ? Vertical::Top : Vertical::Bottom;
}

} // namespace

// Font, height and width factor of the whole entity come from the first fragment of the layout. A
// layout without fragments gives null before any message is shown.
std::unique_ptr<Entity> convertText(const Drawing::Text& text, ImportRun& run)
{
    const Drawing::TextLayout layout = layOut(text, measure);
    if (layout.fragments.empty())
        return nullptr;
    const Drawing::TextFragment& fragment = layout.fragments.front();
    const double scale = run.settings.scale();
    const double height = fragment.capsHeight * scale;
    const std::string font = usableFont(fragment.font, run);
    warnIfMirrored(layout, run);
    warnIf(layout.startIsGuessed, run, "Text position",
           "File contains justified text without a start point, whose place cannot be worked out exactly "
           "from the point that it is justified on.\nPlease check its position.");

    // Whatever its justification in the drawing, it hangs from the top of its first capital from now on.
    auto entity = startEntity(layout, scale);
    const Vector3d start = entity->getPosition();
    entity->setWidthScale(fragment.widthFactor);
    entity->setDefaultFontName(font);
    entity->setDefaultFontSize(sizeFactorOf(font) * height);
    // The extents are the width of the layout and the height of a capital, in millimetres. The
    // last argument is the point one capital height above the start, turned with the text: for a
    // start of (10, 20), a height of 5 and a quarter turn counter-clockwise, (10, 25) becomes (5,
    // 20).
    entity->setLines(fragment.text, {layout.width * scale, height},
                     Cindral::turnedAbout(start + Vector3d(0.0, height), start, layout.rotation));
    setBox(*entity, layout, scale);
    return entity;
}

// Unlike a plain text, this one keeps its justification and gets a record for each fragment, so
// font and size may change within it.
std::unique_ptr<Entity> convertText(const Drawing::MText& text, ImportRun& run)
{
    const Drawing::TextLayout layout = layOut(text, measure);
    const double scale = run.settings.scale();
    auto entity = startEntity(layout, scale);
    entity->setHorizJustification(horizontalOf(text.horizontalMode));
    entity->setVertJustification(verticalOf(text.verticalMode));
    // Must come before the paragraph codes, which may override this factor or fall back on it.
    // Both must come before the fragments, which copy the spacing.
    entity->setDefaultLineSpacing(text.lineSpacingFactor);
    parseParagraphCodes(text.contents, *entity, run);
    if (layout.fragments.empty())
        return nullptr;

    warnIfMirrored(layout, run);
    // The length of the frame's x axis brings the wrap width to drawing units; the layout's width
    // is used as it is. A wrap width of 50 with an axis of length 2 gives 100, which at 25.4
    // millimetres to the unit makes a block 2540 wide. Without a positive wrap width, the block is
    // as wide as the layout.
    const double width = text.wrapWidth > 0.0 ? text.wrapWidth * text.frame.xAxis.length() : layout.width;
    for (const Drawing::TextFragment& fragment : layout.fragments)
        processTextFragment(fragment, Vector3d(width, layout.height) * scale, *entity, run);
    setBox(*entity, layout, scale);
    return entity;
}

} // namespace CindralGui
