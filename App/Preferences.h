// The groups of the host's parameter tree that hold our settings.
// Their names and keys are stored in users' profiles and must not change.
#pragma once

#include "Host/Parameters.h"

namespace Cindral::Preferences {

/// Job defaults, stored as text, and the display unit.
inline const Host::Parameters kWorkbench{"Mod/Orvane"};
inline const Host::Parameters kServers{"Mod/Orvane/KestServers"};
/// The machine's limits, in inches.
inline const Host::Parameters kMachine{"MachineProperties"};
inline const Host::Parameters kMaterialDatabase{"MaterialDatabase"};
inline const Host::Parameters kDeleteDialog{"DeleteDialog"};
inline const Host::Parameters kDxfImport{"DxfImport"};
inline const Host::Parameters kMotion{"MotionParameters"};
inline const Host::Parameters kDraft{"Mod/Draft"};

/// Whether panels and task boxes show inches rather than millimetres.
inline bool showsInches()
{
    return kWorkbench.getInt("UserUnits", 0) == 1;
}

} // namespace Cindral::Preferences
