// DocManagerEx.h: the document manager whose open prompt lists the image layer's formats
// and starts in the folder of the last opened picture.
#pragma once
#include <afxwin.h>

class CDocManagerEx : public CDocManager
{
public:
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override;
    // The open prompt's filter and the number of its all-formats entry.
    static CString OpenFilter(int& nAllFormatsIndex);
};
