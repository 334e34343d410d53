// Whether a job with its step-and-repeat copies lies on the sheet or tube that the operator gave.
// The far corner of a grid of n copies, each w wide from the border b on with gaps g, is b + n w + (n - 1) g.
#include "Gui/MaterialDatabase/StockFit.h"
#include "App/Project/JobSettings.h"

#include <gmock/gmock.h>

namespace CindralGui::Materials {
namespace {

using testing::HasSubstr;

Geometry::BoundBox3d box(double x0, double y0, double x1, double y1)
{
    return Geometry::BoundBox3d::spanning({x0, y0, 0}, {x1, y1, 0});
}

Cindral::JobSettings sheet(double x, double y)
{
    Cindral::JobSettings settings;
    settings.autoSize = false;
    settings.sheetSizeX = x;
    settings.sheetSizeY = y;
    return settings;
}

Cindral::JobSettings repeated(Cindral::JobSettings settings, int columns, int rows, double gap, double border)
{
    settings.stepRepeat = true;
    settings.stepRepeatCountX = columns;
    settings.stepRepeatCountY = rows;
    settings.stepRepeatGapX = settings.stepRepeatGapY = gap;
    settings.minBorderX = settings.minBorderY = border;
    return settings;
}

std::string misfit(const Cindral::JobSettings& settings, const Geometry::BoundBox3d& job,
                   bool shifted = false)
{
    return checkStockFit(settings, job, shifted).value_or("").toStdString();
}

TEST(StockFitTest, AJobOnASheetFitsItOrIsToldWhereItReaches)
{
    EXPECT_THAT(
        misfit(sheet(300, 200), box(0, 0, 1000, 500)),
        HasSubstr("reaches to 1000.00 x 500.00 mm,\nand does not fit on the sheet of 300.00 x 200.00"));
    EXPECT_EQ(misfit(sheet(300, 200), box(0, 0, 300.02, 200)), "") << "within 0.001 in";
    EXPECT_NE(misfit(sheet(300, 200), box(0, 0, 300, 200.03)), "");
    Cindral::JobSettings following = sheet(300, 200);
    following.autoSize = true;
    EXPECT_EQ(misfit(following, box(0, 0, 1000, 500)), "") << "the sheet follows the job";
    EXPECT_EQ(misfit(sheet(0, 0), box(0, 0, 1000, 500)), "") << "no sheet given";

    // 3 x 2 copies of 100 x 50 with gaps of 10 from a border of 5 reach to 5 + 300 + 20 = 325 and 5 + 100
    // + 10.
    const Cindral::JobSettings grid = repeated(sheet(330, 120), 3, 2, 10, 5);
    EXPECT_EQ(misfit(grid, box(0, 0, 100, 50)), "");
    EXPECT_EQ(misfit(grid, box(5, 5, 105, 55), true), "") << "already at the border";
    EXPECT_THAT(misfit(repeated(sheet(320, 120), 3, 2, 10, 5), box(0, 0, 100, 50)),
                HasSubstr("with its step and repeat copies reaches to 325.00 x 115.00 mm"));
}

TEST(StockFitTest, AJobOnATubeStartsOnItAndEndsBeforeItsEnd)
{
    Cindral::JobSettings tube;
    tube.tube = true;
    tube.tubeLength = 500;
    EXPECT_EQ(misfit(tube, box(0, 0, 500, 100)), "");
    EXPECT_THAT(misfit(tube, box(-20, 0, 480, 100)),
                HasSubstr("starts 20.00 mm before the start of the tube"));
    // 4 copies of 120 with gaps of 10 reach to 4 x 120 + 30 = 510; a tube has no border across it.
    EXPECT_THAT(misfit(repeated(tube, 4, 3, 10, 0), box(0, 0, 120, 100)),
                HasSubstr("reaches to 510.00 mm along the tube, which is 500.00 mm long"));
    EXPECT_EQ(misfit(repeated(tube, 4, 3, 6, 0), box(0, 0, 120, 100)), "") << "the rows are the tube's own";
}

} // namespace
} // namespace CindralGui::Materials
