// OLE start-up for applications (AfxOleInit, declared with the application classes) and
// the OLE date (COleDateTime).
#pragma once
#include "afxwin.h"
#include "kvmfc/oledatetime.h"
