// KrovDoc.h: Kestrova's document: the media file last recorded or opened. It holds no data
// of its own (the path is the base class's) and reads nothing when a file is opened, so
// opening a large recording costs nothing.
#pragma once

#include <afxwin.h>

class CKrovDoc : public CDocument
{
    DECLARE_DYNCREATE(CKrovDoc)
public:
    CKrovDoc();
    ~CKrovDoc() override;

    void Serialize(CArchive& ar) override;
    // The display name without its extension, then the real extension of the path; a new
    // document's title is empty.
    void SetTitle(LPCTSTR lpszTitle) override;
    BOOL OnNewDocument() override;

protected:
    DECLARE_MESSAGE_MAP()
};
