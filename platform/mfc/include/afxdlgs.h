// The standard dialogs (files, fonts, colours), property pages and property sheets.
#pragma once
#include "afxwin.h"
#include "kvmfc/filedlg.h"
#include "kvmfc/proppage.h"
#include "kvmfc/fontdlg.h"
#include "kvmfc/colordlg.h"
#include "kvmfc/propsheet.h"
