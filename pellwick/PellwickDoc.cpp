// PellwickDoc.cpp: the document's picture, undo and redo, the selection cache and the
// gallery.
#include "PellwickDoc.h"

#include "IconFile.h"
#include "MainFrm.h"
#include "PellwickApp.h"
#include "PellwickView.h"
#include "ShellUtil.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CPellwickDoc, CDocument)

CPellwickDoc::CPellwickDoc() : m_bUndo(FALSE), m_bRedo(FALSE), m_nLastPercent(-1)
{
    m_Progress.m_pDoc = this;
    RegisterIconCodec();
}

CPellwickDoc::~CPellwickDoc() {}

namespace
{
CPellwickView* DocView(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    return pos ? dynamic_cast<CPellwickView*>(pDoc->GetNextView(pos)) : NULL;
}
} // namespace

CImageObjectEx& CPellwickDoc::GetSelectionImage()
{
    CPellwickView* pView = DocView(this);
    if (!pView || !pView->HasSelection())
        return m_Image;
    if (!pView->m_bSelectionChanged)
        return m_SelectionImage;
    m_SelectionImage.Clear();
    CRect rc = pView->GetSelectionRect();
    if (rc.IsRectEmpty())
        return m_Image;
    rc.right += 1;
    rc.bottom += 1;
    m_SelectionImage.GetObjectDataPtr()->Copy(*m_Image.GetObjectDataPtr(), &rc);
    pView->m_bSelectionChanged = FALSE;
    return m_SelectionImage;
}

CImageObjectEx& CPellwickDoc::GetImageToActOn()
{
    CPellwickView* pView = DocView(this);
    return pView && pView->HasSelection() ? GetSelectionImage() : m_Image;
}

void CPellwickDoc::SaveUndo(LPCTSTR pszOperation)
{
    if (CMainFrame* pFrame = GetMainFrame()) {
        if (BCMenu* pEdit = pFrame->GetMainMenu().GetSubBCMenu(1)) {
            CString strText;
            strText.LoadString(IDS_UNDO);
            if (pszOperation && *pszOperation)
                strText += CString(" ") + pszOperation;
            pEdit->SetMenuText(0, strText, MF_BYPOSITION);
        }
    }
    m_UndoImage.Copy(m_Image, false);
    m_bUndo = TRUE;
}

void CPellwickDoc::SaveRedo()
{
    m_RedoImage.Copy(m_Image, false);
    m_bRedo = TRUE;
}

void CPellwickDoc::ClearUndo()
{
    m_UndoImage.Clear();
    m_bUndo = FALSE;
}

void CPellwickDoc::ClearRedo()
{
    m_RedoImage.Clear();
    m_bRedo = FALSE;
}

void CPellwickDoc::Undo()
{
    if (!m_bUndo)
        return;
    if (CMainFrame* pFrame = GetMainFrame())
        if (BCMenu* pEdit = pFrame->GetMainMenu().GetSubBCMenu(1)) {
            CString strText;
            strText.LoadString(IDS_UNDO);
            pEdit->SetMenuText(0, strText, MF_BYPOSITION);
        }
    SaveRedo();
    m_Image.Copy(m_UndoImage, false);
    ClearUndo();
}

void CPellwickDoc::Redo()
{
    if (!m_bRedo)
        return;
    SaveUndo("");
    m_Image.Copy(m_RedoImage, false);
    ClearRedo();
}

void CPellwickDoc::NextFrame()
{
    m_Image.NextFrame();
}

CString CPellwickDoc::CutTitle() const
{
    CString strTitle = GetTitle();
    int nBlank = strTitle.Find(' ');
    return nBlank >= 0 ? strTitle.Left(nBlank) : strTitle;
}

void CPellwickDoc::ResetTitle()
{
    SetTitle(CutTitle());
}

// The gallery keeps the replaced pictures in order, newest last; when it is full the
// oldest goes.
void CPellwickDoc::AddToGallery()
{
    if (!IsModified() || !IsImageLoaded())
        return;
    if ((int)m_Gallery.size() >= GALLERY_SIZE)
        m_Gallery.pop_front();
    std::unique_ptr<GalleryEntry> entry(new GalleryEntry);
    entry->image.Copy(m_Image, false);
    entry->strPath = GetPathName();
    entry->strTitle = CutTitle();
    entry->bUnsaved = true;
    m_Gallery.push_back(std::move(entry));
    ClearUndo();
    ClearRedo();
}

