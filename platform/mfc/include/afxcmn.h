// The common controls (tree, slider, spin, progress, tool tips, image lists, list view).
#pragma once
#include "afxwin.h"
#include "kvmfc/cmnctrls.h"
#include "kvmfc/listctrl.h"
