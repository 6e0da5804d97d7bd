// The FTP upload manager's source files on a real window: what AddSourceFile takes, files
// dropped on the dialog, Remove keeping the entries not selected in their order, Clear; and
// Cancel leaving the two public texts as they were.
#include "FtpManagerDlg.h"
#include "KrovApp.h"
#include "ShellTestApp.h"
#include "TestFolder.h"
#include "UiDriver.h"
#include "res/resource.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace
{

// Rows come back in index order, so the vectors compared in the test check the order of the
// entries as well as their presence. LB_GETTEXT is told no buffer size, so an entry has to fit in
// 520 bytes with its terminator.
std::vector<std::string> Items(HWND hList)
{
    std::vector<std::string> items;
    int nCount = static_cast<int>(SendMessage(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char szText[MAX_PATH * 2] = "";
        SendMessage(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(szText));
        items.push_back(szText);
    }
    return items;
}

// The paths as the shell hands them to a window they are dropped on.
HDROP DropOf(const std::vector<std::string>& paths)
{
    // The block after DROPFILES is a run of zero-terminated names closed by one more zero: {"a",
    // "bc"} becomes a, 0, b, c, 0, 0. Copying by size() rather than as a C string keeps the inner
    // zeros.
    std::string list;
    for (const std::string& path : paths)
        list += path + '\0';
    list += '\0';
    // Zeroed memory leaves fWide at FALSE, which marks the names as ANSI text, matching the char
    // strings copied in.
    HGLOBAL hDrop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size());
    DROPFILES* pDrop = static_cast<DROPFILES*>(GlobalLock(hDrop));
    // pFiles is an offset in bytes from the start of the structure, not a pointer.
    pDrop->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<char*>(pDrop) + sizeof(DROPFILES), list.data(), list.size());
    GlobalUnlock(hDrop);
    // By the WM_DROPFILES convention the receiver releases the block with DragFinish, so nothing
    // is freed here.
    return static_cast<HDROP>(hDrop);
}

TEST(FtpManager, SourceFilesAddedDroppedRemovedAndCleared)
{
    CScratchFolder folder;
    folder.Touch(_T("a.swf"), "a");
    folder.Touch(_T("b.swf.html"), "b");
    CString strA = folder.File(_T("a.swf")), strB = folder.File(_T("b.swf.html"));
    theApp.m_pMainWnd = TestMainWindow();
    CFtpManagerDlg dialog;
    // These calls come before the dialog has a window; the entries still have to appear in the
    // list once DoModal builds it, which the check of shown proves.
    EXPECT_TRUE(dialog.AddSourceFile(strA));
    EXPECT_FALSE(dialog.AddSourceFile(strA)); // exactly that text is there
    EXPECT_TRUE(dialog.AddSourceFile(strB));
    EXPECT_FALSE(dialog.AddSourceFile(folder.File(_T("missing.swf"))));
    dialog.m_strSession = "kept";
    dialog.m_strSessionArray = "0100";
    std::vector<std::string> shown, dropped, removed, cleared;
    std::string strStatus;
    INT_PTR nResult = 0;
    WhileModal([&] { nResult = dialog.DoModal(); },
               [&] {
                   HWND hDlg = WaitForWindow("FTP Manager");
                   ASSERT_NE(nullptr, hDlg);
                   HWND hSources = GetDlgItem(hDlg, IDC_FTP_SOURCES);
                   shown = Items(hSources);
                   strStatus = WindowText(GetDlgItem(hDlg, IDC_FTP_STATUS));
                   std::string c = std::string(folder.Path()) + "\\c.txt";
                   // The drop is looser than AddSourceFile: c.txt was never created and a.swf is
                   // already listed, yet both are appended, giving a, b, c, a.
                   SendMessage(hDlg, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({c, std::string(strA)})), 0);
                   dropped = Items(hSources);
                   // Rows 0 and 2 of a, b, c, a are selected, so Remove leaves b, a. An index that
                   // shifted after the first deletion would take the wrong row.
                   SendMessage(hSources, LB_SETSEL, TRUE, 0);
                   SendMessage(hSources, LB_SETSEL, TRUE, 2);
                   Click(hDlg, IDC_FTP_REMOVE);
                   removed = Items(hSources);
                   Click(hDlg, IDC_FTP_CLEAR);
                   cleared = Items(hSources);
                   Click(hDlg, IDCANCEL);
               });
    theApp.m_pMainWnd = NULL;
    std::string a(strA), b(strB);
    EXPECT_EQ((std::vector<std::string>{a, b}), shown);
    EXPECT_EQ("Disconnected.", strStatus);
    std::string c = std::string(folder.Path()) + "\\c.txt";
    EXPECT_EQ((std::vector<std::string>{a, b, c, a}), dropped);
    EXPECT_EQ((std::vector<std::string>{b, a}), removed);
    EXPECT_TRUE(cleared.empty());
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ(CString("kept"), dialog.m_strSession);
    EXPECT_EQ(CString("0100"), dialog.m_strSessionArray);
}

} // namespace
