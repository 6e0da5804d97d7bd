// The common controls (tree, slider, spin, progress, tool tips, image lists).
#pragma once
#include "afxwin.h"
#include "kvmfc/cmnctrls.h"
