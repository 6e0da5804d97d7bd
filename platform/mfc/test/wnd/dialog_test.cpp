// Dialogs from templates: a modal run driven by its own timer, data exchange both ways with
// validation, modeless dialogs, pages as child windows.
#include <afxwin.h>
#include <afxcmn.h>
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <functional>
#include "wndres.h"

namespace
{

class CDataDlg : public CDialog
{
public:
    CDataDlg() : CDialog(IDD_DATA) {}

    CString m_strName = "initial";
    int m_nCount = 5;
    int m_nCheck = 1;
    int m_nRadio = 2;
    int m_nCombo = 1;
    int m_nSlider = 30;
    CComboBox m_combo;
    int nInitCalls = 0;
    std::function<void(CDataDlg&)> onShown; // runs once the dialog is up, from its timer

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_COMBO, m_combo);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 0, 100);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
        DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
        DDX_CBIndex(pDX, IDC_COMBO, m_nCombo);
        DDX_Slider(pDX, IDC_SLIDER, m_nSlider);
    }
    BOOL OnInitDialog() override
    {
        nInitCalls++;
        ::SendDlgItemMessageA(m_hWnd, IDC_SLIDER, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        // The combo box is bound by the first exchange; fill it before the values go in.
        HWND hCombo = ::GetDlgItem(m_hWnd, IDC_COMBO);
        for (const char* psz : {"zero", "one", "two"})
            ::SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)psz);
        CDialog::OnInitDialog();
        SetTimer(1, 10, NULL);
        return TRUE;
    }
    void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        if (onShown)
            onShown(*this);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Answers the next message box of this thread (the validation prompt) with its OK button.
BOOL CALLBACK FindMessageBox(HWND hWnd, LPARAM lParam)
{
    char szClass[16];
    ::GetClassNameA(hWnd, szClass, sizeof szClass);
    if (strcmp(szClass, "#32770") == 0 && ::GetDlgItem(hWnd, 0xFFFF) != NULL && ::GetDlgItem(hWnd, IDC_NAME) == NULL) {
        *(HWND*)lParam = hWnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hBox = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMessageBox, (LPARAM)&hBox);
    if (hBox != NULL) {
        ::KillTimer(NULL, idEvent);
        ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    }
}

void AnswerNextMessageBox()
{
    ::SetTimer(NULL, 0, 50, &AnswerTimer);
}

TEST(Dialog, ModalRunExchangesDataBothWays)
{
    CDataDlg dlg;
    dlg.onShown = [](CDataDlg& d) {
        // The members went into the controls.
        char szText[64];
        ::GetDlgItemTextA(d.m_hWnd, IDC_NAME, szText, sizeof szText);
        EXPECT_STREQ(szText, "initial");
        EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, IDC_RADIO3), (UINT)BST_CHECKED);
        EXPECT_EQ(d.m_combo.GetCurSel(), 1);
        EXPECT_TRUE(d.IsWindowVisible());
        // The user changes them and presses OK.
        ::SetDlgItemTextA(d.m_hWnd, IDC_NAME, "typed");
        ::SetDlgItemTextA(d.m_hWnd, IDC_COUNT, " 42 ");
        ::CheckDlgButton(d.m_hWnd, IDC_CHECK, BST_UNCHECKED);
        ::CheckRadioButton(d.m_hWnd, IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
        d.m_combo.SetCurSel(2);
        ::SendDlgItemMessageA(d.m_hWnd, IDC_SLIDER, TBM_SETPOS, TRUE, 77);
        ::PostMessageA(::GetDlgItem(d.m_hWnd, IDOK), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
    EXPECT_EQ(dlg.nInitCalls, 1);
    EXPECT_STREQ(dlg.m_strName, "typed");
    EXPECT_EQ(dlg.m_nCount, 42);
    EXPECT_EQ(dlg.m_nCheck, 0);
    EXPECT_EQ(dlg.m_nRadio, 0);
    EXPECT_EQ(dlg.m_nCombo, 2);
    EXPECT_EQ(dlg.m_nSlider, 77);
}

TEST(Dialog, FailedValidationKeepsTheDialogOpen)
{
    CDataDlg dlg;
    int nAttempts = 0;
    dlg.onShown = [&nAttempts](CDataDlg& d) {
        ::SetDlgItemTextA(d.m_hWnd, IDC_COUNT, "500"); // outside 0..100
        AnswerNextMessageBox();
        d.SendMessage(WM_COMMAND, IDOK);
        nAttempts++;
        // Still open, the focus on the bad field; the user mends it and presses OK again.
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, IDC_COUNT));
        ::SetDlgItemTextA(d.m_hWnd, IDC_COUNT, "12x");
        AnswerNextMessageBox();
        d.SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
        ::SetDlgItemTextA(d.m_hWnd, IDC_COUNT, "9");
        d.SendMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(nAttempts, 1);
    EXPECT_EQ(dlg.m_nCount, 9);
}

TEST(Dialog, CancelAndEndDialogInOnInitDialog)
{
    CDataDlg dlg;
    dlg.onShown = [](CDataDlg& d) { ::PostMessageA(d.m_hWnd, WM_COMMAND, IDCANCEL, 0); };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nCount, 5); // nothing read back

    class CQuickDlg : public CDialog
    {
    public:
        CQuickDlg() : CDialog(IDD_DATA) {}
        BOOL OnInitDialog() override
        {
            EndDialog(77);
            return TRUE;
        }
    } quick;
    EXPECT_EQ(quick.DoModal(), 77);

    CDialog missing(12345);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST(Dialog, ModelessDialogAndChildPage)
{
    CDataDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA, NULL));
    EXPECT_EQ(dlg.nInitCalls, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    char szText[64];
    ::GetDlgItemTextA(dlg.m_hWnd, IDC_NAME, szText, sizeof szText);
    EXPECT_STREQ(szText, "initial");
    ::SetDlgItemTextA(dlg.m_hWnd, IDC_NAME, "modeless");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.m_strName, "modeless");

    // A page becomes an enabled, captionless child of its host, whatever its template says.
    CPropertyPage page(IDD_PAGE);
    ASSERT_TRUE(page.Create(IDD_PAGE, &dlg));
    DWORD dwStyle = page.GetStyle();
    EXPECT_TRUE(dwStyle & WS_CHILD);
    EXPECT_FALSE(dwStyle & (WS_POPUP | WS_CAPTION | WS_DISABLED));
    EXPECT_EQ(::GetParent(page.m_hWnd), dlg.m_hWnd);
    EXPECT_NE(::GetDlgItem(page.m_hWnd, IDC_PAGE_EDIT), (HWND)NULL);
    dlg.DestroyWindow();
    EXPECT_EQ(page.m_hWnd, (HWND)NULL);
    EXPECT_EQ(dlg.m_hWnd, (HWND)NULL);
}

} // namespace
