// What the controls of the text tool do to a text.
// None of these arranges the lines: that is alignText's step.
#include "Gui/EditTools/Text/TextEdits.h"

#include "App/Text/KestFontHelper.h"
#include "Support/Strings.h"

#include <algorithm>
#include <optional>

namespace CindralGui {
namespace {

using Cindral::KestFontHelper;
using Cindral::sizeFactorOf;
using Cindral::Text;

// Edits a Text in memory; reading it from the document and writing it back is the caller's part. A
// text keeps parallel lists with one entry per line. Setting the editor's words replaces the lines
// and then extends the other lists to match. Sizes are stored as font sizes, so the size functions
// convert to and from the height of capitals by the font's size factor. Every change of font goes
// through one helper that replaces names and sizes together.
template <typename T>
void grow(std::vector<T>& list, std::size_t count, const std::vector<T>& model, std::optional<T> filler = {})
{
    // The list's own first entry comes before the model's, and that before the passed filler. With
    // none of the three the list stays empty.
    if (!list.empty())
        filler = list.front();
    else if (!model.empty())
        filler = model.front();
    if (filler && list.size() < count)
        list.resize(count, *filler);
}

/// Gives the first `count` entries the font that `choose` names for their present one.
template <typename Choose>
void updateFontNames(Text& text, std::size_t count, const Choose& choose)
{
    std::vector<std::string> fonts;
    std::vector<double> sizes;
    for (std::size_t i = 0; i < count; ++i) {
        const Cindral::TextFragment line = text.getFragment(i);
        fonts.push_back(choose(line.fontName));
        // One empty name abandons the whole edit. Nothing has been assigned to the text yet, so it
        // stays as it was.
        if (fonts.back().empty())
            return;
        // A stored size of 10 at factor 2 is a height of 5; in a font of factor 1.5 it becomes
        // 7.5.
        sizes.push_back(capitalHeight(line) * sizeFactorOf(fonts.back()));
    }
    if (count > 0) {
        text.fontNames = fonts;
        text.fontSizes = sizes;
    }
}

void keepStyles(Text& text, bool bold, bool italic)
{
    const KestFontHelper& fonts = KestFontHelper::instance();
    // Font names can outnumber the lines. Counting the longer keeps the surplus ones when the list
    // is replaced.
    updateFontNames(
        text, std::max(text.fontNames.size(), text.getFragmentsCount()), [&](const std::string& font) {
            const Cindral::BaseFont base = fonts.getCindralBaseFontName(font);
            // True keeps a style only where the font already has it, so removing bold never turns
            // an upright line italic.
            return fonts.getCindralFontFileName(base.name, bold && base.bold, italic && base.italic);
        });
}

} // namespace

std::string editorText(const Text& text)
{
    std::string joined;
    for (const std::string& line : text.labelText)
        joined += line + '\n';
    return joined;
}

void setEditorText(Text& text, std::string_view editorText, const Text& model)
{
    std::vector<std::string_view> lines = Support::split(editorText, '\n');
    // editorText ends the last line with a line feed too. Without this step "a\nb\n" would come
    // back as three lines, the last one empty.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    text.labelText.assign(lines.begin(), lines.end());

    const std::size_t count = lines.size();
    const Cindral::TextFragment plain;
    grow(text.alignmentPoints, count, model.alignmentPoints);
    grow(text.positions, count, model.positions, {plain.position});
    grow(text.refExtents, count, {});
    grow(text.fontNames, count, model.fontNames, {plain.fontName});
    grow(text.fontSizes, count, model.fontSizes, {plain.size});
    grow(text.widthScales, count, model.widthScales, {plain.widthScale});
    grow(text.lineSpacings, count, model.lineSpacings, {plain.lineSpacing});
    grow(text.colors, count, model.colors, {plain.color});
}

double capitalHeight(const Cindral::TextFragment& line)
{
    return line.size / sizeFactorOf(line.fontName);
}

void setCapitalHeight(Text& text, double height)
{
    std::vector<double> sizes;
    for (std::size_t i = 0; i < text.getFragmentsCount(); ++i)
        sizes.push_back(height * sizeFactorOf(text.getFragment(i).fontName));
    if (!sizes.empty())
        text.fontSizes = sizes;
}

void setFontFile(Text& text, const std::string& fontFile)
{
    updateFontNames(text, text.getFragmentsCount(), [&](const std::string&) { return fontFile; });
}

void removeBold(Text& text)
{
    keepStyles(text, false, true);
}

void removeItalic(Text& text)
{
    keepStyles(text, true, false);
}

} // namespace CindralGui
