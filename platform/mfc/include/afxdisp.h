// OLE start-up for applications (AfxOleInit, declared with the application classes).
#pragma once
#include "afxwin.h"
