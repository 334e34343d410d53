// The order of a group's members,
// which is the order in which the machine works through them.
#pragma once

#include "Host/Object.h"

namespace Host {

/// Puts an object that is in no group before the member at `index`, or else at the end.
void insertMember(const Object& group, const Object& object, std::size_t index);

} // namespace Host
