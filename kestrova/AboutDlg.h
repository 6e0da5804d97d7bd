// AboutDlg.h: the About box: product, version, legal notice and the maker's addresses, on
// white. Like the program's own dialogs it keeps the global hot keys off while it exists.
#pragma once

#include "BCGCB.h"
#include "LockHotkeys.h"

class CAboutDlg : public CBCGDialog, public CLockHotkeys
{
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CBCGURLLinkButton m_btnMail; // 1042
    CBCGURLLinkButton m_btnWeb;  // 1041
};
