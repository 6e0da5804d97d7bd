// The framework with its application classes. The windowing classes (CWnd, dialogs,
// controls, GDI objects, document/view) join here as they are written.
#pragma once
#include "afx.h"
#include "afxcoll.h"
#include "atltypes.h"
#include "kvmfc/cmdtarget.h"
#include "kvmfc/appcore.h"
