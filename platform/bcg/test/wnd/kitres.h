// Resource ids of the kit's window tests.
#pragma once
// Plain numbers known by name: IDR_KITFRAME loads the test frame, and the ID_TOOL_ values are the
// commands its buttons carry.
#define IDR_KITFRAME 128
#define IDD_KITDIALOG 100
#define IDC_LINK 1041
#define ID_TOOL_RED 40001
#define ID_TOOL_GREEN 40002
#define ID_TOOL_BLUE 40003
#define ID_PANE_STATE 40010
#define ID_CAPTION_BAR 32816
#define IDD_KITCHOICES 101
#define IDC_CHOICE_A 1050
#define IDC_CHOICE_B 1051
#define IDC_CHOICE_C 1052
#define IDC_CHOICE_BOX 1053