void CPellwickDoc::SwapWithGalleryItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_Gallery.size())
        return;
    GalleryEntry& entry = *m_Gallery[nIndex];
    if (IsModified()) {
        GalleryEntry current;
        current.image.Copy(m_Image, false);
        current.strPath = GetPathName();
        current.strTitle = CutTitle();
        current.bUnsaved = true;
        m_Image.Copy(entry.image, false);
        m_strPathName = entry.strPath;
        SetTitle(entry.strTitle);
        SetModifiedFlag(entry.bUnsaved);
        entry.image.Copy(current.image, false);
        entry.strPath = current.strPath;
        entry.strTitle = current.strTitle;
        entry.bUnsaved = current.bUnsaved;
    } else {
        m_Image.Copy(entry.image, false);
        m_strPathName = entry.strPath;
        SetTitle(entry.strTitle);
        SetModifiedFlag(entry.bUnsaved);
        m_Gallery.erase(m_Gallery.begin() + nIndex);
    }
    ClearUndo();
    ClearRedo();
    UpdateAllViews(NULL);
}

void CPellwickDoc::RemoveGalleryItem(int nIndex)
{
    if (nIndex >= 0 && nIndex < (int)m_Gallery.size())
        m_Gallery.erase(m_Gallery.begin() + nIndex);
}

void CPellwickDoc::ClearGallery()
{
    m_Gallery.clear();
}

BOOL CPellwickDoc::GalleryHasUnsaved() const
{
    for (const auto& entry : m_Gallery)
        if (entry->bUnsaved)
            return TRUE;
    return FALSE;
}

BOOL CPellwickDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

void CPellwickDoc::DeleteContents()
{
    m_Image.Clear();
    m_SelectionImage.Clear();
    ClearUndo();
    ClearRedo();
}

bool CPellwickDoc::CProgress::OnProgress(int nPercent)
{
    if (nPercent == m_pDoc->m_nLastPercent)
        return true;
    if (::GetAsyncKeyState(VK_ESCAPE) & 0x8000)
        return false;
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->GetStatusBar().SetProgressPos(nPercent);
    m_pDoc->m_nLastPercent = nPercent;
    return true;
}

void CPellwickDoc::SetProgressVisible(bool bShow)
{
    if (CMainFrame* pFrame = GetMainFrame()) {
        if (bShow)
            pFrame->GetStatusBar().SetProgressPos(0);
        pFrame->GetStatusBar().ShowProgress(bShow);
    }
}

BOOL CPellwickDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    DeleteContents();
    m_nLastPercent = -1;
    SetProgressVisible(true);
    m_Image.SetProgressNotification(&m_Progress);
    HCURSOR hOld = ::SetCursor(::LoadCursor(NULL, IDC_WAIT));
    int nResult = LoadImageFile(m_Image, lpszPathName);
    m_Image.SetProgressNotification(NULL);
    ::SetCursor(hOld);
    SetProgressVisible(false);
    if (nResult != 0) {
        m_Image.Clear();
        ShowErrorId(IDS_CANT_LOAD);
        return FALSE;
    }
    CString strFolder = lpszPathName;
    int nSlash = strFolder.ReverseFind('\\');
    if (nSlash > 0)
        ::SetCurrentDirectoryA(strFolder.Left(nSlash + 1));
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CPellwickDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    if (!theApp.PromptSaveChanges && !theApp.m_bClosing)
        return TRUE;
    theApp.m_bClosing = FALSE;
    CString strName = GetPathName();
    if (strName.IsEmpty())
        strName = GetTitle();
    if (strName.IsEmpty())
        strName = AfxLoadFrameworkString(AFX_IDS_UNTITLED, "Untitled");
    CMainFrame* pFrame = GetMainFrame();
    bool bHidden = pFrame && !pFrame->IsWindowVisible();
    if (pFrame && bHidden)
        ::SetForegroundWindow(pFrame->m_hWnd);
    CString strPrompt = AfxLoadFrameworkString(AFX_IDP_ASK_TO_SAVE, "Save changes to %1?");
    strPrompt.Replace("%1", strName);
    int nAnswer = AfxMessageBox(strPrompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE);
    if (nAnswer == IDCANCEL) {
        if (pFrame && bHidden)
            pFrame->SetTrayMode(false, false);
        return FALSE;
    }
    if (nAnswer == IDYES)
        OnFileSave();
    return TRUE;
}
