// The library's own resources: the codec settings dialog.
#pragma once
#define IDD_MCL_CODEC 100
#define IDC_MCL_BITRATE 1001
#define IDC_MCL_KEYFRAMES 1002
