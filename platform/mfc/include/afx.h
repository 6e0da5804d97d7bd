// The framework's core: strings, objects with run-time classes, exceptions, files,
// archives and times. Windowing classes come with afxwin.h.
#pragma once
#include "kvmfc/afxdefs.h"
#include "kvmfc/cstring.h"
#include "kvmfc/object.h"
#include "kvmfc/except.h"
#include "kvmfc/modstate.h"
