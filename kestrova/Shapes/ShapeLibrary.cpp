// ShapeLibrary.cpp: the note library and its file.
#include "ShapeLibrary.h"

#include "AppWindows.h"
#include "NewShapeDlg.h"
#include "Shape.h"
#include "ShapeFormat.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <stdlib.h>

namespace
{
// The folder of a path: up to, not including, its last backslash.
CString FolderOf(const CString& strPath)
{
    // A bare file name has no folder and gives an empty string, which Save2 turns into the current
    // folder.
    int nSlash = strPath.ReverseFind(_T('\\'));
    return nSlash >= 0 ? strPath.Left(nSlash) : CString();
}

// Puts the written file in the library's place; where the system cannot replace a file in
// one step (Windows 9x), the old one goes first.
BOOL ReplaceWithFile(LPCTSTR pszWritten, LPCTSTR pszPath)
{
    if (::MoveFileExA(pszWritten, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    // Any other error means that the system knows the call but could not do it; the old file must
    // then stay, so it is not deleted.
    if (::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return FALSE;
    ::DeleteFileA(pszPath);
    return ::MoveFileA(pszWritten, pszPath);
}
} // namespace

CShapeLibrary::CShapeLibrary() : m_bModified(FALSE), m_hOwner(NULL)
{
    DbgTrace(3, "[CShapeLibrary: Constructor]");
}

CShapeLibrary::~CShapeLibrary()
{
    DbgTrace(3, "[CShapeLibrary: Destructor]");
    Free();
}

void CShapeLibrary::Free()
{
    DbgTrace(3, "[CShapeLibrary::Free]");
    if (m_entries.empty())
        return;
    // The list is emptied before the first delete, so code reached from a note's destructor finds
    // no entry that points to a note already gone.
    std::vector<_SHAPEINFO*> entries;
    entries.swap(m_entries);
    for (_SHAPEINFO* pInfo : entries) {
        // The entry always belongs to the library, the note only when bOwned says so.
        if (pInfo->bOwned)
            delete pInfo->pShape;
        delete pInfo;
    }
    m_bModified = FALSE;
    m_strPath.Empty();
    m_strFolder.Empty();
}

BOOL CShapeLibrary::IsModified() const
{
    // An empty library never counts as modified, which fits Save2: it writes no file without
    // notes.
    if (m_entries.empty())
        return FALSE;
    if (m_bModified)
        return TRUE;
    for (const _SHAPEINFO* pInfo : m_entries) {
        if (pInfo->pShape->IsModified())
            return TRUE;
    }
    return FALSE;
}

BOOL CShapeLibrary::SaveModified()
{
    DbgTrace(3, "[CShapeLibrary::SaveModified]");
    // TRUE comes back only after a save; nothing to save, a refusal and a failed save all give
    // FALSE.
    if (!IsModified() || AppShowQuestion(IDS_NOTE_LIBRARY_MODIFIED) != IDYES)
        return FALSE;
    if (!m_strPath.IsEmpty())
        return Save();
    // A library without a file yet asks for a path first.
    CString strPath;
    return GetShapeLibPath(strPath, FALSE) && Save2(strPath);
}

void CShapeLibrary::SetPath(LPCTSTR pszPath)
{
    m_strPath = pszPath;
    m_strFolder = FolderOf(m_strPath);
}

BOOL CShapeLibrary::Load(LPCTSTR pszPath)
{
    DbgTrace(3, "[CShapeLibrary::Load]: %s", pszPath);
    SaveModified();
    // Opened before Free, so a path that cannot be opened leaves the present notes alone.
    FILE* pFile = _tfopen(pszPath, _T("rb"));
    if (pFile == NULL)
        return FALSE;
    Free();
    ShapeFileSource source(pFile);
    int32_t nCount = 0;
    // From here the old notes are gone: a bad header leaves the library empty. Reading the header
    // also moves the file position to the first record, where LoadShape goes on.
    if (!ReadShapeLibraryHeader(source, nCount)) {
        fclose(pFile);
        return FALSE;
    }
    // Up to the first record that cannot be read whole: a damaged note is not kept, and
    // nothing after it is trusted.
    for (int32_t i = 0; i < nCount; ++i) {
        CShape* pShape = new CShape;
        if (!pShape->LoadShape(pFile, m_hOwner)) {
            DbgTrace(1, "  Error: note %d of the library could not be read", (int)i);
            // Not yet in the list, so it has to be deleted here.
            delete pShape;
            break;
        }
        // A note fresh from the file equals its stored form and must not cause a question about
        // saving.
        pShape->SetModified(FALSE);
        AppendShape(pShape);
    }
    fclose(pFile);
    m_bModified = FALSE;
    SetPath(pszPath);
    return TRUE;
}

BOOL CShapeLibrary::Save()
{
    DbgTrace(3, "[CShapeLibrary::Save]");
    if (m_strPath.IsEmpty())
        return FALSE;
    return Save2(m_strPath);
}

BOOL CShapeLibrary::WriteFile(FILE* pFile)
{
    ShapeFileSink sink(pFile);
    // The count goes out ahead of the records, so one note that cannot be saved fails the whole
    // file.
    if (!WriteShapeLibraryHeader(sink, (uint32_t)m_entries.size()))
        return FALSE;
    for (_SHAPEINFO* pInfo : m_entries) {
        if (!pInfo->pShape->SaveShape(pFile))
            return FALSE;
    }
    // Flushed first, because a full disk may show only when the buffered bytes are really written.
    return fflush(pFile) == 0 && !ferror(pFile);
}

BOOL CShapeLibrary::Save2(LPCTSTR pszPath)
{
    DbgTrace(3, "[CShapeLibrary::Save2]: %s", pszPath);
    // Refused before any file is touched, so an existing library is not replaced by an empty one.
    if (m_entries.empty())
        return FALSE;
    // Written beside the library first, so that a failure leaves the old file whole.
    CString strFolder = FolderOf(pszPath);
    TCHAR szWritten[MAX_PATH] = _T("");
    // The same folder keeps both files on one volume, where a move is a rename and not a copy.
    // With 0 as its number the call also creates the file, so the failure path below has to delete
    // it.
    if (!::GetTempFileNameA(strFolder.IsEmpty() ? _T(".") : (LPCTSTR)strFolder, _T("shp"), 0, szWritten)) {
        DbgTrace(1, "  Error: no file could be made beside %s, error=0x%08lx", pszPath, ::GetLastError());
        return FALSE;
    }
    FILE* pFile = _tfopen(szWritten, _T("wb"));
    BOOL bWritten = pFile != NULL && WriteFile(pFile);
    // Closing writes out what is still buffered, so its result counts too. It also has to come
    // before the replacement, as an open file could not be moved.
    if (pFile != NULL && fclose(pFile) != 0)
        bWritten = FALSE;
    if (!bWritten || !ReplaceWithFile(szWritten, pszPath)) {
        DbgTrace(1, "  Error: the library %s was not written, error=0x%08lx", pszPath, ::GetLastError());
        ::DeleteFileA(szWritten);
        return FALSE;
    }
    // Only now, with the new file in place, do the notes count as saved; after a failure they stay
    // modified and can be saved again.
    for (_SHAPEINFO* pInfo : m_entries)
        pInfo->pShape->SetModified(FALSE);
    m_bModified = FALSE;
    SetPath(pszPath);
    return TRUE;
}

void CShapeLibrary::New()
{
    DbgTrace(3, "[CShapeLibrary::New]");
    SaveModified();
    Free();
}

CShape* CShapeLibrary::CreateNewShape()
{
    DbgTrace(3, "[CShapeLibrary::CreateNewShape]");
    CShape* pShape = new CShape;
    CNewShapeDlg dlg;
    dlg.m_strName.Format(_T("New Note %d"), CShape::GetShapeCount());
    dlg.m_strWidth = _T("300");
    dlg.m_strHeight = _T("200");
    dlg.m_strText.LoadString(IDS_NOTE_DEFAULT_TEXT);
    // Nothing else knows the note yet, so a cancelled dialog only has to delete it.
    if (dlg.DoModal() != IDOK) {
        delete pShape;
        return NULL;
    }
    pShape->SetName(dlg.m_strName);
    // A random corner from 100 to 199 on both axes, so that new notes do not all cover each other.
    int x = rand() % 100 + 100;
    int y = rand() % 100 + 100;
    BOOL bCreated;
    if (!dlg.m_bImage) {
        if (dlg.m_bShape)
            pShape->SetSimpleShape(dlg.m_nKind);
        else
            pShape->m_nType = CShape::TYPE_PLAIN;
        // Text that does not start with a number gives 0. With the dialog's defaults and a corner
        // at (150, 120) the rectangle is (150, 120, 450, 320).
        int nWidth = _tcstol(dlg.m_strWidth, NULL, 10), nHeight = _tcstol(dlg.m_strHeight, NULL, 10);
        pShape->SetFillColor(dlg.m_crShape);
        pShape->SetText(dlg.m_strText);
        pShape->m_bTransparentBackground = dlg.m_bTransparentBackground;
        pShape->SetModified();
        bCreated = pShape->CreateShape(dlg.m_strName, NULL, FALSE, m_hOwner, CRect(x, y, x + nWidth, y + nHeight));
    } else {
        pShape->SetText(dlg.m_strText);
        // A picture without a shape passes -1 in place of a kind. The typed width and height are
        // not used here; the rectangle below starts at 100 by 100.
        pShape->SetImageShape(dlg.m_bShape ? dlg.m_nKind : -1, dlg.m_bTransparent, dlg.m_crTransparent);
        bCreated =
            pShape->CreateShape3(dlg.m_strName, dlg.m_strImagePath, TRUE, m_hOwner, CRect(x, y, x + 100, y + 100));
    }
    if (!bCreated) {
        delete pShape;
        AppShowError(IDS_CANNOT_CREATE_NOTE, MB_OK);
        return NULL;
    }
    pShape->SetModified();
    pShape->ShowShape();
    // The library takes the note over last, so the failure paths above can delete it without
    // touching the list.
    AppendShape(pShape);
    return pShape;
}

void CShapeLibrary::AppendShape(CShape* pShape)
{
    // TRUE hands the note to the library: Free and DeleteShape will delete it.
    m_entries.push_back(new _SHAPEINFO{pShape, TRUE});
}

BOOL CShapeLibrary::DeleteShape(CShape* pShape)
{
    DbgTrace(3, "[CShapeLibrary::DeleteShape]");
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->pShape != pShape)
            continue;
        _SHAPEINFO* pInfo = *it;
        // Out of the list before the delete, so the list never holds a pointer to a destroyed
        // note. The iterator is invalid from here on, and the return below ends the loop.
        m_entries.erase(it);
        if (pInfo->bOwned)
            delete pInfo->pShape;
        delete pInfo;
        return TRUE;
    }
    return FALSE;
}

BOOL CShapeLibrary::FillListCtrl(CListCtrl* pList)
{
    DbgTrace(3, "[CShapeLibrary::FillListCtrl]");
    pList->DeleteAllItems();
    for (int i = 0; i < GetCount(); ++i) {
        CShape* pShape = m_entries[i]->pShape;
        // Each row carries the bare note pointer, so the control must be filled again once a note
        // has been deleted.
        pList->InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, i, pShape->GetName(), 0, 0, 0, (LPARAM)pShape);
    }
    return TRUE;
}

