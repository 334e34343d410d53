// Keeps the side panels out of reach while an editing tool is open.
// Shared by all task boxes.
#include "Gui/EditTools/ComboTabs.h"

#include "Host/MainWindow.h"

namespace CindralGui {

void enableTabs(bool all, bool job)
{
    using Host::ComboTab;
    Host::setTabEnabled(ComboTab::Model, all);
    Host::setTabEnabled(ComboTab::Properties, all);
    // Qt leaves a disabled tab for the next enabled one. With Job off first, that is never the Job tab.
    Host::setTabEnabled(ComboTab::Job, job);
    Host::setTabEnabled(ComboTab::Process, job);
}

} // namespace CindralGui
