// The fonts of this computer, as texts name them.
// Turns the font name of a drawing, a project or the text tool into a font file, and back.
#include "App/Text/KestFontHelper.h"

#include "App/Text/FontFace.h"
#include "App/Text/InstalledFonts.h"
#include "Support/Strings.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace Cindral {
namespace {

using Support::equalsNoCase;

// The family resolve() falls back on; installedFonts() takes care to list it.
constexpr const char* kSubstituteFamily = "Arial";

/// For a font whose capitals cannot be measured; close to that of most text fonts.
constexpr double kUsualSizeFactor = 1.35;

// Ignores case, which brings spellings such as "ARIAL" and "Arial" together for the removal of
// duplicates.
bool alphabetical(const std::string& a, const std::string& b)
{
    return Support::toLower(a) < Support::toLower(b);
}

// Changes the name only when it returns true.
bool removeSuffix(std::string& name, std::string_view suffix)
{
    if (!Support::endsWithNoCase(name, suffix)) {
        return false;
    }
    name.resize(name.size() - suffix.size());
    return true;
}

// Takes both kinds of separator, whatever the platform. Without one, find_last_of gives npos, and
// npos + 1 wraps to 0, so the whole name is kept.
std::string withoutFolder(const std::string& font)
{
    return font.substr(font.find_last_of("/\\") + 1);
}

// Cuts at the last dot; a name without a dot stays whole. The result points into the argument and
// must not outlive it.
std::string_view withoutEnding(std::string_view fileName)
{
    return fileName.substr(0, fileName.rfind('.'));
}

// A relative name does not count, even if such a file is in the current folder. The error code
// keeps an unreadable path from throwing.
bool isFilePath(const std::string& font)
{
    std::error_code ignored;
    const std::filesystem::path path(font);
    return path.is_absolute() && std::filesystem::is_regular_file(path, ignored);
}

} // namespace

const KestFontHelper& KestFontHelper::instance()
{
    static const KestFontHelper helper(installedFonts());
    return helper;
}

// m_files keeps the order it came in, because findFile() and findStyle() prefer earlier entries.
// The families are sorted before std::unique, which removes neighbours only.
KestFontHelper::KestFontHelper(std::vector<FontFile> files) : m_files(std::move(files))
{
    for (const FontFile& file : m_files) {
        m_families.push_back(file.family);
    }
    std::sort(m_families.begin(), m_families.end(), alphabetical);
    m_families.erase(std::unique(m_families.begin(), m_families.end(), equalsNoCase), m_families.end());
}

int KestFontHelper::getCindralFontCount() const
{
    return static_cast<int>(m_families.size());
}

// Throws std::out_of_range for an index outside the count; a negative one becomes a huge number in
// the cast and throws as well.
const std::string& KestFontHelper::getCindralFontName(int index) const
{
    return m_families.at(static_cast<std::size_t>(index));
}

// The two flags override a style in the name: "Arial Bold" with both false gives the regular file.
// For a file opened by path that is not in the list, no family matches, and its full path comes
// back.
std::string KestFontHelper::getCindralFontFileName(const std::string& font, bool bold, bool italic) const
{
    const FontFile named = resolve(font).file;
    const FontFile* styled = findStyle(named.family, bold, italic);
    return styled != nullptr ? styled->fileName : named.fileName;
}

std::string KestFontHelper::getOrvaneFontFileName(const std::string& font) const
{
    return resolve(font).file.fileName;
}

// The path is empty when neither the font nor Arial is listed.
std::string KestFontHelper::validateFontFileName(const std::string& font) const
{
    return resolve(font).file.path;
}

std::string KestFontHelper::getKestcamFontName(const std::string& requested, bool* replaced) const
{
    // The folder is cut off first, because resolve() would otherwise take an absolute path that
    // happens to exist here as it stands.
    const Match match = resolve(withoutFolder(requested));
    if (replaced != nullptr) {
        *replaced = match.replaced;
    }
    const FontFile& file = match.file;
    // " Bold" goes before " Italic" because resolve() strips them from the end in the reverse
    // order.
    const std::string name = file.family + (file.bold ? " Bold" : "") + (file.italic ? " Italic" : "");
    // A light or condensed cut shares its family's name; only its file name leads back to it.
    return resolve(name).file.path == file.path ? name : file.fileName;
}

