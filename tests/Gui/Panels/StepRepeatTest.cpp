// The arithmetic of step and repeat.
// Expected values are worked out by hand for a part of 100 x 50.
#include "Gui/Panels/Job/StepRepeat.h"

#include "App/Project/JobSettings.h"

#include <gtest/gtest.h>

namespace CindralGui::StepRepeat {
namespace {

using Geometry::BoundBox3d;

// With the default gap of 10 this part gives pitches of 110 in X and 60 in Y, so n columns take
// 110 n - 10 and n rows take 60 n - 10. Most numbers below follow from these two.
const BoundBox3d kPart{0, 0, 0, 100, 50, 0};

// Keeps together what apply() works on. The entries are derived from the settings once, in the
// constructor, so a test that changes the settings afterwards has to call entriesOf() again, while
// one that types into the panel writes to the entries directly.
struct Layout {
    Cindral::JobSettings settings;
    Entries entries;
    BoundBox3d part;

    explicit Layout(double border, bool tube = false, const BoundBox3d& box = kPart) : part(box)
    {
        settings.tube = tube;
        settings.stepRepeatBorderX = settings.stepRepeatBorderY = border;
        entries = entriesOf(settings, part, 1.0);
    }

    // The offset counts from the part as it was drawn, not from the last place asked for, so
    // apply() may call this repeatedly without the moves adding up.
    BoundBox3d placed(double x, double y) const
    {
        return {part.minX + x, part.minY + y, 0, part.maxX + x, part.maxY + y, 0};
    }

    // Drops what apply() returns, which tells whether fewer copies were laid out than asked for.
    // Tests that need it call apply() themselves.
    void run()
    {
        apply(entries, settings, part, {}, [this](double x, double y) { return placed(x, y); });
    }

