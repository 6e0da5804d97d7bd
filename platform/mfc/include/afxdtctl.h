// The date and time picker (CDateTimeCtrl) with the OLE date it also speaks.
#pragma once
#include "afxwin.h"
#include "afxdisp.h"
#include "kvmfc/datetimectrl.h"
