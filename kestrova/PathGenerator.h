// PathGenerator.h: output file names from the user's template (a folder ending in a
// backslash, or a folder plus a file-name prefix) and a four-digit counter.
#pragma once

#include <afx.h>

class CPathGenerator
{
public:
    enum TemplateError { TEMPLATE_OK = 0, TEMPLATE_NO_FOLDER = 1, TEMPLATE_NO_FOLDER_PART = 2 };

    explicit CPathGenerator(LPCTSTR pszExt); // the extension with its dot, such as ".avi"
    ~CPathGenerator();

    // The template corrected: an empty one becomes the program folder, a folder gets its
    // final backslash, an extension in it cuts it there. Error 1: its folder does not
    // exist, 2: it has no folder part; the template is then empty.
    CString CorrectTemplate(LPCTSTR pszTemplate, int& nError);

    // Takes the corrected template and the counter (1 to 9999) into the options
    // FileTemplate and FileCount; the error of CorrectTemplate, 0 on success.
    int Init(LPCTSTR pszTemplate, UINT nCounter);

    CString GetNextPath(); // numbered: <template>0007.avi
    CString GetPath();     // without number: <folder>video.avi or <prefix>.avi
    CString GetTempPath(); // the first free <folder>~temp0001.avi
    CString GetFilePath(); // numbered while option AddSeqNum is on
    void ResetCounter();

    UINT GetCounter() const { return m_nCounter; }
    void SetCounter(UINT nCounter) { m_nCounter = nCounter; }
    const CString& GetTemplate() const { return m_strTemplate; }
    BOOL IsInitialized() const { return m_bInitialized; }

private:
    CString m_strExt;
    CString m_strTemplate;
    UINT m_nCounter;
    BOOL m_bInitialized;
};
