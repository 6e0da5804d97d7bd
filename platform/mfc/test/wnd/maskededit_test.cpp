// The masked edit on a real window: typing, Backspace, Delete and a selection; fixed places
// stepped over; pasted text typed character by character; text set from outside that fits
// or is refused; the value without empty places or as shown; the parent told of changes.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

const UINT IDC_MASKED = 100;

class CMaskHost : public CWnd
{
public:
    CMFCMaskedEdit m_edit;
    int nChanges = 0;

    BOOL Make()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0), "Mask host", WS_POPUP | WS_VISIBLE, 50, 50, 300, 60, NULL, NULL))
            return FALSE;
        return m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(5, 5, 200, 30), this,
                             IDC_MASKED);
    }

protected:
    void OnChangeEdit() { ++nChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMaskHost, CWnd)
    ON_EN_CHANGE(IDC_MASKED, OnChangeEdit)
END_MESSAGE_MAP()

class MaskedEdit : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.Make()); }
    void TearDown() override { host.DestroyWindow(); }

    void Type(const char* pszKeys)
    {
        for (const char* p = pszKeys; *p; ++p)
            host.m_edit.SendMessage(WM_CHAR, static_cast<BYTE>(*p), 1);
    }
    std::string Shown()
    {
        char szText[64] = "";
        ::GetWindowTextA(host.m_edit.m_hWnd, szText, sizeof szText);
        return szText;
    }
    std::string Value()
    {
        CString strValue;
        host.m_edit.GetWindowText(strValue);
        return (LPCTSTR)strValue;
    }
    void Caret(int nStart, int nEnd = -2) { host.m_edit.SetSel(nStart, nEnd == -2 ? nStart : nEnd); }

    CMaskHost host;
};

TEST_F(MaskedEdit, TwoDigitsTypedOverwrittenAndTakenBack)
{
    host.m_edit.EnableMask("DD", "__");
    EXPECT_EQ(Shown(), "__");
    EXPECT_EQ(Value(), "");
    int nBefore = host.nChanges;
    Type("1x5");
    EXPECT_EQ(Shown(), "15");
    EXPECT_EQ(Value(), "15");
    EXPECT_GE(host.nChanges, nBefore + 2);
    Type("9"); // no place left
    EXPECT_EQ(Shown(), "15");
    Type("\b");
    EXPECT_EQ(Shown(), "1_");
    EXPECT_EQ(Value(), "1");
    Caret(0, -1);
    Type("7");
    EXPECT_EQ(Shown(), "7_");
    Caret(0);
    host.m_edit.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(Shown(), "__");
    Type("\b"); // nothing before the caret
    EXPECT_EQ(Shown(), "__");
}

TEST_F(MaskedEdit, TextFromOutsideFitsTheMaskOrIsRefused)
{
    host.m_edit.EnableMask("DDD", "___");
    host.m_edit.SetWindowText("25");
    EXPECT_EQ(Shown(), "25_");
    EXPECT_EQ(Value(), "25");
    EXPECT_FALSE(host.m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM) "1000"));
    EXPECT_FALSE(host.m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM) "1a"));
    EXPECT_EQ(Shown(), "25_");
    EXPECT_TRUE(host.m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM) "100"));
    EXPECT_EQ(Value(), "100");
    ::SetDlgItemTextA(host.m_hWnd, IDC_MASKED, "");
    EXPECT_EQ(Shown(), "___");
    host.m_edit.SetValidChars("12");
    Type("3214");
    EXPECT_EQ(Shown(), "21_");
    // Switching the mask keeps what fits.
    host.m_edit.EnableMask("DD", "__");
    EXPECT_EQ(Shown(), "21");
    host.m_edit.DisableMask();
    host.m_edit.SetWindowText("free text");
    EXPECT_EQ(Shown(), "free text");
    EXPECT_EQ(Value(), "free text");
}

TEST_F(MaskedEdit, FixedPlacesPasteAndTheWholeForm)
{
    host.m_edit.EnableMask("DD DD DDDD", "__/__/____");
    EXPECT_EQ(Shown(), "__/__/____");
    Caret(0);
    Type("31/122024");
    EXPECT_EQ(Shown(), "31/12/2024");
    EXPECT_EQ(Value(), "31122024");
    host.m_edit.EnableGetMaskedCharsOnly(FALSE);
    EXPECT_EQ(Value(), "31/12/2024");
    host.m_edit.EnableGetMaskedCharsOnly(TRUE);

    Caret(3, 5);
    host.m_edit.SendMessage(WM_CLEAR);
    EXPECT_EQ(Shown(), "31/__/2024");

    ASSERT_TRUE(::OpenClipboard(host.m_hWnd));
    ::EmptyClipboard();
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 8);
    lstrcpyA(static_cast<char*>(::GlobalLock(hText)), "0a5");
    ::GlobalUnlock(hText);
    ::SetClipboardData(CF_TEXT, hText);
    ::CloseClipboard();
    Caret(3);
    host.m_edit.SendMessage(WM_PASTE);
    EXPECT_EQ(Shown(), "31/05/2024");

    host.m_edit.EnableSetMaskedCharsOnly(FALSE);
    EXPECT_TRUE(host.m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM) "01/__/1999"));
    EXPECT_EQ(Value(), "011999");
    EXPECT_FALSE(host.m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM) "01-02/1999"));
    EXPECT_FALSE(host.m_edit.SendMessage(WM_SETTEXT, 0, (LPARAM) "01/02"));
    EXPECT_EQ(Shown(), "01/__/1999");
}

} // namespace
