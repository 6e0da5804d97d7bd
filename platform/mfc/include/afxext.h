// Extensions: control bars, scrolling views and the rectangle tracker.
#pragma once
#include "afxwin.h"
#include "afxcmn.h"
#include "kvmfc/ctrlbar.h"
#include "kvmfc/toolbar.h"
#include "kvmfc/tracker.h"
