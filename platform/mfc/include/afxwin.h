// The framework with its application and windowing classes.
#pragma once
#include "afx.h"
#include "afxcoll.h"
#include "atltypes.h"
#include "afxres.h"
// <windowsx.h>, which <dshow.h> includes, defines function-like macros under the names of
// members of the framework's classes: in code that includes both, the members win.
#undef CopyRgn
#undef SubclassWindow
#include "kvmfc/cmdtarget.h"
#include "kvmfc/appcore.h"
#include "kvmfc/gdi.h"
#include "kvmfc/wnd.h"
#include "kvmfc/menu.h"
#include "kvmfc/ctrls.h"
#include "kvmfc/maskededit.h"
#include "kvmfc/dialog.h"
#include "kvmfc/ddx.h"
#include "kvmfc/docview.h"
#include "kvmfc/frame.h"
#include "kvmfc/cmdline.h"
