// PellwickDoc.h: the one document: the current picture with one undo and one redo copy, a
// cached copy of the selected part, and the gallery of the last 20 replaced pictures
// (oldest first). It owns the capture and file commands.
#pragma once
#include <afxwin.h>

#include <deque>
#include <memory>

#include "ImageObjectEx.h"

struct GalleryEntry {
    CImageObjectEx image;
    CString strPath;
    CString strTitle;
    bool bUnsaved;
};

class CPellwickDoc : public CDocument
{
    DECLARE_DYNCREATE(CPellwickDoc)
public:
    static const int GALLERY_SIZE = 20;

    CPellwickDoc();
    ~CPellwickDoc() override;

    CImageObjectEx& GetImage() { return m_Image; }
    CImageObjectEx& GetSelectionImage();
    CImageObjectEx& GetImageToActOn();
    bool IsImageLoaded() const { return m_Image.GetObjectDataPtr()->IsLoaded(); }

    void SaveUndo(LPCTSTR pszOperation);
    void SaveRedo();
    void ClearUndo();
    void ClearRedo();
    BOOL CanUndo() const { return m_bUndo; }
    BOOL CanRedo() const { return m_bRedo; }
    void Undo();
    void Redo();

    void NextFrame();
    int GetFrameCount() const { return m_Image.GetFrameCount(); }

    void AddToGallery();
    void SwapWithGalleryItem(int nIndex);
    void RemoveGalleryItem(int nIndex);
    void ClearGallery();
    BOOL GalleryHasUnsaved() const;
    int GetGalleryCount() const { return (int)m_Gallery.size(); }
    const GalleryEntry& GetGalleryItem(int nIndex) const { return *m_Gallery[nIndex]; }

    // FALSE when the type is unknown or the picture could not be written (then the
    // document keeps its path and stays modified).
    BOOL SaveToFile(LPCTSTR pszPath, BOOL bSetPath);
    CString MakeTempFileName(LPCTSTR pszSubFolder, LPCTSTR pszName, LPCTSTR pszExtension, BOOL bUseExtension);
    // The title without the size part that the view appends.
    void ResetTitle();
    // The external editor's command line for a file ("%1" or "%s" in the editor's setting
    // marks the file's place; the file path goes there quoted).
    static CString EditorCommandLine(const CString& strEditor, const CString& strFile);

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void DeleteContents() override;
    BOOL SaveModified() override;

protected:
    void OnCaptureScreen();
    void OnCaptureRepeat();
    void OnCaptureFrame();
    void OnCaptureTimer();
    void OnUpdateCaptureTimer(CCmdUI* pCmdUI);
    void OnUpdateCaptureEnabled(CCmdUI* pCmdUI);
    void OnUpdateLaterTool(CCmdUI* pCmdUI);
    void OnFileSave();
    void OnFileSaveAs();
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateImageLoaded(CCmdUI* pCmdUI);
    void OnExternalEditor();
    void OnHtmlBackground();
    DECLARE_MESSAGE_MAP()

private:
    CImageObjectEx m_Image, m_UndoImage, m_RedoImage, m_SelectionImage;
    BOOL m_bUndo, m_bRedo;
    std::deque<std::unique_ptr<GalleryEntry>> m_Gallery;
    CString m_strLastTempName;
    int m_nLastPercent;

    class CProgress : public BTIProgressNotification
    {
    public:
        CPellwickDoc* m_pDoc = NULL;
        bool OnProgress(int nPercent) override;
    } m_Progress;

    void SetProgressVisible(bool bShow);
    CString CutTitle() const;
};
