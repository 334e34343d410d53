// The list of this computer's fonts.
// The only code that asks fontconfig.
#include "App/Text/InstalledFonts.h"

#include <QtCore/QCoreApplication>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>

namespace Cindral {
namespace {

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

/// Fonts that come with the host, below its program folder.
constexpr const char* kHostFontFolder = "/Lib/site-packages/matplotlib/mpl-data/fonts/ttf/";

// The file names here are labels for stored texts. The file that gets opened is the twin's,
// through FontFile::path.
struct StandIn {
    const char* family;
    const char* twin;                     ///< The free family with the same metrics.
    std::array<const char*, 4> fileNames; ///< Regular, bold, italic, bold italic.
};

// Arial must stay first: installedFonts() takes the front entry as the general substitute.
constexpr std::array<StandIn, 4> kStandIns{{
    {"Arial", "Liberation Sans", {"arial.ttf", "arialbd.ttf", "ariali.ttf", "arialbi.ttf"}},
    {"Arial Narrow", "Liberation Sans Narrow", {"arialn.ttf", "arialnb.ttf", "arialni.ttf", "arialnbi.ttf"}},
    {"Courier New", "Liberation Mono", {"cour.ttf", "courbd.ttf", "couri.ttf", "courbi.ttf"}},
    {"Times New Roman", "Liberation Serif", {"times.ttf", "timesbd.ttf", "timesi.ttf", "timesbi.ttf"}},
}};

const FcChar8* fcText(const char* text)
{
    return reinterpret_cast<const FcChar8*>(text);
}

// Reads the first value of the key, so a font with several family names goes by the first. The
// string belongs to the pattern and is copied, so it outlives it.
std::string textOf(const FcPattern* font, const char* key)
{
    FcChar8* value = nullptr;
    return FcPatternGetString(font, key, 0, &value) == FcResultMatch ? reinterpret_cast<const char*>(value)
                                                                     : "";
}

// The fallback also covers a value of another type, such as the weight range of a variable font.
int numberOf(const FcPattern* font, const char* key, int fallback)
{
    int value = 0;
    return FcPatternGetInteger(font, key, 0, &value) == FcResultMatch ? value : fallback;
}

// Pairs a font with its rank for the sort in listFonts(), which then drops the rank.
struct RankedFont {
    FontFile file;
    int oddness =
        0; ///< How far the cut is from the plain or the bold one: light, condensed and black rank last.
};

// Turns a fontconfig pattern into a list entry, or nothing if a text could not use the font.
std::optional<RankedFont> describe(const FcPattern* font)
{
    // Starts false, so a pattern that does not say whether it has outlines is left out.
    FcBool outline = FcFalse;
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    // A text names its font by file alone, which reaches only the first face of a collection.
    if (outline == FcFalse || numberOf(font, FC_INDEX, 0) != 0) {
        return std::nullopt;
    }
    const int weight = numberOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FontFile file;
    file.family = textOf(font, FC_FAMILY);
    file.path = textOf(font, FC_FILE);
    file.fileName = std::filesystem::path(file.path).filename().string();
    // Each weight is sorted into one of two classes: demibold and heavier count as bold, the rest
    // as regular. Likewise a slant other than roman, oblique included, counts as italic.
    file.bold = weight >= FC_WEIGHT_DEMIBOLD;
    file.italic = numberOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    if (file.family.empty() || file.path.empty()) {
        return std::nullopt;
    }
    // Measured from the centre of the font's own class. By fontconfig's scales a regular cut of
    // normal width gets 0, a light one |50 - 80| = 30, a demibold one |180 - 200| = 20.
    const int oddness = std::abs(weight - (file.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR)) +
                        std::abs(numberOf(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
    return RankedFont{file, oddness};
}

std::vector<FontFile> listFonts(FcConfig* config)
{
    std::vector<RankedFont> ranked;
    for (const FcSetName name : {FcSetSystem, FcSetApplication}) {
        // The set belongs to the configuration and is not freed here. It can be null, for instance
        // when no application fonts were added.
        const FcFontSet* set = FcConfigGetFonts(config, name);
        for (int i = 0; set != nullptr && i < set->nfont; ++i) {
            if (auto font = describe(set->fonts[i])) {
                ranked.push_back(std::move(*font));
            }
        }
    }
    // The order carries meaning: later searches take the first font that fits, so the plainest cut
    // must come first. The path breaks ties, which makes the choice independent of the order
    // fontconfig lists fonts in.
    std::sort(ranked.begin(), ranked.end(), [](const RankedFont& a, const RankedFont& b) {
        return std::tie(a.oddness, a.file.path) < std::tie(b.oddness, b.file.path);
    });
    std::vector<FontFile> files;
    files.reserve(ranked.size());
    for (RankedFont& font : ranked) {
        files.push_back(std::move(font.file));
    }
    return files;
}

// Asks fontconfig which family it would use for this one. The result is empty if there is no
// match.
std::string closestFamily(FcConfig* config, const char* family)
{
    const Pattern wanted(FcNameParse(fcText(family)), &FcPatternDestroy);
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    // FcFontMatch expects both substitutions to have been made: first the configuration's rules,
    // which supply aliases, then the defaults for what is still unset.
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config, wanted.get(), &result), &FcPatternDestroy);
    return match ? textOf(match.get(), FC_FAMILY) : "";
}

bool hasFamily(const std::vector<FontFile>& files, const std::string& family)
{
    return std::any_of(files.begin(), files.end(),
                       [&](const FontFile& file) { return file.family == family; });
}

void addStandIn(std::vector<FontFile>& files, const StandIn& standIn, const std::string& twin)
{
    if (hasFamily(files, standIn.family)) {
        return;
    }
    for (std::size_t style = 0; style < standIn.fileNames.size(); ++style) {
        // Follows the order of fileNames: 0 regular, 1 bold, 2 italic, 3 bold italic.
        const bool bold = style % 2 == 1;
        const bool italic = style >= 2;
        const auto found = std::find_if(files.begin(), files.end(), [&](const FontFile& file) {
            return file.family == twin && file.bold == bold && file.italic == italic;
        });
        // A style the twin lacks is left out; KestFontHelper::findStyle() then picks the nearest
        // one. The new entry copies the path before the list grows, and the next round searches
        // afresh because push_back may invalidate the iterator. Entries go to the end, so a real
        // file with the same name is found first.
        if (found != files.end()) {
            files.push_back(FontFile{standIn.family, standIn.fileNames.at(style), found->path, bold, italic});
        }
    }
}

} // namespace

std::vector<FontFile> installedFonts()
{
    // A configuration of our own: the default one belongs to the host's widgets.
    const Config config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    // Without a configuration the list is empty, and callers must cope with having no font at all.
    if (!config) {
        return {};
    }
    // applicationDirPath() needs an application object. The folder has to be added before
    // listFonts() runs, which reads it back as the application set.
    if (QCoreApplication::instance() != nullptr) {
        const std::string folder = QCoreApplication::applicationDirPath().toStdString() + kHostFontFolder;
        // With an error code, is_directory does not throw; a folder that cannot be examined is
        // skipped.
        std::error_code ignored;
        if (std::filesystem::is_directory(folder, ignored)) {
            FcConfigAppFontAddDir(config.get(), fcText(folder.c_str()));
        }
    }
    std::vector<FontFile> files = listFonts(config.get());
    for (const StandIn& standIn : kStandIns) {
        addStandIn(files, standIn, standIn.twin);
    }
    // Arial replaces every missing font, so it must exist even without its twin.
    const StandIn& arial = kStandIns.front();
    // Has an effect only if the loop above left Arial unlisted. An empty family from
    // closestFamily() matches nothing, since describe() rejects fonts without a family name.
    addStandIn(files, arial, closestFamily(config.get(), arial.family));
    return files;
}

} // namespace Cindral
