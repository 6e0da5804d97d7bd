// Resource ids of the document/view test program.
#pragma once
#define IDR_MAINFRAME 128
#define IDD_FORM 129
#define IDC_FORM_EDIT 1001
#define IDC_FORM_TREE 1002
#define ID_VIEWCMD 40001
#define ID_DOCCMD 40002
#define ID_APPCMD 40003
#define ID_FRAMECMD 40004
#define ID_BOTHCMD 40005
#define ID_NOCMD 40006
