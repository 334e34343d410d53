// Sets a text glyph by glyph, and gives its outlines and boxes.
// The 3D view, the job and every measurement use this one layout, so what is seen is what is burnt.
#include "App/Text/TextOutlines.h"

#include "App/Text/FontFace.h"
#include "App/Text/KestFontHelper.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <algorithm>
#include <cmath>

namespace Cindral {
namespace {

using Geometry::BoundBox3d;
using Geometry::Vector3d;

/// Radians. Less than this moves the end of a line a metre long by a hundredth of a millimetre.
constexpr double kLeastRotation = 1e-5;

/// Glyph units in one pixel of the hinting grid.
constexpr long kPixel = 64;

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    double x = 0.0; ///< From the start of the line.
    bool isSpace = false;
};

struct SetLine {
    std::vector<PlacedGlyph> glyphs;
    double advance = 0.0;
};

/// Moves the pen along the line. Its steps are formed in single precision, as the font size is.
SetLine setLine(FontFace& face, const TextFragment& fragment)
{
    const float scale = static_cast<float>(fragment.size) / static_cast<float>(face.unitsPerEm());
    const auto length = [scale](long glyphUnits) {
        return static_cast<double>(scale * static_cast<float>(glyphUnits) * FontFace::kFontUnitsPerGlyphUnit);
    };
    SetLine line;
    double pen = 0.0;
    unsigned previousIndex = 0;
    long previousRsb = 0;
    for (const char32_t code : QString::fromStdString(fragment.text).toUcs4()) {
        const char32_t character = code == U'\t' ? U' ' : code;
        const unsigned index = face.glyphIndex(character);
        pen += length(face.kerning(previousIndex, index)) * fragment.widthScale;
        if (!line.glyphs.empty()) {
            const Glyph& previous = *line.glyphs.back().glyph;
            pen += length(previous.advance) * fragment.widthScale;
            // Gives back a pixel where hinting has moved neighbouring sides by more than half of one.
            const long drift = previousRsb - previous.lsbDelta;
            if (drift > kPixel / 2) {
                pen -= length(kPixel);
            } else if (drift <= -kPixel / 2) {
                pen += length(kPixel);
            }
            previousRsb = previous.rsbDelta;
        }
        line.glyphs.push_back({&face.glyph(index), pen, index == face.glyphIndex(U' ')});
        previousIndex = index;
    }
    if (!line.glyphs.empty()) {
        line.advance = pen + length(line.glyphs.back().glyph->advance) * fragment.widthScale;
    }
    return line;
}

void report(std::vector<std::string>& problems, const std::string& problem)
{
    if (std::find(problems.begin(), problems.end(), problem) == problems.end()) {
        problems.push_back(problem);
    }
}

FontFace* openFace(const std::string& font, std::vector<std::string>& problems)
{
    const KestFontHelper& fonts = KestFontHelper::instance();
    FontFace* face = FontFace::open(fonts.validateFontFileName(font));
    if (face == nullptr) {
        const std::string failure =
            FontFace::libraryAvailable() ? "FT_New_Face failed: " : "FT_Init_FreeType failed: ";
        report(problems, failure + "the font \"" + font + "\" cannot be opened, so its lines are left out.");
    } else if (!fonts.hasFont(font)) {
        report(problems, "Cannot find \"" + font + "\" font. Replacing with Arial");
    }
    return face;
}

LineOutlines outlineLine(const TextFragment& fragment, double rotation, std::vector<std::string>& problems)
{
    LineOutlines line;
    FontFace* face = fragment.text.empty() ? nullptr : openFace(fragment.fontName, problems);
    if (face == nullptr) {
        return line;
    }
    const double scaleY = fragment.size / face->unitsPerEm() * FontFace::kFontUnitsPerGlyphUnit;
    const double scaleX = scaleY * fragment.widthScale;
    const double angle = std::abs(rotation) < kLeastRotation ? 0.0 : rotation;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto place = [&](double x, double y) {
        const Vector3d point{fragment.position.x + x * c - y * s, fragment.position.y + x * s + y * c, 0.0};
        line.box.add(point);
        return point;
    };
    for (const PlacedGlyph& placed : setLine(*face, fragment).glyphs) {
        if (placed.glyph->failure != nullptr) {
            report(problems,
                   placed.glyph->failure + ("a character of \"" + fragment.text + "\" is left out."));
        } else if (placed.isSpace && placed.glyph->contours.empty()) {
            const GlyphPoint size = face->glyphBoxSize();
            place(placed.x + size.x * scaleX, size.y * scaleX);
        }
        for (const std::vector<GlyphPoint>& points : placed.glyph->contours) {
            TextContour& contour = line.contours.emplace_back();
            contour.reserve(points.size());
            for (const GlyphPoint& point : points) {
                contour.push_back(place(placed.x + point.x * scaleX, point.y * scaleY));
            }
        }
    }
    return line;
}

void addLine(TextOutlines& outlines, const TextFragment& fragment, double rotation)
{
    outlines.lines.push_back(outlineLine(fragment, rotation, outlines.problems));
    outlines.box.add(outlines.lines.back().box);
}

} // namespace

std::vector<TextContour> TextOutlines::contours() const
{
    std::vector<TextContour> all;
    for (const LineOutlines& line : lines) {
        all.insert(all.end(), line.contours.begin(), line.contours.end());
    }
    return all;
}

TextOutlines outlineText(const Text& text)
{
    TextOutlines outlines;
    for (std::size_t i = 0; i < text.getFragmentsCount(); ++i) {
        addLine(outlines, text.getFragment(i), text.rotation);
    }
    return outlines;
}

TextOutlines outlineFragment(const TextFragment& fragment, double rotation)
{
    TextOutlines outlines;
    addLine(outlines, fragment, rotation);
    return outlines;
}

std::vector<BoundBox3d> getTextBoundBoxes(const Text& text)
{
    std::vector<BoundBox3d> boxes;
    for (std::size_t i = 0; i < text.getFragmentsCount(); ++i) {
        BoundBox3d box = outlineFragment(text.getFragment(i)).box;
        if (text.labelText[i].empty()) {
            box.add(Vector3d{});
        }
        boxes.push_back(box);
    }
    return boxes;
}

double advanceWidth(const TextFragment& fragment)
{
    FontFace* face = FontFace::open(KestFontHelper::instance().validateFontFileName(fragment.fontName));
    return face != nullptr ? setLine(*face, fragment).advance : 0.0;
}

} // namespace Cindral
