// What the user is editing in the Process panel, and what a click in the 3D view means then.
// The values of the click modes are the ids of the panel's buttons.
#pragma once

namespace CindralGui {

enum class enToolPathEditMode {
    None = 0,   ///< Another panel is current.
    Normal = 1, ///< The Process panel's main page.
    Offsets = 2,
    Tabs = 3,
    LeadIns = 4,
    Cut2D = 5,
};

enum class TabMode { None = -1, Insert = 0, Move = 1, Delete = 2 };
enum class LeadInMode { None = -1, Add = 0, Move = 1, Remove = 2 };
enum class Cut2DMode { None = -1, Select = 0, UnSelect = 1 };

constexpr bool showsOffsets(enToolPathEditMode mode)
{
    return mode == enToolPathEditMode::Normal || mode == enToolPathEditMode::Offsets ||
           mode == enToolPathEditMode::LeadIns;
}

/// Whether tabs and lead-ins can be changed, and the changes cancelled.
constexpr bool editsTabs(enToolPathEditMode mode)
{
    return mode == enToolPathEditMode::Tabs || mode == enToolPathEditMode::LeadIns;
}

constexpr bool showsTabs(enToolPathEditMode mode)
{
    return mode == enToolPathEditMode::Normal || editsTabs(mode);
}

} // namespace CindralGui
