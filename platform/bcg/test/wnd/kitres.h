// Resource ids of the kit's window tests.
#pragma once
#define IDR_KITFRAME 128
#define IDD_KITDIALOG 100
#define IDC_LINK 1041
#define ID_TOOL_RED 40001
#define ID_TOOL_GREEN 40002
#define ID_TOOL_BLUE 40003
#define ID_PANE_STATE 40010
#define ID_CAPTION_BAR 32816
#define IDD_KEYASSIGN 101
#define IDC_KEY_NEW 1049
