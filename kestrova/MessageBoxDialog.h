// MessageBoxDialog.h: Kestrova's own message box, built at run time from the standard
// message-box flags plus a few of its own, with an optional check box "Don't display
// this message again." / "Don't ask this question again.".
//
// When the user ticks the box, the button pressed is remembered in the section "Messages"
// of the application's profile (the registry), under the message id or, for id 0, a
// checksum of the text; a later DoModal with a check-box flag returns that answer at once
// without showing anything. ResetMessages forgets every remembered answer.
#pragma once

#include <afxtempl.h>
#include <afxwin.h>

// Flags of our own beside the standard MB_ values.
const UINT MB_DONT_DISPLAY_AGAIN = 0x01000000; // check box "Don't display this message again."
const UINT MB_DONT_ASK_AGAIN = 0x02000000;     // check box "Don't ask this question again."
const UINT MB_YES_TO_ALL = 0x04000000;         // Yes/No sets: "Yes to all"
const UINT MB_NO_TO_ALL = 0x08000000;          // Yes/No sets: "No to all"
const UINT MB_DEFAULT_CHECKED = 0x10000000;    // the check box ticked at start
const UINT MB_RIGHT_ALIGN_BUTTONS = 0x20000000;
const UINT MB_NO_SOUND = 0x40000000;

// Results beside the standard IDOK ... IDCONTINUE.
const int IDYESTOALL = 14;
const int IDNOTOALL = 15;
const int IDSKIP = 16;
const int IDSKIPALL = 17;
const int IDIGNOREALL = 18;
const int IDC_MSGBOX_CHECKBOX = 19;

struct tagMSGBOXBTN {
    int nId;       // control id, also the result
    int nStringId; // its label
};

class CMessageBoxDialog : public CDialog
{
public:
    CMessageBoxDialog(CWnd* pParent, LPCTSTR pszMessage, LPCTSTR pszTitle, UINT nFlags, UINT nMessageId);
    ~CMessageBoxDialog() override;

    INT_PTR DoModal() override;
    static void ResetMessages();

    // The answer remembered for this message, -1 when there is none or the flags ask for
    // no check box (then nothing is remembered either).
    int GetStoredAnswer();

    // Name of the value in "Messages" that keeps this message's answer.
    CString GetMessageKey();
    static CString ChecksumKey(LPCTSTR pszMessage);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildButtons();
    void EndWithButton(int nId);
    int X(int n);
    int Y(int n);
    CSize MeasureText(CDC& dc, LPCTSTR pszText, int nWidth, UINT nFormat);
    void Layout();
    bool IsButton(int nId) const;

    CString m_strMessage;
    CString m_strTitle;
    UINT m_nFlags;
    UINT m_nMessageId;
    HICON m_hIcon;
    CString m_strKey;
    CArray<tagMSGBOXBTN, const tagMSGBOXBTN&> m_aButtons;
    int m_nDefaultButton;
    int m_nCancelButton;
    CStatic m_stcIcon;
    CStatic m_stcText;
    CButton m_btnCheck;
    CButton* m_pButtons;    // one per m_aButtons entry, made in OnInitDialog
    int m_nUnitX, m_nUnitY; // pixels per 1000 dialog units
    CSize m_sizeIcon, m_sizeText, m_sizeCheck, m_sizeButton;
};
