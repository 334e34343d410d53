// Sets a text glyph by glyph, and gives its outlines and boxes.
// The 3D view, the job and every measurement use this one layout, so what is seen is what is burnt.
#include "App/Text/TextOutlines.h"

#include "App/Text/FontFace.h"
#include "App/Text/KestFontHelper.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <algorithm>
#include <cmath>
#include <set>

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
    char32_t character = 0;
    bool isMissing = false; ///< The glyph is the font's sign for a character that it does not have.
};

struct SetLine {
    std::vector<PlacedGlyph> glyphs;
    double advance = 0.0;
};

/// Moves the pen along the line. Its steps are formed in single precision, as the font size is.
SetLine ProcessText(FontFace& face, const TextFragment& fragment)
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
        line.glyphs.push_back({&face.glyph(index), pen, character, index == 0});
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

/// Carries the glyphs of one line into the document.
class LinePlacer {
public:
    LinePlacer(const FontFace& face, const TextFragment& fragment, double rotation)
        : m_start(fragment.position),
          m_scaleY(fragment.size / face.unitsPerEm() * FontFace::kFontUnitsPerGlyphUnit),
          m_scaleX(m_scaleY * fragment.widthScale),
          m_baseline(std::abs(rotation) < kLeastRotation ? Vector3d(1.0, 0.0)
                                                         : Vector3d(std::cos(rotation), std::sin(rotation))),
          m_spaceSize(face.glyphBoxSize())
    {}

    void glyphToContours(const PlacedGlyph& placed, LineOutlines& line) const
    {
        if (placed.character == U' ' && placed.glyph->contours.empty()) {
            line.box.add(inDocument(placed.x + m_spaceSize.x * m_scaleX, m_spaceSize.y * m_scaleX));
        }
        for (const std::vector<GlyphPoint>& points : placed.glyph->contours) {
            TextContour& contour = line.contours.emplace_back();
            contour.reserve(points.size());
            for (const GlyphPoint& point : points) {
                contour.push_back(inDocument(placed.x + point.x * m_scaleX, point.y * m_scaleY));
                line.box.add(contour.back());
            }
        }
    }

private:
    [[nodiscard]] Vector3d inDocument(double along, double up) const
    {
        return {m_start.x + along * m_baseline.x - up * m_baseline.y,
                m_start.y + along * m_baseline.y + up * m_baseline.x, 0.0};
    }

    Vector3d m_start;
    double m_scaleY;
    double m_scaleX;
    Vector3d m_baseline;
    GlyphPoint m_spaceSize;
};

/// By code point too: the font of a message box may lack them as well, and some are invisible.
std::string missingCharactersText(const std::string& font, const std::set<char32_t>& characters)
{
    QStringList names;
    for (const char32_t character : characters) {
        names << '"' + QString::fromUcs4(&character, 1) +
                     QString::asprintf("\" (U+%04X)", static_cast<unsigned>(character));
    }
    return "The font \"" + font + "\" does not have " + names.join(", ").toStdString() +
           ". Its sign for a missing character is burnt instead: choose another font, or change the text.";
}

/// A stored file may hold any number. A size or width of zero collapses every glyph to a dot that would be
/// pierced, a negative one mirrors the glyphs, and one that is not finite gives no place at all.
bool hasUsableSize(const TextFragment& fragment)
{
    const auto usable = [](double value) { return std::isfinite(value) && value > 0.0; };
    return usable(fragment.size) && usable(fragment.widthScale);
}

LineOutlines outlineLine(const TextFragment& fragment, double rotation, std::vector<std::string>& problems)
{
    LineOutlines line;
    if (!fragment.text.empty() && !hasUsableSize(fragment)) {
        report(problems,
               "The line \"" + fragment.text +
                   "\" has no usable size or width, so it is left out. Set its size in the text tool.");
        return line;
    }
    FontFace* face = fragment.text.empty() ? nullptr : openFace(fragment.fontName, problems);
    if (face == nullptr) {
        return line;
    }
    const LinePlacer placer(*face, fragment, rotation);
    std::set<char32_t> missing;
    for (const PlacedGlyph& placed : ProcessText(*face, fragment).glyphs) {
        if (placed.glyph->failure != nullptr) {
            report(problems,
                   placed.glyph->failure + ("a character of \"" + fragment.text + "\" is left out."));
        } else if (placed.isMissing) {
            missing.insert(placed.character);
        }
        placer.glyphToContours(placed, line);
    }
    if (!missing.empty()) {
        report(problems, missingCharactersText(fragment.fontName, missing));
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

TextOutlines textToContours(const Text& text)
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
    return face != nullptr ? ProcessText(*face, fragment).advance : 0.0;
}

} // namespace Cindral
