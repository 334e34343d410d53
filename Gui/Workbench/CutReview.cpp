// The look at a job's cuts just before it is written.
// The parts may have been moved, copied or stepped and repeated since Accept, and the kerf changed.
#include "Gui/Workbench/CutReview.h"

#include "Gui/DocData/JobObjects.h"
#include "Gui/JobWriter/Job.h"
#include "Gui/JobWriter/JobTexts.h"
#include "Gui/MaterialDatabase/CutFaultsTold.h"
#include "Gui/MaterialDatabase/StockFit.h"
#include "Gui/MaterialDatabase/StockLayout.h"

#include <stdexcept>

namespace CindralGui {

void reviewCuts(const Host::Document& document, const Job& job, JobMessages& messages)
{
    if (const std::optional<QString> misfit = Materials::checkStockFit(
            job.settings, Materials::jobBox(document), isShiftedByMinBorder(document)))
        throw std::runtime_error(misfit->toStdString());
    const Materials::CutFaults faults = Materials::findCutFaults(job);
    const std::vector<std::string> texts = cutFaultTexts(document, faults, Materials::Telling::Make);
    if (texts.empty())
        return;
    Materials::pointAtCutFaults(document, faults);
    for (const std::string& text : texts)
        messages.warn(text);
}

} // namespace CindralGui