BaseFont KestFontHelper::getCindralBaseFontName(const std::string& font) const
{
    const FontFile file = resolve(font).file;
    BaseFont base{file.family, kUsualSizeFactor, file.bold, file.italic, false, false};
    // A style counts as available if any file of the family has it, not just the one resolved.
    for (const FontFile& other : m_files) {
        if (equalsNoCase(other.family, file.family)) {
            base.boldAvailable = base.boldAvailable || other.bold;
            base.italicAvailable = base.italicAvailable || other.italic;
        }
    }
    // Capitals 0.716 em high give a factor of about 1.397. If the file does not open or has no
    // measurable "H", the usual factor stays.
    if (FontFace* face = FontFace::open(file.path); face != nullptr && face->capitalHeight() > 0.0) {
        base.sizeFactor = 1.0 / face->capitalHeight();
    }
    return base;
}

// A missing style is not a missing font: "Arial Bold" counts as present when the family has a
// regular cut alone.
bool KestFontHelper::hasFont(const std::string& font) const
{
    return !resolve(font).replaced;
}

// Tries, in this order, an existing file path, the whole name as a family, the name without its
// style words as a family, then as a file name, and last the substitute.
KestFontHelper::Match KestFontHelper::resolve(const std::string& font) const
{
    if (isFilePath(font)) {
        const auto listed = std::find_if(m_files.begin(), m_files.end(),
                                         [&](const FontFile& file) { return file.path == font; });
        // An unlisted file uses its path as family and file name too, so whichever of them is
        // stored leads back to the file.
        return {listed != m_files.end() ? *listed : FontFile{font, font, font, false, false}, false};
    }
    std::string name = withoutFolder(font);
    // Some families have "Bold" or "Italic" in their own name, so the whole name gets the first try.
    if (const FontFile* whole = findStyle(name, false, false)) {
        return {*whole, false};
    }
    // Italic comes off first, since "Arial Bold Italic" ends in it; " Bold" is at the end only
    // after that.
    const bool italic = removeSuffix(name, " Italic");
    const bool bold = removeSuffix(name, " Bold");
    const FontFile* found = findStyle(name, bold, italic);
    if (found == nullptr) {
        found = findFile(name);
        // A file name brings its own style, and style words add to it: "ariali.ttf Bold" asks the
        // family for bold italic. The search cannot come back empty, as the file found is itself
        // in that family.
        if (found != nullptr && (bold || italic)) {
            found = findStyle(found->family, bold || found->bold, italic || found->italic);
        }
    }
    if (found != nullptr) {
        return {*found, false};
    }
    // The style words stripped above still count here, so a missing "Foo Bold" becomes Arial in
    // bold.
    const FontFile* substitute = findStyle(kSubstituteFamily, bold, italic);
    return {substitute != nullptr ? *substitute : FontFile{kSubstituteFamily, "", "", false, false}, true};
}

// The pointer goes into m_files, which does not change after construction.
const FontFile* KestFontHelper::findFile(const std::string& name) const
{
    const auto found = std::find_if(m_files.begin(), m_files.end(), [&](const FontFile& file) {
        return equalsNoCase(file.fileName, name) || equalsNoCase(withoutEnding(file.fileName), name);
    });
    return found != m_files.end() ? &*found : nullptr;
}

const FontFile* KestFontHelper::findStyle(const std::string& family, bool bold, bool italic) const
{
    // A wrong weight counts more than a wrong slant. Asked for bold italic, a family with regular
    // (3), italic (2) and bold (1) gives bold. On a tie the earlier entry stays, which is the
    // plainer cut in a list from installedFonts().
    const auto distance = [&](const FontFile& file) {
        return (file.bold != bold ? 2 : 0) + (file.italic != italic ? 1 : 0);
    };
    const FontFile* nearest = nullptr;
    for (const FontFile& file : m_files) {
        if (equalsNoCase(file.family, family) &&
            (nearest == nullptr || distance(file) < distance(*nearest))) {
            nearest = &file;
        }
    }
    return nearest;
}

double sizeFactorOf(const std::string& font)
{
    return KestFontHelper::instance().getCindralBaseFontName(font).sizeFactor;
}

} // namespace Cindral
