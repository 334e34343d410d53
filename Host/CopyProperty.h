// Copies a property between objects, or between view providers.
// Works for every kind of property, also for those that Value cannot hold, such as materials.
#pragma once

#include "Host/Object.h"

namespace Host {

/// Nothing when either lacks the property.
void copyProperty(const Properties& source, const Properties& target, const char* property);

} // namespace Host