BOOL CShapeLibrary::InsertClone(int nIndex, CShape* pShape)
{
    DbgTrace(3, "[CShapeLibrary::InsertClone]: %d", nIndex);
    // The index must name an existing entry. On FALSE the note was not taken over and stays with
    // the caller.
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    pShape->SetModified();
    // Directly after the entry at nIndex: with three notes and index 1 the clone becomes entry 2
    // and the old entry 2 becomes 3.
    m_entries.insert(m_entries.begin() + nIndex + 1, new _SHAPEINFO{pShape, TRUE});
    return TRUE;
}

_SHAPEINFO* CShapeLibrary::ExtractShape(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return NULL;
    _SHAPEINFO* pInfo = m_entries[nIndex];
    // Nothing is freed: the caller now holds the entry and its note, and can give them back
    // through InsertShape2.
    m_entries.erase(m_entries.begin() + nIndex);
    return pInfo;
}

_SHAPEINFO* CShapeLibrary::GetShapeInfo(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_entries[nIndex] : NULL;
}

CShape* CShapeLibrary::GetShape(int nIndex) const
{
    _SHAPEINFO* pInfo = GetShapeInfo(nIndex);
    return pInfo != NULL ? pInfo->pShape : NULL;
}

BOOL CShapeLibrary::InsertShape2(int nIndex, _SHAPEINFO* pInfo)
{
    // Counted in the list as it stands after ExtractShape: taking A out of A, B, C leaves B, C,
    // and index 0 then gives B, A, C. A refused entry stays with the caller.
    if (nIndex < 0 || nIndex >= GetCount() || pInfo == NULL)
        return FALSE;
    pInfo->pShape->SetModified();
    m_entries.insert(m_entries.begin() + nIndex + 1, pInfo);
    return TRUE;
}
