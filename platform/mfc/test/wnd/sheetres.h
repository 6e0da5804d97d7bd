// Resource ids of the property sheet, list and tracker tests.
#pragma once
#define IDD_SHEET_FIRST 210
#define IDD_SHEET_SECOND 211
#define IDC_FIRST_EDIT 1201
#define IDC_SECOND_CHECK 1202
