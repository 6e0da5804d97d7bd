// ShellTestApp.h: the tests of the windows use Kestrova's own application object
// (KrovApp.cpp), named as start-up names it, with its profile under a test key of its own.
#pragma once

#include <afxwin.h>

// The main-window stand-in of the tests: a plain visible top-level window.
CWnd* TestMainWindow();
