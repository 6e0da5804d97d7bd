// The masked edit control.
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CMFCMaskedEdit, CEdit)

BEGIN_MESSAGE_MAP(CMFCMaskedEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_PASTE, OnPaste)
    ON_MESSAGE(WM_CUT, OnCut)
    ON_MESSAGE(WM_CLEAR, OnClear)
    ON_MESSAGE(EM_REPLACESEL, OnReplaceSel)
END_MESSAGE_MAP()

namespace
{
const char MASK_LETTERS[] = "DdCcAa*+";
}

CMFCMaskedEdit::CMFCMaskedEdit()
    : m_chInput('_'), m_bGetMaskedCharsOnly(TRUE), m_bSetMaskedCharsOnly(TRUE), m_bShowing(FALSE)
{
}

CMFCMaskedEdit::~CMFCMaskedEdit() {}

void CMFCMaskedEdit::EnableMask(LPCTSTR lpszMask, LPCTSTR lpszInputTemplate, TCHAR chMaskInputTemplate,
                                LPCTSTR lpszValid)
{
    CString strOld = GetSafeHwnd() ? Shown() : CString();
    CString strOldValue = IsMaskEnabled() ? MaskedValue(strOld) : strOld;
    if (lpszMask == NULL || lpszInputTemplate == NULL || lstrlenA(lpszMask) == 0 ||
        lstrlenA(lpszMask) != lstrlenA(lpszInputTemplate)) {
        DisableMask();
        return;
    }
    m_strMask = lpszMask;
    m_strTemplate = lpszInputTemplate;
    m_chInput = chMaskInputTemplate;
    SetValidChars(lpszValid);
    if (!GetSafeHwnd())
        return;
    SetLimitText(static_cast<UINT>(m_strTemplate.GetLength()));
    CString strShown;
    if (!FormatValue(strOldValue, TRUE, strShown))
        strShown = m_strTemplate;
    Show(strShown, NextInputPlace(0));
}

void CMFCMaskedEdit::DisableMask()
{
    m_strMask.Empty();
    m_strTemplate.Empty();
    if (GetSafeHwnd())
        SetLimitText(0);
}

void CMFCMaskedEdit::SetValidChars(LPCTSTR lpszValid)
{
    m_strValid = lpszValid != NULL ? lpszValid : "";
}

BOOL CMFCMaskedEdit::IsInputPlace(int i) const
{
    return i >= 0 && i < m_strMask.GetLength() && strchr(MASK_LETTERS, m_strMask[i]) != NULL;
}

BOOL CMFCMaskedEdit::IsAllowed(TCHAR ch, int i) const
{
    if (!IsInputPlace(i))
        return FALSE;
    BYTE b = static_cast<BYTE>(ch);
    BOOL bDigit = b >= '0' && b <= '9';
    BOOL bLetter = IsCharAlphaA(ch) && !bDigit;
    BOOL bBlank = ch == ' ';
    BOOL bOk = FALSE;
    switch (m_strMask[i]) {
    case 'D':
        bOk = bDigit;
        break;
    case 'd':
        bOk = bDigit || bBlank;
        break;
    case '+':
        bOk = ch == '+' || ch == '-' || bBlank;
        break;
    case 'C':
        bOk = bLetter;
        break;
    case 'c':
        bOk = bLetter || bBlank;
        break;
    case 'A':
        bOk = bLetter || bDigit;
        break;
    case 'a':
        bOk = bLetter || bDigit || bBlank;
        break;
    case '*':
        bOk = b >= 0x20 && b != 0x7F;
        break;
    }
    if (bOk && !m_strValid.IsEmpty() && !bBlank)
        bOk = m_strValid.Find(ch) >= 0;
    return bOk;
}

BOOL CMFCMaskedEdit::FormatValue(LPCTSTR lpszValue, BOOL bMaskedCharsOnly, CString& strShown) const
{
    CString strValue = lpszValue != NULL ? lpszValue : "";
    CString strOut = m_strTemplate;
    int nLength = m_strTemplate.GetLength();
    if (!bMaskedCharsOnly) {
        if (strValue.GetLength() != nLength)
            return FALSE;
        for (int i = 0; i < nLength; ++i) {
            TCHAR ch = strValue[i];
            if (IsInputPlace(i) ? ch != m_chInput && !IsAllowed(ch, i) : ch != m_strTemplate[i])
                return FALSE;
            strOut.SetAt(i, ch);
        }
        strShown = strOut;
        return TRUE;
    }
    int nPlace = NextInputPlace(0);
    for (int k = 0; k < strValue.GetLength(); ++k) {
        if (nPlace >= nLength || !IsAllowed(strValue[k], nPlace))
            return FALSE;
        strOut.SetAt(nPlace, strValue[k]);
        nPlace = NextInputPlace(nPlace + 1);
    }
    strShown = strOut;
    return TRUE;
}

CString CMFCMaskedEdit::MaskedValue(const CString& strShown) const
{
    CString strValue;
    for (int i = 0; i < strShown.GetLength() && i < m_strMask.GetLength(); ++i) {
        if (IsInputPlace(i) && strShown[i] != m_chInput)
            strValue += strShown[i];
    }
    return strValue;
}

int CMFCMaskedEdit::NextInputPlace(int i) const
{
    int nLength = m_strMask.GetLength();
    while (i < nLength && !IsInputPlace(i))
        ++i;
    return i < nLength ? i : nLength;
}

int CMFCMaskedEdit::PreviousInputPlace(int i) const
{
    for (--i; i >= 0; --i) {
        if (IsInputPlace(i))
            return i;
    }
    return -1;
}

CString CMFCMaskedEdit::Shown() const
{
    CString strText;
    CWnd::GetWindowText(strText);
    return strText;
}

