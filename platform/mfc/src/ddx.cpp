// Dialog data exchange and validation.
#include "afxstate.h"
#include <errno.h>
#include <stdlib.h>

// Moves values between a dialog's controls and variables and checks them on the way back. A DDX_
// function finds its control through PrepareCtrl or PrepareEditCtrl, then reads or fills it as
// m_bSaveAndValidate says. The CDataExchange remembers the last control prepared, so a DDV_ check
// belongs directly after the DDX_ call for the same value; otherwise a failure puts the focus on
// the wrong control. Failures end in Fail, which throws CUserException and so skips the rest of
// the exchange.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL), m_bEditLastControl(FALSE)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    ASSERT(hWndCtrl != NULL); // the template lacks a control the exchange names
    m_hWndLastControl = hWndCtrl;
    // Cleared for each new control, so PrepareEditCtrl has to set it after this call and not
    // before.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Never returns: both directions end in a throw. Callers depend on this and go straight on to use
// the value after a failed check.
void CDataExchange::Fail()
{
    if (!m_bSaveAndValidate)
        throw new CUserException; // a failure while filling the controls: the caller ends
    if (m_hWndLastControl != NULL) {
        ::SetFocus(m_hWndLastControl);
        // The range 0 to -1 selects the whole text, so the user's next typing replaces the bad
        // entry.
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw new CUserException;
}

namespace
{
CString WindowText(HWND hWnd)
{
    CString str;
    if (hWnd != NULL) {
        // The buffer holds nLen characters plus the terminator, hence nLen + 1 below. The reported
        // length can be larger than the real one, and ReleaseBuffer then cuts the string at the
        // terminator.
        int nLen = ::GetWindowTextLengthA(hWnd);
        ::GetWindowTextA(hWnd, str.GetBufferSetLength(nLen), nLen + 1);
        str.ReleaseBuffer();
    }
    return str;
}

void SetWindowTextIfChanged(HWND hWnd, LPCTSTR lpszNew)
{
    // Only a real change is written, so an edit's caret and EN_CHANGE stay quiet otherwise.
    if (hWnd != NULL && WindowText(hWnd) != lpszNew)
        ::SetWindowTextA(hWnd, lpszNew);
}

// Declared separately to carry the format check: parameter 3 is the format and its values start at
// parameter 4.
void FailWithPrompt(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpszDefault, ...) AFX_PRINTF_FORMAT(3, 4);
void FailWithPrompt(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpszDefault, ...)
{
    // The values are read through whichever text comes back, so it must have the same placeholders
    // in the same order as lpszDefault.
    CString strFormat = AfxLoadFrameworkString(nIDPrompt, lpszDefault);
    CString strPrompt;
    va_list args;
    va_start(args, lpszDefault);
    strPrompt.FormatV(strFormat, args);
    va_end(args);
    // The message box comes before Fail, because the box takes the focus and Fail then puts it on
    // the control.
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// Reads a whole number from a control's text: blanks around it are allowed, nothing else.
BOOL ParseLong(LPCTSTR lpsz, BOOL bSigned, long long& value)
{
    while (*lpsz == ' ' || *lpsz == '\t')
        lpsz++;
    // strtoll accepts a minus sign, so unsigned fields have to refuse it beforehand.
    if (!bSigned && *lpsz == '-')
        return FALSE;
    char* pEnd = NULL;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    value = strtoll(lpsz, &pEnd, 10);
    // The first test catches text without digits, such as an empty field; the second catches
    // numbers beyond 64 bits.
    if (pEnd == lpsz || errno == ERANGE)
        return FALSE;
    while (*pEnd == ' ' || *pEnd == '\t')
        pEnd++;
    // "42 " ends at the terminator and passes, while "42x" stops at the x and fails.
    return *pEnd == '\0';
}

// Shared by the integer overloads of DDX_Text, which pass the limits of their own type. Working in
// 64 bits lets one parser and one pair of formats serve them all.
template <typename T>
void TextNumber(CDataExchange* pDX, int nIDC, T& value, BOOL bSigned, long long nMin, long long nMax)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long n = 0;
        // The range is tested before the value is narrowed. For a BYTE, "300" parses as 300 and is
        // refused as above 255, where a bare cast would have stored 44.
        if (!ParseLong(WindowText(hWndCtrl), bSigned, n) || n < nMin || n > nMax) {
            if (bSigned)
                FailWithPrompt(pDX, AFX_IDP_PARSE_INT, "Please enter an integer.");
            else
                FailWithPrompt(pDX, AFX_IDP_PARSE_UINT, "Please enter a positive integer.");
        }
        // Reached only with a good number, since FailWithPrompt throws; after bad input the
        // variable keeps its old value.
        value = (T)n;
    } else {
        CString str;
        if (bSigned)
            str.Format("%I64d", (long long)value);
        else
            str.Format("%I64u", (unsigned long long)value);
        SetWindowTextIfChanged(hWndCtrl, str);
    }
}

template <typename T> void TextFloat(CDataExchange* pDX, int nIDC, T& value, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString str = WindowText(hWndCtrl);
        str.Trim();
        char* pEnd = NULL;
        // strtod stops at the first character it cannot use, so "1.5x" leaves pEnd at the x and is
        // refused. Empty text leaves pEnd at the terminator and therefore needs its own test.
        double d = strtod(str, &pEnd);
        if (str.IsEmpty() || *pEnd != '\0')
            FailWithPrompt(pDX, AFX_IDP_PARSE_REAL, "Please enter a number.");
        value = (T)d;
    } else {
        CString str;
        // nDigits counts significant digits. The callers pass 15 for double and 6 for float, which
        // hides binary rounding: a float 0.1 shows as 0.1 and not 0.100000001.
        str.Format("%.*g", nDigits, (double)value);
        SetWindowTextIfChanged(hWndCtrl, str);
    }
}
} // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    // Text is taken as it stands; prepared as an edit, the control can also get its length limit
    // from DDV_MaxChars.
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        SetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextNumber(pDX, nIDC, value, TRUE, INT_MIN, INT_MAX);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextNumber(pDX, nIDC, value, FALSE, 0, UINT_MAX);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextNumber(pDX, nIDC, value, TRUE, LONG_MIN, LONG_MAX);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    TextNumber(pDX, nIDC, value, FALSE, 0, 0xFFFFFFFFLL);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    // A BYTE is exchanged as a number from 0 to 255, not as a character.
    TextNumber(pDX, nIDC, value, FALSE, 0, 255);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    TextNumber(pDX, nIDC, value, TRUE, -32768, 32767);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextFloat(pDX, nIDC, value, 15);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    TextFloat(pDX, nIDC, value, 6);
}

