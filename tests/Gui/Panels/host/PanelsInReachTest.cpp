// Every panel at the smallest screen that we support, with the Report view open as the host opens it after
// a warning, and closed: each button can be seen and clicked.
#include "tests/Gui/Panels/host/PanelsFixture.h"

#include <QtWidgets/QGroupBox>

namespace CindralGui {
namespace {

using namespace Testing;

class PanelsInReach : public PanelsTest {};

TEST_F(PanelsInReach, EveryButtonOfASheetJobAndOfATubeJob)
{
    for (const auto& [stock, name] :
         {std::pair(Stock{}, std::string("sheet")), std::pair(Stock{"Round", 2, 50}, std::string("tube"))}) {
        importAndAccept(stock.shape == "Sheet" ? dxfPlate() : dxfRectangle(0, 0, 100, 50 * M_PI), stock);
        open(ComboTab::Properties);
        photograph("reach-properties-" + name);
        open(ComboTab::Process);
        photograph("reach-process-" + name);
        open(ComboTab::Job);
        find<QGroupBox>("groupBoxStepRepeat")->setChecked(true);
        photograph("reach-job-" + name);
        document.close();
    }
}

} // namespace
} // namespace CindralGui
