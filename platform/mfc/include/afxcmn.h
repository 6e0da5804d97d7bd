// The common controls (tree, slider, spin, progress, tool tips, image lists, list view and
// its header, date and time picker).
#pragma once
#include "afxwin.h"
#include "kvmfc/cmnctrls.h"
#include "kvmfc/listctrl.h"
#include "kvmfc/headerctrl.h"
#include "afxdtctl.h"
