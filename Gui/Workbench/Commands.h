// The commands that we add to the host.
// Its menu and its tool bar show them in this order.
#pragma once

#include "Host/Commands.h"

#include <vector>

namespace CindralGui {

std::vector<Host::Command> cindralCommands();

/// Adds them to the host; once, at start-up.
void CreateCindralCommands();

} // namespace CindralGui
