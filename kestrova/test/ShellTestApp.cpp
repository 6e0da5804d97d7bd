// ShellTestApp.cpp: the application object's names for the tests of the windows.
#include "ShellTestApp.h"

#include <gtest/gtest.h>

#include "KrovApp.h"
#include "Options.h"

namespace
{

class ShellTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The application object keeps its name on the C heap, so the old one is freed and the new
        // one is a _tcsdup copy, not a literal. SetRegistryKey builds the profile path from this
        // name, so the name is set first.
        free(const_cast<LPTSTR>(theApp.m_pszAppName));
        theApp.m_pszAppName = _tcsdup(_T("Kestrova PRO"));
        theApp.SetRegistryKey(_T("KestrovaShellTest"));
        g_Options.Init();
    }
};

::testing::Environment* const s_pEnvironment = ::testing::AddGlobalTestEnvironment(new ShellTestEnvironment);

} // namespace

// Created on the first call and shared by later ones.
CWnd* TestMainWindow()
{
    static CWnd* s_pWnd = NULL;
    if (!s_pWnd) {
        s_pWnd = new CWnd;
        s_pWnd->CreateEx(0, AfxRegisterWndClass(0), _T("Shell Test Main"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                         500, 400, NULL, NULL);
    }
    return s_pWnd;
}