    std::pair<int, int> counts() const { return {settings.stepRepeatCountX, settings.stepRepeatCountY}; }
};

TEST(StepRepeat, AutoFillCountsWhatFitsTheStock)
{
    struct Case {
        const char* name;
        bool tube, center;
        double sheetX, sheetY, border;
        // The borders are those the layout ends up with, which centring widens. The last value is
        // the stock's length in X as stored: the tube's length for a tube, the sheet's width
        // otherwise.
        int countX, countY;
        double borderX, borderY, storedX;
    };
    // On the whole bed 11 columns take 1200 of 1270 and a twelfth would need 1310; 10 rows take
    // 590 of 635. Centring shares out what is left: (1270 - 1200) / 2 = 35 and (635 - 590) / 2 =
    // 22.5. A border of 6 on a sheet of 330 needs 320 + 12 = 332 for three columns, so two remain.
    // Stock too small for one part still gets one copy and grows to hold it with both borders: 100
    // + 2 x 20 = 140.
    for (const Case& c : std::initializer_list<Case>{
             {"the whole bed", false, false, 1270, 635, 0, 11, 10, 0, 0, 1270},
             {"an exact fit", false, false, 330, 120, 5, 3, 2, 5, 5, 330},
             {"the border costs a column", false, false, 330, 120, 6, 2, 1, 6, 6, 330},
             {"centred", false, true, 1270, 635, 5, 11, 10, 35, 22.5, 1270},
             // Six columns take 650 and both borders 6.35 more: the sixth would end 0.5 into the border.
             {"no column enters the border", false, false, 655.85, 300, 3.175, 5, 5, 3.175, 3.175, 655.85},
             {"centring keeps the count", false, true, 655.85, 300, 3.175, 5, 5, 57.925, 5, 655.85},
             {"larger than the bed", false, false, 5000, 5000, 0, 11, 10, 0, 0, 1270},
             {"smaller than the part", false, false, 20, 20, 20, 1, 1, 20, 20, 140},
             {"centred and too small", false, true, 20, 20, 5, 1, 1, 5, 5, 110},
             {"a tube", true, false, 540, 0, 0, 5, 1, 0, 0, 540},
             {"a centred tube", true, true, 600, 0, 5, 5, 1, 30, 0, 600},
             {"the border costs a tube's last copy", true, false, 540, 0, 5, 4, 1, 5, 0, 540},
             {"a tube keeps its border at the far end too", true, false, 545, 0, 5, 4, 1, 5, 0, 545},
             {"a tube just long enough for both borders", true, false, 550, 0, 5, 5, 1, 5, 0, 550},
             {"a tube shorter than the part", true, true, 20, 0, 5, 1, 1, 5, 0, 110},
             {"a little short of three columns", false, false, 319, 120, 0, 2, 2, 0, 0, 319},
             {"smaller than the part, and no border", false, false, 20, 20, 0, 1, 1, 0, 0, 100},
             {"longer than the machine", true, false, 9000, 0, 0, 12, 1, 0, 0, 1320.8}}) {
        SCOPED_TRACE(c.name);
        Layout layout(c.border, c.tube);
        layout.entries.autoFill = true;
        layout.entries.center = c.center;
        layout.entries.x.sheet = c.sheetX;
        layout.entries.y.sheet = c.sheetY;
        layout.run();
        EXPECT_EQ(layout.counts(), std::pair(c.countX, c.countY));
        EXPECT_DOUBLE_EQ(layout.settings.minBorderX, c.borderX);
        EXPECT_DOUBLE_EQ(layout.settings.minBorderY, c.borderY);
        // The typed border has to survive centring: in the centred case on the bed the layout uses
        // 35, yet 5 stays stored as what was typed.
        EXPECT_EQ(layout.settings.stepRepeatBorderX, c.border);
        EXPECT_NEAR(c.tube ? layout.settings.tubeLength : layout.settings.sheetSizeX, c.storedX, 1e-3);
        // Filling starts from a given stock size, so the sheet must no longer follow the job.
        EXPECT_FALSE(layout.settings.autoSize);
    }
}

// The bed of 1270 x 635 holds 11 copies at a pitch of 110 from a border of 5: the eleventh ends at 1205, a
// twelfth would end at 1315. Fewer copies than were typed are told, as on a typed sheet.
TEST(StepRepeat, TypedCountsSizeTheSheetWithinTheBed)
{
    Layout layout(5);
    // Unlike Layout::run(), this passes on whether copies had to be left out.
    const auto run = [&layout] {
        return apply(layout.entries, layout.settings, layout.part, {},
                     [&](double x, double y) { return layout.placed(x, y); });
    };
    layout.entries.x.count = 3;
    layout.entries.y.count = 2;
    EXPECT_FALSE(run());
    // Three columns need 5 + 300 + 20 + 5 = 330, and two rows 5 + 100 + 10 + 5 = 120.
    EXPECT_DOUBLE_EQ(layout.settings.sheetSizeX, 330);
    EXPECT_DOUBLE_EQ(layout.settings.sheetSizeY, 120);
    EXPECT_TRUE(layout.settings.stepRepeat && layout.settings.autoSize);

    // 99 columns are cut to the 11 that the bed holds, and a count of 0 is raised to 1. The true
    // result comes from the columns.
    layout.entries.x.count = 99;
    layout.entries.y.count = 0;
    EXPECT_TRUE(run());
    EXPECT_EQ(layout.counts(), std::pair(11, 1));

    // Here the 11 columns fit, so the rows alone cause the true result.
    layout.entries.x.count = 11;
    layout.entries.y.count = 11; // 60 apart from 5, the tenth row ends at 585, an eleventh would at 645
    EXPECT_TRUE(run());
    EXPECT_EQ(layout.counts(), std::pair(11, 10));

    // From 71 the eleventh copy ends at 71 + 1200 = 1271, just past the bed's 1270, while the
    // tenth ends at 1161. A single row keeps Y out of the result.
    layout.entries.x.border = 71; // The eleventh copy would end at 1271.
    layout.entries.y.count = 1;
    EXPECT_TRUE(run());
    EXPECT_EQ(layout.counts(), std::pair(10, 1));
}

// A typed 300 x 200 sheet with a border of 5 leaves 290 x 190 free: at pitches of 110 and 60, 2 x 3 copies.
TEST(StepRepeat, TypedCountsStayOnATypedSheet)
{
    struct Case {
        const char* name;
        double sheetX, sheetY;
        int askedX, askedY, countX, countY;
        bool fewer;
    };
    // A third column would need 5 + 320 + 5 = 330 of 300. Three rows need 5 + 170 + 5 = 180 of
    // 200, a fourth 240. Raising a count of 0 to 1 is not reported as fewer, and neither is the
    // one copy on a sheet smaller than the part, since one was asked for.
    for (const Case& c :
         std::initializer_list<Case>{{"all fit", 300, 200, 2, 1, 2, 1, false},
                                     {"the third column would not", 300, 200, 3, 3, 2, 3, true},
                                     {"the fourth row would not", 300, 200, 1, 4, 1, 3, true},
                                     {"nothing asked of", 300, 200, 0, 0, 1, 1, false},
                                     {"smaller than one part", 50, 20, 1, 1, 1, 1, false}}) {
        SCOPED_TRACE(c.name);
        Layout layout(5);
        layout.settings.autoSize = false;
        layout.settings.sheetSizeX = c.sheetX;
        layout.settings.sheetSizeY = c.sheetY;
        // The constructor derived the entries before the sheet was typed, so they have to be
        // derived again.
        layout.entries = entriesOf(layout.settings, layout.part, 1.0);
        layout.entries.x.count = c.askedX;
        layout.entries.y.count = c.askedY;
        EXPECT_EQ(apply(layout.entries, layout.settings, layout.part, {},
                        [&](double x, double y) { return layout.placed(x, y); }),
                  c.fewer);
        EXPECT_EQ(layout.counts(), std::pair(c.countX, c.countY));
        EXPECT_EQ(layout.settings.sheetSizeX, c.sheetX);
        EXPECT_EQ(layout.settings.sheetSizeY, c.sheetY);
        EXPECT_FALSE(layout.settings.autoSize);
    }

    // Filling fixes the stock; counting again afterwards leaves it fixed.
    Layout layout(5);
    layout.entries.autoFill = true;
    layout.entries.x.sheet = 300;
    layout.entries.y.sheet = 200;
    layout.run();
    EXPECT_EQ(layout.counts(), std::pair(2, 3));
    layout.entries.autoFill = false;
    // Without auto fill these sheet entries must be ignored; if they were taken over, the stock of
    // 300 would shrink to 1. The three rows are not typed again but carry over from the fill.
    layout.entries.x.sheet = layout.entries.y.sheet = 1; // as the panel works out a first value
    layout.entries.x.count = 1;
    layout.run();
    EXPECT_EQ(layout.counts(), std::pair(1, 3));
    EXPECT_EQ(layout.settings.sheetSizeX, 300);
    EXPECT_FALSE(layout.settings.autoSize);
}

// With a kerf of 0.2, each outline is cut 0.1 outside itself. Three copies at a pitch of 110 from a border of
// 5 end at 325, their cut at 325.1.
TEST(StepRepeat, TellsHowFarTheCutReachesBeyondTheSheet)
{
    struct Case {
        const char* name;
        double border;
        int countX;
        double sheetX;
        bool compensated, tube;
        double beyond;
    };
    // Without a border the cut starts at -0.1, which is 0.1 off the sheet. On the tube three
    // copies end at 320, exactly its length, and the cut at 320.1, yet nothing is reported.
    for (const Case& c :
         std::initializer_list<Case>{{"inside the border", 5, 3, 330, true, false, 0},
                                     {"no border", 0, 1, 330, true, false, 0.1},
                                     {"the last copy at the far edge", 5, 3, 325, true, false, 0.1},
                                     {"without kerf compensation", 0, 1, 330, false, false, 0},
                                     {"a tube's ends are cut off anyway", 0, 3, 320, true, true, 0}}) {
        SCOPED_TRACE(c.name);
        Cindral::JobSettings settings;
        settings.stepRepeat = true;
        settings.tube = c.tube;
        settings.kerfOffset = 0.2;
        settings.kerfCompensation = c.compensated;
        settings.minBorderX = settings.minBorderY = c.border;
        settings.stepRepeatGapX = settings.stepRepeatGapY = 10;
        settings.stepRepeatCountX = c.countX;
        // Sheet and tube get the same length, so one column of the table serves both.
        settings.sheetSizeX = settings.tubeLength = c.sheetX;
        settings.sheetSizeY = 200;
        // This is the first copy, already moved to its border. The other copies follow from the
        // counts and gaps in the settings.
        const BoundBox3d placed{c.border, c.border, 0, 100 + c.border, 50 + c.border, 0};
        EXPECT_NEAR(cutBeyondStock(settings, placed), c.beyond, 1e-9);
    }
}

TEST(StepRepeat, SwitchingBetweenGapAndOffsetKeepsTheGap)
{
    for (const bool tube : {false, true}) {
        Layout layout(5, tube);
        // With byGap off the offset is the entry that counts: 125 for a part of 100 makes a gap of
        // 25.
        layout.entries.byGap = false;
        layout.entries.x.offset = 125;
        layout.run();
        // Going back and forth repeatedly would show a gap that drifts or an offset that is worked
        // out from the wrong extent. The part is passed at its border, so its size must be used
        // and not its far edge: 125 - 105 would give 20.
        for (const bool byGap : {true, false, true}) {
            layout.entries.byGap = byGap;
            matchGapAndOffset(layout.entries, layout.settings, layout.placed(5, tube ? 0 : 5));
            EXPECT_DOUBLE_EQ(layout.settings.stepRepeatGapX, 25);
            EXPECT_DOUBLE_EQ(layout.entries.x.offset, 125);
        }
    }
}

TEST(StepRepeat, CopiesThatDoNotAdvanceAndJobsWithoutExtentGiveOne)
{
    // A gap of -100 makes the pitch 0 and one of -500 makes it -400, so the number that fits
    // cannot be found by dividing by the pitch. The last two parts are an empty box and a single
    // point.
    for (const auto& [part, gap] :
         {std::pair(kPart, -100.0), std::pair(kPart, -500.0), std::pair(BoundBox3d(), 10.0),
          std::pair(BoundBox3d{0, 0, 0, 0, 0, 0}, 10.0)}) {
        // Mode 0 takes the typed counts, 1 fills the stock and 2 fills and centres it. The loop
        // below sets gap, count and sheet alike, so each mode finds the entries it reads.
        for (const int mode : {0, 1, 2}) {
            Layout layout(5, false, part);
            layout.entries.autoFill = mode > 0;
            layout.entries.center = mode > 1;
            for (Column* column : {&layout.entries.x, &layout.entries.y}) {
                column->gap = gap;
                column->count = 4;
                column->sheet = 600;
            }
            layout.run();
            EXPECT_EQ(layout.counts(), std::pair(1, 1)) << "gap " << gap << ", mode " << mode;
            // Even an empty box must leave a sheet of real size, no larger than the 600 typed.
            EXPECT_GT(layout.settings.sheetSizeX, 0);
            EXPECT_LE(layout.settings.sheetSizeX, 600);
        }
    }
}

} // namespace
} // namespace CindralGui::StepRepeat