void CMFCMaskedEdit::Show(const CString& strShown, int nCaret)
{
    m_bShowing = TRUE;
    DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strShown)));
    m_bShowing = FALSE;
    DefWindowProc(EM_SETSEL, nCaret, nCaret);
}

void CMFCMaskedEdit::ClearRange(CString& strShown, int nStart, int nEnd) const
{
    for (int i = nStart; i < nEnd && i < strShown.GetLength(); ++i) {
        if (IsInputPlace(i))
            strShown.SetAt(i, m_chInput);
    }
}

BOOL CMFCMaskedEdit::TypeText(LPCTSTR lpszText)
{
    CString strShown = Shown();
    if (strShown.GetLength() != m_strTemplate.GetLength())
        strShown = m_strTemplate;
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    ClearRange(strShown, nStart, nEnd);
    int nCaret = nStart;
    BOOL bTaken = FALSE;
    for (LPCTSTR p = lpszText; *p; ++p) {
        // A character of a fixed place at the caret steps over it.
        if (nCaret < strShown.GetLength() && !IsInputPlace(nCaret) && *p == m_strTemplate[nCaret]) {
            ++nCaret;
            continue;
        }
        int nPlace = NextInputPlace(nCaret);
        if (nPlace >= strShown.GetLength() || !IsAllowed(*p, nPlace))
            continue;
        strShown.SetAt(nPlace, *p);
        nCaret = NextInputPlace(nPlace + 1);
        bTaken = TRUE;
    }
    if (bTaken)
        Show(strShown, nCaret);
    return bTaken;
}

void CMFCMaskedEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsMaskEnabled()) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    switch (nChar) {
    case 0x01: // Ctrl+A
        SetSel(0, -1);
        return;
    case 0x03: // Ctrl+C: the edit copies
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    case 0x16: // Ctrl+V
        SendMessage(WM_PASTE);
        return;
    case 0x18: // Ctrl+X
        SendMessage(WM_CUT);
        return;
    case VK_BACK: {
        CString strShown = Shown();
        int nStart = 0, nEnd = 0;
        GetSel(nStart, nEnd);
        if (nEnd > nStart) {
            ClearRange(strShown, nStart, nEnd);
            Show(strShown, nStart);
            return;
        }
        int nPlace = PreviousInputPlace(nStart);
        if (nPlace < 0) {
            MessageBeep(MB_OK);
            return;
        }
        ClearRange(strShown, nPlace, nPlace + 1);
        Show(strShown, nPlace);
        return;
    }
    }
    if (nChar < 0x20)
        return;
    char szChar[2] = {static_cast<char>(nChar), '\0'};
    if (!TypeText(szChar))
        MessageBeep(MB_OK);
}

void CMFCMaskedEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsMaskEnabled() || nChar != VK_DELETE) {
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    SendMessage(WM_CLEAR);
}

LRESULT CMFCMaskedEdit::OnSetText(WPARAM wParam, LPARAM lParam)
{
    if (m_bShowing || !IsMaskEnabled())
        return DefWindowProc(WM_SETTEXT, wParam, lParam);
    CString strShown;
    if (!FormatValue(reinterpret_cast<LPCTSTR>(lParam), m_bSetMaskedCharsOnly, strShown))
        return FALSE;
    Show(strShown, NextInputPlace(0));
    return TRUE;
}

LRESULT CMFCMaskedEdit::OnPaste(WPARAM wParam, LPARAM lParam)
{
    if (!IsMaskEnabled())
        return DefWindowProc(WM_PASTE, wParam, lParam);
    CString strText;
    if (IsClipboardFormatAvailable(CF_TEXT) && ::OpenClipboard(m_hWnd)) {
        HANDLE hData = GetClipboardData(CF_TEXT);
        LPCSTR pszData = hData ? static_cast<LPCSTR>(GlobalLock(hData)) : NULL;
        if (pszData) {
            strText = pszData;
            GlobalUnlock(hData);
        }
        CloseClipboard();
    }
    TypeText(strText);
    return 0;
}

LRESULT CMFCMaskedEdit::OnCut(WPARAM wParam, LPARAM lParam)
{
    if (!IsMaskEnabled())
        return DefWindowProc(WM_CUT, wParam, lParam);
    DefWindowProc(WM_COPY, 0, 0);
    return OnClear(0, 0);
}

LRESULT CMFCMaskedEdit::OnClear(WPARAM wParam, LPARAM lParam)
{
    if (!IsMaskEnabled())
        return DefWindowProc(WM_CLEAR, wParam, lParam);
    CString strShown = Shown();
    int nStart = 0, nEnd = 0;
    GetSel(nStart, nEnd);
    if (nEnd == nStart)
        nEnd = NextInputPlace(nStart) + 1;
    ClearRange(strShown, nStart, nEnd);
    Show(strShown, nStart);
    return 0;
}

LRESULT CMFCMaskedEdit::OnReplaceSel(WPARAM wParam, LPARAM lParam)
{
    if (!IsMaskEnabled())
        return DefWindowProc(EM_REPLACESEL, wParam, lParam);
    TypeText(lParam ? reinterpret_cast<LPCTSTR>(lParam) : "");
    return 0;
}

void CMFCMaskedEdit::SetWindowText(LPCTSTR lpszString)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString));
}

void CMFCMaskedEdit::GetWindowText(CString& rString) const
{
    rString = Shown();
    if (IsMaskEnabled() && m_bGetMaskedCharsOnly)
        rString = MaskedValue(rString);
}

int CMFCMaskedEdit::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    if (lpszStringBuf == NULL || nMaxCount <= 0)
        return 0;
    CString strText;
    GetWindowText(strText);
    lstrcpynA(lpszStringBuf, strText, nMaxCount);
    return lstrlenA(lpszStringBuf);
}
