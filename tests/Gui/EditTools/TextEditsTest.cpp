// What typing and formatting do to the lists of a text.
// No host is needed.
#include "Gui/EditTools/Text/TextEdits.h"

#include "App/Text/TextOutlines.h"

#include <gmock/gmock.h>

namespace CindralGui {
namespace {

using Cindral::Text;
using testing::ElementsAre;

// A line feed at the very end closes its line and starts no further one, so "a\n\n" gives "a" and
// one empty line, while empty input gives no line at all. The width scales must keep pace with the
// lines, at 1.0 where neither the text nor the model has an entry.
TEST(TextEdits, DropsOnlyTheLastLineFeed)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}}, {"\n", {""}}, {"a\nb", {"a", "b"}}, {"a\nb\n", {"a", "b"}}, {"a\n\n", {"a", ""}}};
    for (const auto& [typed, lines] : cases) {
        Text text;
        setEditorText(text, typed, {});
        EXPECT_EQ(text.labelText, lines) << typed;
        EXPECT_EQ(text.widthScales, std::vector(lines.size(), 1.0)) << typed;
    }
}

TEST(TextEdits, NewLinesTakeAfterTheFirstAndDeletedOnesLeaveTheirEntries)
{
    Text text;
    text.addFragment({"a", "times.ttf", 7.0, 0.5});
    text.addFragment({"b", "cour.ttf", 9.0, 2.0});
    Text model;
    model.fontNames = {"arial.ttf"};
    model.alignmentPoints = {{1.0, 2.0}};
    model.refExtents = {{3.0, 4.0}};

    // The third line copies times.ttf and 0.5 from the text's own first entry, not arial.ttf from
    // the model. The model's alignment point fills a list that was empty, but its refExtents are
    // not taken over. Going back to one line then shortens labelText alone: the other lists keep
    // three entries.
    setEditorText(text, "a\nb\nc", model);
    setEditorText(text, "c", model);
    EXPECT_THAT(text.labelText, ElementsAre("c"));
    EXPECT_THAT(text.fontNames, ElementsAre("times.ttf", "cour.ttf", "times.ttf"));
    EXPECT_THAT(text.widthScales, ElementsAre(0.5, 2.0, 0.5));
    EXPECT_EQ(text.alignmentPoints, std::vector(3, model.alignmentPoints[0]));
    EXPECT_TRUE(text.refExtents.empty());
}

TEST(TextEdits, StylesKeepEachLinesFamilyAndCapitalHeight)
{
    Text text;
    text.addFragment({"H", "arialbi.ttf"});
    text.addFragment({"H", "courbd.ttf"});
    // An H has a flat top, so the upper edge of its box is the capital height itself.
    const auto expectCapitalsOfFive = [&] {
        for (const auto& line : textToContours(text).lines)
            EXPECT_NEAR(line.box.maxY, 5.0, 1e-4);
    };
    setCapitalHeight(text, 5.0);
    expectCapitalsOfFive();
    removeBold(text);
    EXPECT_THAT(text.fontNames, ElementsAre("ariali.ttf", "cour.ttf"));
    removeItalic(text);
    EXPECT_THAT(text.fontNames, ElementsAre("arial.ttf", "cour.ttf"));
    setFontFile(text, "DejaVuSans.ttf");
    expectCapitalsOfFive();
}

} // namespace
} // namespace CindralGui
