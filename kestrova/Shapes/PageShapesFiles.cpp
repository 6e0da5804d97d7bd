// PageShapesFiles.cpp: the Notes page's library files: load, save, save as, new.
#include "PageShapes.h"

#include "AppWindows.h"
#include "dbg_util.h"
#include "res/resource.h"

void CPageShapes::OnBtnLoadLib()
{
    DbgTrace(3, "[CPageShapes::OnBtnLoadLib]");
    CString strPath;
    if (!GetShapeLibPath(strPath, TRUE)) {
        DbgTrace(1, "  Could not get shape library path!");
        return;
    }
    if (!m_library.Load(strPath)) {
        AppShowError(IDS_CANNOT_LOAD_NOTE_LIBRARY, MB_OK);
        m_library.FillListCtrl(&m_wndList);
        RepaintPreview();
        return;
    }
    m_library.FillListCtrl(&m_wndList);
    SelectRange(0, 0);
    m_wndList.SetFocus();
    StoreShapeLibPathOption(strPath);
}

void CPageShapes::OnBtnSaveLib()
{
    DbgTrace(3, "[CPageShapes::OnBtnSaveLib]");
    if (m_library.GetPath().IsEmpty()) {
        OnBtnSaveLibAs();
        return;
    }
    if (m_library.GetCount() == 0) {
        AppShowWarning(IDS_NOTHING_TO_SAVE, MB_OK);
        return;
    }
    if (!m_library.Save())
        AppShowError(IDS_CANNOT_SAVE_NOTE_LIBRARY, MB_OK);
}

void CPageShapes::OnBtnSaveLibAs()
{
    DbgTrace(3, "[CPageShapes::OnBtnSaveLibAs]");
    if (m_library.GetCount() == 0) {
        AppShowWarning(IDS_NOTHING_TO_SAVE, MB_OK);
        return;
    }
    CString strPath;
    if (!GetShapeLibPath(strPath, FALSE))
        return;
    if (!m_library.Save2(strPath)) {
        AppShowError(IDS_CANNOT_SAVE_NOTE_LIBRARY, MB_OK);
        return;
    }
    StoreShapeLibPathOption(strPath);
}

void CPageShapes::OnBtnNewLib()
{
    DbgTrace(3, "[CPageShapes::OnBtnNewLib]");
    m_library.New();
    m_wndList.DeleteAllItems();
    RepaintPreview();
}
