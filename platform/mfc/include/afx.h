// The framework's core: strings, objects with run-time classes, exceptions, times, files and
// archives. Collections come with afxcoll.h, windowing classes with afxwin.h.
#pragma once
#include "kvmfc/afxdefs.h"
#include "kvmfc/cstring.h"
#include "kvmfc/object.h"
#include "kvmfc/except.h"
#include "kvmfc/modstate.h"
#include "kvmfc/time.h"
#include "kvmfc/file.h"
#include "kvmfc/stdiofile.h"
#include "kvmfc/memfile.h"
#include "kvmfc/filefind.h"
#include "kvmfc/archive.h"