// The value is 0 for unchecked, 1 for checked and 2 for indeterminate. Anything else, such as -1,
// clears the box when filling.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(hWndCtrl, BM_SETCHECK, value < 0 || value > 2 ? 0 : value, 0);
}

// nIDC must name the first button of the group. The value is the zero-based position of the
// checked button, or -1 for none: with the second of three checked it is 1. When filling, -1
// clears them all.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from the first button (WS_GROUP) to the next WS_GROUP control.
    int iButton = 0;
    // The group test comes at the end because the first button carries WS_GROUP itself and would
    // stop the loop at once.
    do {
        // Other controls lying between the buttons are passed over without being counted.
        if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            } else {
                ::SendMessageA(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            iButton++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The window is attached in the first exchange only; later ones find m_hWnd set and do
    // nothing.
    if (rControl.m_hWnd == NULL) {
        HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
        if (hWndCtrl == NULL || !rControl.SubclassWindow(hWndCtrl))
            pDX->Fail();
    }
}

// An index of -1 means no selection in both directions.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

// Filling selects the first item that begins with the value, ignoring case, so "Re" can select
// "Red". Without a match the value goes into the edit part. DDX_CBStringExact asks for the whole
// text to match.
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The selected item's text, or the edit part's text when nothing is selected.
        int nIndex = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
        if (nIndex != CB_ERR) {
            int nLen = (int)::SendMessageA(hWndCtrl, CB_GETLBTEXTLEN, nIndex, 0);
            ::SendMessageA(hWndCtrl, CB_GETLBTEXT, nIndex, (LPARAM)value.GetBufferSetLength(nLen));
            // Sets the string's length from the terminator that the control wrote into the buffer.
            value.ReleaseBuffer();
        } else {
            value = WindowText(hWndCtrl);
        }
    } else if (::SendMessageA(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == CB_ERR) {
        ::SetWindowTextA(hWndCtrl, value);
    }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Reading does not depend on how items are matched, so both variants share it.
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    int i = (int)::SendMessageA(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    if (i < 0)
        ::SetWindowTextA(hWndCtrl, value);
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, i, 0);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

// Filling matches by beginning, like DDX_CBString. A list box has no edit part, so a value without
// a match leaves the selection as it was.
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int nIndex = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
        // LB_ERR is no valid index for the length and text messages below, so no selection gives
        // an empty string here.
        if (nIndex == LB_ERR) {
            value.Empty();
            return;
        }
        int nLen = (int)::SendMessageA(hWndCtrl, LB_GETTEXTLEN, nIndex, 0);
        ::SendMessageA(hWndCtrl, LB_GETTEXT, nIndex, (LPARAM)value.GetBufferSetLength(nLen));
        value.ReleaseBuffer();
    } else {
        ::SendMessageA(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    }
}

// The control limits the position to its current range, so the range has to be set before the
// value is filled in.
void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(hWndCtrl, TBM_GETPOS, 0, 0);
    else
        ::SendMessageA(hWndCtrl, TBM_SETPOS, TRUE, value);
}

// ---- validation -------------------------------------------------------------------------------

namespace
{
// The limits are widened to 64 bits so that one format fits every integer check; a DWORD limit of
// 4294967295 is shown as such and not as -1.
void FailRange(CDataExchange* pDX, long long minVal, long long maxVal)
{
    FailWithPrompt(pDX, AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %I64d and %I64d.", minVal, maxVal);
}
} // namespace

// Like the other range checks, this acts only when reading, so a variable that starts out of range
// can still be shown. Both limits are allowed values.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, minVal, maxVal);
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, minVal, maxVal);
}
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, minVal, maxVal);
}
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, minVal, maxVal);
}
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, minVal, maxVal);
}
void AFXAPI DDV_MinMaxSlider(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailRange(pDX, minVal, maxVal);
}
// Has its own prompt because the limits are printed with %g.
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        FailWithPrompt(pDX, AFX_IDP_PARSE_REAL_RANGE, "Please enter a number between %g and %g.", minVal, maxVal);
}
// Reading checks the length. Filling, or a passed check, limits what can be typed into an edit
// control. The limit does not shorten text set by the program, so the check on reading is still
// needed. Combo boxes are not prepared as edits and get the check alone.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars)
        FailWithPrompt(pDX, AFX_IDP_PARSE_STRING_SIZE, "Please enter no more than %d characters.", nChars);
    else if (pDX->m_hWndLastControl != NULL && pDX->m_bEditLastControl)
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, nChars, 0);
}
