// DocManagerEx.h: the document manager, whose one change to the framework's is the
// open-file dialog: it starts in the folder of the output-file template and offers the
// templates' file types and "All Files".
#pragma once

#include <afxwin.h>

class CDocManagerEx : public CDocManager
{
public:
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override;

    // The initial folder of the dialog for an output-file template (the program folder
    // followed by "\" when it is empty): the text before its last "\".
    static CString InitialFolder(const CString& strTemplate);
};

// Appends a template's entry "name\0*.ext\0" to a file-dialog filter; with a default
// extension asked for, the entry becomes the selected one and gives the extension.
void MyAppendFilterSuffix(CString& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, CString* pstrDefaultExt);
