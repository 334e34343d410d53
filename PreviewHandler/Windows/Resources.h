// The ids of the preview dialog and of its controls.
// Macros, because the resource compiler reads this file too.
#pragma once

#define IDD_PREVIEW 101
#define IDC_PICTURE 1002
#define IDC_SUMMARY 1004
