// Pellwick's small windows on the screen: the hot-keys page, the wait dialog and the status
// bar's progress, the data object of a dragged picture.
#include <gtest/gtest.h>

#include "HotKeys.h"
#include "HotkeyPage.h"
#include "ImageDataObject.h"
#include "PellwickApp.h"
#include "WaitDialog.h"
#include "res/resource.h"

namespace
{

// Exercises the hot-keys page, the wait dialog and the drag objects through real windows and COM
// calls. The dialogs share one visible host window, created on first use and kept until the
// process ends. The hot-key test also works on the global theApp.HotKeys, so it sets the defaults
// both before and after its changes.
CWnd* Host()
{
    static CWnd* s_pWnd = NULL;
    if (!s_pWnd) {
        s_pWnd = new CWnd;
        s_pWnd->CreateEx(0, AfxRegisterWndClass(0), "Pellwick test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 640,
                         480, NULL, NULL);
    }
    return s_pWnd;
}

TEST(HotkeyPage, ShowsTheTableAndTakesChanges)
{
    SetDefaultHotKeys(theApp.HotKeys);
    theApp.ActivateHotKeys = 0;
    CHotkeyPage page;
    ASSERT_TRUE(page.Create(IDD_HOTKEYS, Host()));
    UINT nCtrl, nShift, nAlt, nKey;
    // Gives the control IDs of table row 3, which the checks below expect to hold Ctrl and the key
    // A by default.
    CHotkeyPage::RowControls(3, nCtrl, nShift, nAlt, nKey);
    EXPECT_EQ(page.IsDlgButtonChecked(nCtrl), (UINT)BST_CHECKED);
    EXPECT_EQ(page.IsDlgButtonChecked(nAlt), (UINT)BST_UNCHECKED);
    EXPECT_EQ(page.SendDlgItemMessage(nKey, CB_GETCOUNT), KEY_TABLE_SIZE);
    EXPECT_EQ(page.SendDlgItemMessage(nKey, CB_GETCURSEL), KeyTableIndex('A'));
    // Nothing changed: nothing registered again.
    EXPECT_FALSE(page.Apply());
    page.CheckDlgButton(nAlt, BST_CHECKED);
    page.SendDlgItemMessage(nKey, CB_SETCURSEL, KEY_TABLE_SIZE - 1); // None
    EXPECT_TRUE(page.Apply());
    EXPECT_EQ(theApp.HotKeys[3].nKey, HOTKEY_NONE);
    // Only Alt was ticked here, so the Shift in the result comes from the default and shows that
    // Apply() kept it.
    EXPECT_EQ(theApp.HotKeys[3].nModifiers, MOD_CONTROL | MOD_SHIFT | MOD_ALT);
    // A key that is "None" still shows the modifiers it holds.
    EXPECT_STREQ(HotkeyText(theApp.HotKeys[3]), "Ctrl+Shift+Alt+None");
    page.DestroyWindow();
    // The table outlives this test, so row 3 must not stay changed. The texts below cover a row
    // with modifiers and one without.
    SetDefaultHotKeys(theApp.HotKeys);
    EXPECT_STREQ(HotkeyText(theApp.HotKeys[1]), "Ctrl+Shift+PrtScr");
    EXPECT_STREQ(HotkeyText(theApp.HotKeys[7]), "F11");
}

TEST(WaitDialog, CancelEndsTheRunAndThePump)
{
    int nRun = 1;
    CProgressWaitDlg dialog(&nRun, "Working", Host());
    // The constructor creates the window itself, so there is no separate call to show it.
    ASSERT_TRUE(dialog.m_hWnd != NULL);
    EXPECT_EQ(dialog.GetDlgItem(IDC_PROGRESS)->SendMessage(PBM_GETPOS), 0);
    dialog.SetPos(40);
    EXPECT_EQ(dialog.GetDlgItem(IDC_PROGRESS)->SendMessage(PBM_GETPOS), 40);
    EXPECT_EQ(dialog.PumpMessages(), 1);
    // Sent, not posted: OnCancel() has run when this returns, without any pumping.
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(nRun, 0);
    // The window is gone, so the pump reports 0 at once. The destructor then calls Close() again,
    // which finds no window to destroy.
    EXPECT_EQ(dialog.PumpMessages(), 0);
}

TEST(DragSource, OneMetafileFormatAndTheEnumeratorContract)
{
    HDC hMeta = CreateEnhMetaFileA(NULL, NULL, NULL, NULL);
    Rectangle(hMeta, 0, 0, 10, 10);
    IDataObject* pObject = CreateImageDataObjectFromMetafile(CloseEnhMetaFile(hMeta));
    ASSERT_NE(pObject, nullptr);
    FORMATETC bitmap = {CF_BITMAP, NULL, DVASPECT_CONTENT, -1, TYMED_GDI};
    FORMATETC metafile = {CF_ENHMETAFILE, NULL, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    STGMEDIUM medium;
    // An object made from a metafile offers that one format and refuses a bitmap.
    EXPECT_EQ(pObject->GetData(&bitmap, &medium), DV_E_FORMATETC);
    EXPECT_EQ(pObject->QueryGetData(&metafile), S_OK);
    ASSERT_EQ(pObject->GetData(&metafile, &medium), S_OK);
    EXPECT_EQ(medium.tymed, (DWORD)TYMED_ENHMF);
    // The caller owns the medium that GetData() filled and has to release it.
    ReleaseStgMedium(&medium);
    IEnumFORMATETC* pEnum = NULL;
    EXPECT_EQ(pObject->EnumFormatEtc(DATADIR_SET, &pEnum), E_FAIL);
    ASSERT_EQ(pObject->EnumFormatEtc(DATADIR_GET, &pEnum), S_OK);
    FORMATETC formats[2];
    // Neither expected count is 9, so a Next() that failed to write the count would show.
    ULONG nFetched = 9;
    EXPECT_EQ(pEnum->Next(2, formats, &nFetched), S_FALSE); // fewer than asked
    EXPECT_EQ(nFetched, 1u);
    EXPECT_EQ(formats[0].cfFormat, CF_ENHMETAFILE);
    EXPECT_EQ(pEnum->Next(1, formats, &nFetched), S_FALSE);
    EXPECT_EQ(nFetched, 0u);
    // Without a place for the count, only a single element may be asked for; the clone below does
    // that and gets S_OK.
    EXPECT_EQ(pEnum->Next(2, formats, NULL), E_POINTER);
    pEnum->Reset();
    EXPECT_EQ(pEnum->Skip(1), S_OK);
    EXPECT_EQ(pEnum->Skip(1), S_FALSE);
    IEnumFORMATETC* pClone = NULL;
    // A clone starts at its source's position. The skips left this one at the end, where the
    // clone's Next() would find nothing.
    pEnum->Reset();
    ASSERT_EQ(pEnum->Clone(&pClone), S_OK);
    EXPECT_EQ(pClone->Next(1, formats, NULL), S_OK);
    pClone->Release();
    pEnum->Release();
    // 0 means this was the last reference, so the calls above left none behind.
    EXPECT_EQ(pObject->Release(), 0u);
    IDropSource* pSource = CreateImageDropSource();
    // Escape cancels even with the button still down; otherwise releasing the button drops, and
    // holding it goes on.
    EXPECT_EQ(pSource->QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_EQ(pSource->QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    EXPECT_EQ(pSource->QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
    pSource->Release();
}

} // namespace
