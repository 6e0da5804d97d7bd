// ConvertDlg.h: the modal "Conversion" dialog, which converts the current document (the
// video open in the main window): four format buttons on the left, and on the right the
// page of the chosen format (AVI+, FLV/SWF, MPEG, WMV), one page shown at a time. A video
// file dropped on the dialog becomes the current document and the pages reload.
//
//     CConvertDlg dlg;        // the main window's Convert command
//     dlg.DoModal();
#pragma once

#include "BCGCB.h"
#include "ConvertAviPlus.h"
#include "ConvertFlvSwf.h"
#include "ConvertMpeg.h"
#include "ConvertWmv.h"
#include "GenericDialog.h"

class CConvertDlg : public CGenericDialog
{
public:
    CConvertDlg();
    ~CConvertDlg() override;

    // The page now shown (NULL until the dialog is initialised).
    CConvertPage* CurrentPage() const { return m_pCurPage; }
    // The help topic of the page shown (the dialog's own when none is).
    DWORD_PTR HelpTopic() const;

    // Each page told of a new source / asked for the reload it owes, AVI+ to WMV.
    void NotifyPagesNewData();
    void RefreshPages();

    CConvertAviPlus m_pageAviPlus;
    CConvertFlvSwf m_pageFlvSwf;
    CConvertMpeg m_pageMpeg;
    CConvertWmv m_pageWmv;
    CBCGButton m_btnAvi;
    CBCGButton m_btnFlvSwf;
    CBCGButton m_btnMpeg;
    CBCGButton m_btnWmv;
    CBCGButton m_btnClose;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Where the pages go: the group box less the centring offsets, 10 pixels lower.
    CRect PageRect();
    void UpdateView();

    // The dropped file opened as the current document (by the application).
    virtual CDocument* OpenDroppedFile(LPCTSTR pszFile);

    void OnFormatBnClicked();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnDropFiles(HDROP hDropInfo);
    DECLARE_MESSAGE_MAP()

    CConvertPage* m_pCurPage;

private:
    // The four pages with their buttons and help topics, in that order.
    struct Format {
        CConvertPage* pPage;
        CBCGButton* pButton;
        UINT nTemplate;
        DWORD_PTR nHelpTopic;
    };
    Format m_formats[4];
};
