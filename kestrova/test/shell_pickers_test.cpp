// The file pickers of the note library and its images, and the folder picker, on the
// system's real dialogs.
#include "AppWindows.h"
#include "Options.h"
#include "ShellTestApp.h"
#include "TestFolder.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>

namespace
{

// The file name field of a file dialog: its own edit, or the edit of its combo box.
HWND FileNameField(HWND hDlg)
{
    for (int nId : {edt1, cmb13}) {
        HWND hField = GetDlgItem(hDlg, nId);
        if (!hField)
            continue;
        HWND hEdit = FindWindowExA(hField, NULL, "Edit", NULL);
        return hEdit ? hEdit : hField;
    }
    return NULL;
}

// The entries of a file dialog's list of file types, joined by "|".
std::string FileTypes(HWND hDlg)
{
    std::string strTypes;
    HWND hTypes = GetDlgItem(hDlg, cmb1);
    int nCount = static_cast<int>(SendMessageA(hTypes, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char szType[256] = "";
        SendMessageA(hTypes, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(szType));
        strTypes += std::string(i ? "|" : "") + szType;
    }
    return strTypes;
}

// Types a name into the file dialog with that caption and presses its OK button (or
// Cancel when pszName is NULL); the dialog's file types go to *pstrTypes.
std::function<void()> Choose(const char* pszCaption, const char* pszName, std::string* pstrTypes = NULL)
{
    return [=] {
        HWND hDlg = WaitForWindow(pszCaption);
        ASSERT_NE(nullptr, hDlg) << pszCaption;
        if (pstrTypes)
            *pstrTypes = FileTypes(hDlg);
        if (!pszName) {
            PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        HWND hField = FileNameField(hDlg);
        ASSERT_NE(nullptr, hField);
        SendMessageTimeoutA(hField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszName), SMTO_ABORTIFHUNG, 5000, NULL);
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    };
}

class NoteFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder.Touch(_T("lib.shp"), "library");
        m_other.Touch(_T("picture.bmp"), "BM");
        g_Options.put_ShapeLibIniDir(m_folder.Path());
        g_Options.put_ShapeImageIniDir(_T(""));
    }
    CScratchFolder m_folder, m_other;
};

TEST_F(NoteFiles, OpenStartsInTheRememberedFolderAndRemembersTheChosenOne)
{
    CString strPath = _T("left over");
    BOOL bChosen = FALSE;
    std::string strTypes;
    // A bare name is found in the start folder, the remembered one.
    WhileModal([&] { bChosen = GetShapeLibPath(strPath, TRUE); }, Choose("Open Notes Library", "lib.shp", &strTypes));
    EXPECT_EQ("Note Library Files (*.shp)", strTypes);
    EXPECT_TRUE(bChosen);
    EXPECT_EQ(m_folder.File(_T("lib.shp")), strPath);
    EXPECT_EQ(m_folder.Path(), g_Options.get_ShapeLibIniDir());

    // Saving: the library's extension is added to a name without one.
    WhileModal([&] { bChosen = GetShapeLibPath(strPath, FALSE); },
               Choose("Save Notes Library", static_cast<const char*>(m_other.File(_T("new")))));
    EXPECT_TRUE(bChosen);
    EXPECT_EQ(m_other.File(_T("new.shp")), strPath);
    EXPECT_EQ(m_other.Path(), g_Options.get_ShapeLibIniDir());

    // Cancel: an empty path, and the folder stays.
    strPath = _T("left over");
    WhileModal([&] { bChosen = GetShapeLibPath(strPath, TRUE); }, Choose("Open Notes Library", NULL));
    EXPECT_FALSE(bChosen);
    EXPECT_TRUE(strPath.IsEmpty());
    EXPECT_EQ(m_other.Path(), g_Options.get_ShapeLibIniDir());
}

TEST_F(NoteFiles, ImageIsOpenedAndItsFolderRemembered)
{
    CString strPath;
    BOOL bChosen = FALSE;
    std::string strTypes;
    WhileModal([&] { bChosen = GetShapeImagePath(strPath); },
               Choose("Load Image", static_cast<const char*>(m_other.File(_T("picture.bmp"))), &strTypes));
    EXPECT_EQ("Image Files (*.bmp; *.jpg; *.gif)", strTypes);
    EXPECT_TRUE(bChosen);
    EXPECT_EQ(m_other.File(_T("picture.bmp")), strPath);
    EXPECT_EQ(m_other.Path(), g_Options.get_ShapeImageIniDir());
    EXPECT_EQ(m_folder.Path(), g_Options.get_ShapeLibIniDir()) << "the library's folder is its own";
}

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    DWORD nProcess = 0;
    GetWindowThreadProcessId(hWnd, &nProcess);
    char szClass[16] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (nProcess != GetCurrentProcessId() || !IsWindowVisible(hWnd) || lstrcmpA(szClass, "#32770") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

// A visible dialog window of this process (the test's main window is none).
HWND WaitForDialog()
{
    for (int i = 0; i < 500; ++i) {
        HWND hFound = NULL;
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&hFound));
        if (hFound)
            return hFound;
        Sleep(20);
    }
    return NULL;
}

TEST(FolderPicker, ShowsItsTitleAndCancelGivesAnEmptyPath)
{
    CString strFolder = _T("left over");
    std::string strTexts;
    bool bDisabledOwner = false;
    HWND hOwner = TestMainWindow()->GetSafeHwnd();
    WhileModal([&] { strFolder = GetSHPath(hOwner); },
               [&] {
                   HWND hDlg = WaitForDialog();
                   ASSERT_NE(nullptr, hDlg);
                   bDisabledOwner = !IsWindowEnabled(hOwner);
                   for (HWND h : ChildWindows(hDlg))
                       strTexts += WindowText(h) + "|";
                   PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
               });
    EXPECT_TRUE(strFolder.IsEmpty());
    EXPECT_NE(std::string::npos, strTexts.find("Choose Folder|")) << strTexts;
    EXPECT_TRUE(bDisabledOwner) << "owned by the given window";
}

} // namespace
