// Glyph outlines and metrics of one font file, kept for the life of the process.
// The only code that asks FreeType.
#include "App/Text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <memory>

namespace Cindral {
namespace {

/// With a character size of one em in 26.6 points, seven times 72 dots an inch gives seven glyph units a font
/// unit.
constexpr FT_UInt kResolution = 504;
// Used when a face reports no em of its own, so that unitsPerEm() can be divided by.
constexpr int kUsualUnitsPerEm = 2048;
constexpr int kChordsPerCurve = 10;

/// FreeType and the faces opened with it, which must be closed first.
struct Library {
    // A failed start leaves the handle null, which open() and libraryAvailable() test for.
    Library()
    {
        if (FT_Init_FreeType(&handle) != 0) {
            handle = nullptr;
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    // Members are destroyed after this body, which would be too late for the faces: each one's
    // FT_Done_Face needs a living library. Hence the explicit clear.
    ~Library()
    {
        faces.clear();
        FT_Done_FreeType(handle);
    }

    FT_Library handle = nullptr;
    // Keyed by the path as given, so two spellings of one file open two faces.
    std::map<std::string, std::unique_ptr<FontFace>> faces;
};

Library& library()
{
    static Library instance;
    return instance;
}

/// Collects the polylines of one glyph from FreeType's outline walk.
class OutlineWalk {
public:
    // FreeType reports where a contour starts but not where it ends, so the last one is closed
    // here after the walk. When the walk fails, contours already finished stay in the glyph. The
    // two zeros are shift and delta: coordinates arrive unchanged.
    static bool run(FT_Outline& outline, Glyph& glyph)
    {
        static const FT_Outline_Funcs callbacks{
            outlineMoveTo, outlineLineTo, outlineConicTo, outlineCubicTo, 0, 0};
        OutlineWalk walk(glyph);
        if (FT_Outline_Decompose(&outline, &callbacks, &walk) != 0) {
            return false;
        }
        walk.closeContour();
        return true;
    }

private:
    explicit OutlineWalk(Glyph& glyph) : m_glyph(glyph) {}

    static GlyphPoint pointOf(const FT_Vector* v)
    {
        return {static_cast<double>(v->x), static_cast<double>(v->y)};
    }

    static GlyphPoint between(GlyphPoint a, GlyphPoint b, double t)
    {
        return {(1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y};
    }

    // De Casteljau's construction. With a = (0, 0), b = (7, 14), c = (14, 0) and t = 0.5, the
    // inner points are (3.5, 7) and (10.5, 7), and the result is (7, 7).
    static GlyphPoint onConic(GlyphPoint a, GlyphPoint b, GlyphPoint c, double t)
    {
        return between(between(a, b, t), between(b, c, t), t);
    }

    /// The start point is not added here: the outline's closing piece brings it in.
    static int outlineMoveTo(const FT_Vector* to, void* user)
    {
        auto& walk = *static_cast<OutlineWalk*>(user);
        walk.closeContour();
        // A curve that opens the contour begins at m_last, so it must be set even though no point
        // is added.
        walk.m_last = pointOf(to);
        return 0;
    }

    static int outlineLineTo(const FT_Vector* to, void* user)
    {
        static_cast<OutlineWalk*>(user)->add(pointOf(to));
        return 0;
    }

    static int outlineConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        // The start is copied into the lambda because add() overwrites m_last with each sample.
        auto& walk = *static_cast<OutlineWalk*>(user);
        walk.addCurve(
            [&, from = walk.m_last](double t) { return onConic(from, pointOf(control), pointOf(to), t); });
        return 0;
    }

    static int outlineCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
                              void* user)
    {
        // A cubic point is the blend of two conic points, one on the first three control points
        // and one on the last three.
        auto& walk = *static_cast<OutlineWalk*>(user);
        walk.addCurve([from = walk.m_last, a = pointOf(control1), b = pointOf(control2), end = pointOf(to)](
                          double t) { return between(onConic(from, a, b, t), onConic(a, b, end, t), t); });
        return 0;
    }

    template <typename Curve>
    void addCurve(const Curve& pointAt)
    {
        // Both ends are included. At t = 0 the start comes out exactly, so add() drops it if the
        // previous piece already ended there; it is new only when the curve opens a contour. At t
        // = 1 the exact end comes out, ready for the next piece.
        for (int i = 0; i <= kChordsPerCurve; ++i) {
            add(pointAt(static_cast<double>(i) / kChordsPerCurve));
        }
    }

    // Drops a point equal to the one before it, so that no chord has zero length. The point is
    // taken by value because closeContour() passes an element of m_points, which push_back may
    // move.
    void add(GlyphPoint point)
    {
        if (m_points.empty() || m_points.back().x != point.x || m_points.back().y != point.y) {
            m_points.push_back(point);
        }
        m_last = point;
    }

    /// Fonts use lone points as anchors for accents; as a contour, one would be a stray pierce.
    void closeContour()
    {
        // A square A B C D arrives as a move to A and lines to B, C, D, A, so the list holds B, C,
        // D, A and gains a second B here. If a curve came first, A is already at the front and the
        // repeat is dropped.
        if (m_points.size() > 1) {
            add(m_points.front());
            m_glyph.contours.push_back(m_points);
        }
        m_points.clear();
    }

    Glyph& m_glyph;
    std::vector<GlyphPoint> m_points;
    GlyphPoint m_last;
};

/// Loads a glyph and walks its outline.
Glyph ProcessCharacter(FT_Face face, unsigned index)
{
    Glyph glyph;
    // The bitmap flag keeps FreeType from choosing an embedded bitmap, which has no outline to
    // walk. A failed load returns no contours and an advance of 0.
    if (FT_Load_Glyph(face, index, FT_LOAD_FORCE_AUTOHINT | FT_LOAD_NO_BITMAP) != 0) {
        glyph.failure = "FT_Load_Glyph failed:  ";
        return glyph;
    }
    // The slot belongs to the face and is overwritten by the next load, so all values are copied
    // out now. The advance is in the same 26.6 units as the points.
    glyph.advance = face->glyph->advance.x;
    glyph.lsbDelta = face->glyph->lsb_delta;
    glyph.rsbDelta = face->glyph->rsb_delta;
    if (!OutlineWalk::run(face->glyph->outline, glyph)) {
        glyph.failure = "FT_Outline_Decompose failed: ";
    }
    return glyph;
}

} // namespace

// Looks among the open faces first, then opens the file and stores the face once its size is set.
// The pointer belongs to the library's map and must not be deleted by the caller.
FontFace* FontFace::open(const std::string& path)
{
    Library& fonts = library();
    if (const auto known = fonts.faces.find(path); known != fonts.faces.end()) {
        return known->second.get();
    }
    FT_Face handle = nullptr;
    if (fonts.handle == nullptr || FT_New_Face(fonts.handle, path.c_str(), 0, &handle) != 0) {
        return nullptr;
    }
    // Owned from here on, so that the early return below closes the face again.
    std::unique_ptr<FontFace> face(new FontFace(handle));
    const FT_F26Dot6 em = face->unitsPerEm();
    // For an em of 2048 the size is 2048/64 = 32 points, which at 504 dots an inch is 224 pixels,
    // or 14336 in 26.6 units: seven for each of the 2048 font units.
    if (!FT_IS_SCALABLE(handle) || FT_Set_Char_Size(handle, em, em, kResolution, kResolution) != 0) {
        return nullptr;
    }
    return fonts.faces.emplace(path, std::move(face)).first->second.get();
}

// Starts FreeType if nothing has yet. It lets a caller tell a failed start from an unusable file,
// since open() returns null for both.
bool FontFace::libraryAvailable()
{
    return library().handle != nullptr;
}

// Takes over the handle; the destructor closes it.
FontFace::FontFace(FT_FaceRec_* face) : m_face(face) {}

FontFace::~FontFace()
{
    FT_Done_Face(m_face);
}

unsigned FontFace::glyphIndex(char32_t character)
{
    unsigned index = FT_Get_Char_Index(m_face, character);
    if (index != 0) {
        return index;
    }
    // Symbol fonts have no Unicode map. The usual map is put back, or later characters would be misread.
    FT_CharMap usual = m_face->charmap;
    // Stops at the first map that has the character.
    for (int i = 0; index == 0 && i < m_face->num_charmaps; ++i) {
        if (FT_Set_Charmap(m_face, m_face->charmaps[i]) == 0) {
            index = FT_Get_Char_Index(m_face, character);
        }
    }
    // Null when the face was opened without a selected map; there is nothing to put back then.
    if (usual != nullptr) {
        FT_Set_Charmap(m_face, usual);
    }
    return index;
}

// Loads a glyph at its first request. Map nodes do not move when others are added, which keeps
// earlier references good. A glyph that failed is stored too, with its failure text, and is not
// tried again.
const Glyph& FontFace::glyph(unsigned index)
{
    auto known = m_glyphs.find(index);
    if (known == m_glyphs.end()) {
        known = m_glyphs.emplace(index, ProcessCharacter(m_face, index)).first;
    }
    return known->second;
}

long FontFace::kerning(unsigned leftIndex, unsigned rightIndex) const
{
    FT_Vector amount{0, 0};
    // Index 0 is the missing character sign, which takes no part in kerning. The amount is in the
    // same units as Glyph::advance.
    if (FT_HAS_KERNING(m_face) && leftIndex != 0 && rightIndex != 0) {
        FT_Get_Kerning(m_face, leftIndex, rightIndex, FT_KERNING_DEFAULT, &amount);
    }
    return amount.x;
}

int FontFace::unitsPerEm() const
{
    return m_face->units_per_EM != 0 ? m_face->units_per_EM : kUsualUnitsPerEm;
}

GlyphPoint FontFace::glyphBoxSize() const
{
    // FreeType gives this box in font units, not scaled to the loaded size, so it must not be
    // multiplied by kFontUnitsPerGlyphUnit as outline coordinates are.
    const FT_BBox& box = m_face->bbox;
    return {static_cast<double>(box.xMax - box.xMin), static_cast<double>(box.yMax - box.yMin)};
}

double FontFace::capitalHeight()
{
    const unsigned index = glyphIndex(U'H');
    if (index == 0) {
        return 0.0;
    }
    // Starting at 0 means that an "H" that failed to load also gives 0. An "H" of 1466 font units
    // in an em of 2048 has its top at 10262; a seventh of that over 2048 is about 0.716.
    double top = 0.0;
    for (const auto& contour : glyph(index).contours) {
        for (const GlyphPoint& point : contour) {
            top = std::max(top, point.y);
        }
    }
    return top * kFontUnitsPerGlyphUnit / unitsPerEm();
}

} // namespace Cindral
