// Extensions: control bars and scrolling views.
#pragma once
#include "afxwin.h"
#include "afxcmn.h"
#include "kvmfc/ctrlbar.h"
#include "kvmfc/toolbar.h"
