// The standard dialogs (files) and property pages.
#pragma once
#include "afxwin.h"
#include "kvmfc/filedlg.h"
#include "kvmfc/proppage.h"
