// CMFCMaskedEdit: an edit control that takes characters only where a mask allows them.
//
//   m_editRate.EnableMask("DD", "__");        // two digits, shown as "__" while empty
//   m_editDate.EnableMask("DD DD DDDD", "__/__/____");
//
// The mask has one letter per input place: D a digit, d a digit or blank, + "+", "-" or
// blank, C a letter, c a letter or blank, A a letter or digit, a a letter, digit or blank,
// * any printable character; any other character of the mask is a fixed place. The
// template is as long as the mask: at input places it holds the input character (shown
// where nothing has been typed), at fixed places the text shown there. SetValidChars
// narrows the input further.
//
// The control always shows the whole template. Typing overwrites the place at the caret
// and moves on to the next input place; Backspace and Delete put the template character
// back; a selection is emptied first; pasted text is typed character by character, and a
// character a place refuses is left out. Text set from outside (SetWindowText, WM_SETTEXT)
// fills the input places in order (EnableSetMaskedCharsOnly(FALSE): the whole template
// form); a text that does not fit leaves the control as it was and the call answers
// FALSE. GetWindowText gives the characters typed at the input places, without the empty
// ones (EnableGetMaskedCharsOnly(FALSE): the whole text shown). Without a mask the control
// is a plain edit.
#pragma once
#include "ctrls.h"

class CMFCMaskedEdit : public CEdit
{
    DECLARE_DYNAMIC(CMFCMaskedEdit)
public:
    CMFCMaskedEdit();
    ~CMFCMaskedEdit() override;

    // Ignored (the mask stays off) when the mask and the template differ in length.
    void EnableMask(LPCTSTR lpszMask, LPCTSTR lpszInputTemplate, TCHAR chMaskInputTemplate = _T('_'),
                    LPCTSTR lpszValid = NULL);
    void DisableMask();
    // NULL or empty: every character the mask letter allows.
    void SetValidChars(LPCTSTR lpszValid = NULL);
    void EnableGetMaskedCharsOnly(BOOL bEnable = TRUE) { m_bGetMaskedCharsOnly = bEnable; }
    void EnableSetMaskedCharsOnly(BOOL bEnable = TRUE) { m_bSetMaskedCharsOnly = bEnable; }

    BOOL IsMaskEnabled() const { return !m_strMask.IsEmpty(); }
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;

    // The mask's rules without a window: whether a character may stand at place i, and
    // the text shown for a value (FALSE when it does not fit).
    BOOL IsInputPlace(int i) const;
    BOOL IsAllowed(TCHAR ch, int i) const;
    BOOL FormatValue(LPCTSTR lpszValue, BOOL bMaskedCharsOnly, CString& strShown) const;
    CString MaskedValue(const CString& strShown) const;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    LRESULT OnReplaceSel(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString Shown() const;
    // Shows the text (the edit's own WM_SETTEXT, so the parent hears EN_CHANGE) with the
    // caret at nCaret.
    void Show(const CString& strShown, int nCaret);
    // The template character back at every input place of [nStart, nEnd).
    void ClearRange(CString& strShown, int nStart, int nEnd) const;
    // The first input place at or after i (the length when none), the last before i (-1).
    int NextInputPlace(int i) const;
    int PreviousInputPlace(int i) const;
    // Types the characters at the caret as the user would; FALSE when none was taken.
    BOOL TypeText(LPCTSTR lpszText);

    CString m_strMask;
    CString m_strTemplate;
    TCHAR m_chInput;
    CString m_strValid;
    BOOL m_bGetMaskedCharsOnly;
    BOOL m_bSetMaskedCharsOnly;
    BOOL m_bShowing; // our own WM_SETTEXT is under way
};
