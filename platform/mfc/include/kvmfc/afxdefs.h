// Basic definitions shared by every class of the framework layer: the Windows headers in
// their ANSI (MBCS) form, calling conventions, and the diagnostic macros.
#pragma once

#ifndef _MBCS
#define _MBCS
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>
#include <tchar.h>
#include <mbstring.h>
#include <stdarg.h>
#include <stddef.h>

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
#ifndef AFX_INLINE
#define AFX_INLINE inline
#endif

// printf-style argument checking for our own formatting functions. The formats are those of
// the system C run time (Microsoft rules: %I64d, %s takes a char pointer); pass a CString to
// them as (LPCTSTR)str.
#define AFX_PRINTF_FORMAT(fmt, args) __attribute__((format(ms_printf, fmt, args)))

// Diagnostics. ASSERT checks a caller's precondition in debug builds (_DEBUG) and vanishes
// in release builds; VERIFY always evaluates its expression; TRACE writes to the debugger in
// debug builds only. Products log through their own trace module, not through TRACE.
void AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine, LPCSTR lpszExpression);
void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...) AFX_PRINTF_FORMAT(1, 2);

#ifdef _DEBUG
#define ASSERT(f) ((f) ? (void)0 : ::AfxAssertFailedLine(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
#define TRACE ::AfxTrace
#define DEBUG_ONLY(f) (f)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#endif
#define ASSERT_VALID(pOb) ASSERT((pOb) != NULL)
#define ASSERT_POINTER(p, type) ASSERT((p) != NULL)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
#define TRACE0(sz) TRACE("%s", sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)

#ifndef _countof
#define _countof(array) (sizeof(array) / sizeof((array)[0]))
#endif

// The position type of the list and map iterations.
struct __POSITION {
};
typedef __POSITION* POSITION;

// Resource ids the framework itself uses.
#define AFX_IDS_APP_TITLE 0xE000
