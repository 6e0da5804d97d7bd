// Helpers of the kit's tests: an application object with a registry key of its own per test
// (tests run side by side), removed afterwards.
#pragma once
#include "BCGCB.h"
#include <gtest/gtest.h>

template <class App> class KitTestOf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strCompany = CString("KvBcgTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        RemoveCompanyKey();
        m_app.SetRegistryKey(m_strCompany);
    }
    void TearDown() override
    {
        CBCGRegistrySP::SetRuntimeClass(NULL);
        RemoveCompanyKey();
    }
    void RemoveCompanyKey()
    {
        HKEY hSoft;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &hSoft) == ERROR_SUCCESS) {
            m_app.DelRegTree(hSoft, m_strCompany);
            RegCloseKey(hSoft);
        }
    }
    // The application's key path, ending in "\".
    CString AppPath() const { return "Software\\" + m_strCompany + "\\Kit App\\"; }

    App m_app{"Kit App"};
    CString m_strCompany;
};

using KitTest = KitTestOf<CWinApp>;
