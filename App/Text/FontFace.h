// Glyph outlines and metrics of one font file, kept for the life of the process.
// The only code that asks FreeType.
#pragma once

#include <map>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace Cindral {

/// Glyph coordinates count sevenths of a font unit: FreeType's 26.6 pixels at the size that glyphs are loaded
/// with.
struct GlyphPoint {
    double x = 0.0;
    double y = 0.0;
};

struct Glyph {
    /// Closed polylines (the last point repeats the first), with ten chords for each curve piece.
    std::vector<std::vector<GlyphPoint>> contours;
    long advance = 0;
    long lsbDelta = 0;             ///< How far hinting moved the left side,
    long rsbDelta = 0;             ///< and the right side.
    const char* failure = nullptr; ///< What went wrong, for a glyph that could not be read.
};

/// For the GUI thread only.
class FontFace {
public:
    /// The face of an outline font, or null when the file is none. A failure is not remembered.
    static FontFace* open(const std::string& path);
    /// False when FreeType itself could not be started.
    static bool libraryAvailable();

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    /// 0, the font's sign for a missing character, when none of its character maps has the character.
    unsigned glyphIndex(char32_t character);
    /// The reference stays valid.
    const Glyph& glyph(unsigned index);
    [[nodiscard]] long kerning(unsigned leftIndex, unsigned rightIndex) const;

    [[nodiscard]] int unitsPerEm() const;
    /// Width and height of the box around all glyphs, in font units.
    [[nodiscard]] GlyphPoint glyphBoxSize() const;
    /// Height of the outline of "H" above the baseline, in ems; 0 for a font without one.
    double capitalHeight();

    static constexpr float kFontUnitsPerGlyphUnit = 1.0F / 7.0F;

private:
    explicit FontFace(FT_FaceRec_* face);

    FT_FaceRec_* m_face;
    std::map<unsigned, Glyph> m_glyphs;
};

} // namespace Cindral
