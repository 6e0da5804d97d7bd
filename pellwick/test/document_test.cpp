// The document without its windows: the gallery's order, failed saves, temporary names, the
// command line's file.
#include <gtest/gtest.h>

#include "MainFrm.h"
#include "PellwickDoc.h"
#include "ShellUtil.h"

namespace
{

// Checks the document's state without any window: the gallery, one level of undo and redo, saving,
// temporary names and the command line's path. Pictures are told apart by width alone, so this
// helper gives the document a new picture of the wanted width and marks it modified. The tests
// then read widths back to see which picture ended up where.
void Fill(CPellwickDoc& doc, int nWidth)
{
    doc.GetImage().GetObjectDataPtr()->Create(nWidth, 4, 24);
    doc.SetModifiedFlag(TRUE);
}

TEST(Document, GalleryKeepsTheTwentyNewestInOrder)
{
    CPellwickDoc doc;
    doc.AddToGallery(); // nothing loaded: nothing kept
    EXPECT_EQ(doc.GetGalleryCount(), 0);
    // Widths 1 to 21 go in, one more than fits. Width 1 drops out, leaving 2 at index 0 and 21 at
    // index 19.
    for (int i = 1; i <= 21; ++i) {
        Fill(doc, i);
        doc.AddToGallery();
    }
    ASSERT_EQ(doc.GetGalleryCount(), 20);
    EXPECT_EQ(doc.GetGalleryItem(0).image.GetObjectDataPtr()->GetWidth(), 2);
    EXPECT_EQ(doc.GetGalleryItem(19).image.GetObjectDataPtr()->GetWidth(), 21);
    EXPECT_TRUE(doc.GalleryHasUnsaved());
    // Taking one out keeps the newest.
    doc.RemoveGalleryItem(5);
    ASSERT_EQ(doc.GetGalleryCount(), 19);
    EXPECT_EQ(doc.GetGalleryItem(18).image.GetObjectDataPtr()->GetWidth(), 21);
    // There is room for one again, so width 30 goes to the end and width 2 stays at index 0.
    Fill(doc, 30);
    doc.AddToGallery();
    EXPECT_EQ(doc.GetGalleryCount(), 20);
    EXPECT_EQ(doc.GetGalleryItem(19).image.GetObjectDataPtr()->GetWidth(), 30);
    // An unmodified document takes the chosen entry out of the gallery.
    doc.SetModifiedFlag(FALSE);
    doc.SwapWithGalleryItem(0);
    EXPECT_EQ(doc.GetImage().GetObjectDataPtr()->GetWidth(), 2);
    EXPECT_EQ(doc.GetGalleryCount(), 19);
    // A modified one trades places with it.
    Fill(doc, 40);
    // Width 2 has left the gallery, so index 0 now holds width 3; the document gets that and 40
    // takes its place.
    doc.SwapWithGalleryItem(0);
    EXPECT_EQ(doc.GetImage().GetObjectDataPtr()->GetWidth(), 3);
    EXPECT_EQ(doc.GetGalleryItem(0).image.GetObjectDataPtr()->GetWidth(), 40);
    doc.ClearGallery();
    EXPECT_EQ(doc.GetGalleryCount(), 0);
    EXPECT_FALSE(doc.GalleryHasUnsaved());
}

TEST(Document, UndoAndRedoOneLevelEach)
{
    CPellwickDoc doc;
    Fill(doc, 5);
    // The state is saved before the change: width 5 is kept, then the picture becomes 7 wide.
    doc.SaveUndo("Crop");
    doc.GetImage().GetObjectDataPtr()->Create(7, 4, 24);
    EXPECT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(doc.GetImage().GetObjectDataPtr()->GetWidth(), 5);
    // The single level is used up, and width 7 now waits for Redo(), which in turn makes Undo()
    // possible again.
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(doc.CanRedo());
    doc.Redo();
    EXPECT_EQ(doc.GetImage().GetObjectDataPtr()->GetWidth(), 7);
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
}

TEST(Document, FailedSaveKeepsPathAndModifiedState)
{
    SetUnattendedAnswer(IDOK);
    CPellwickDoc doc;
    Fill(doc, 8);
    EXPECT_FALSE(doc.SaveToFile("Z:\\no\\such\\folder\\picture.png", TRUE));
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_TRUE(doc.IsModified());
    // An extension without a known picture format fails too.
    EXPECT_FALSE(doc.SaveToFile("picture.unknown", TRUE));
    char szPath[MAX_PATH];
    GetTempPathA(MAX_PATH, szPath);
    // GetTempPathA() ends the path with a backslash, so the name can follow directly.
    strcat(szPath, "pw_saved.png");
    EXPECT_TRUE(doc.SaveToFile(szPath, TRUE));
    EXPECT_STREQ(doc.GetPathName(), szPath);
    // Only the successful save sets the path and clears the modified flag.
    EXPECT_FALSE(doc.IsModified());
    DeleteFileA(szPath);
    SetUnattendedAnswer(0);
}

TEST(Document, TempNamesAreNumberedAndTheFirstComesBack)
{
    CPellwickDoc doc;
    CString strFirst = doc.MakeTempFileName("\\edit", "Untitled", ".bmp", FALSE);
    EXPECT_NE(strFirst.Find("\\~pellwick_test\\edit\\Untitled.bmp"), -1) << (LPCTSTR)strFirst;
    std::vector<CString> made;
    CString strName = strFirst;
    // Each file has to be created, because a name counts as taken only once its file exists.
    // Untitled.bmp leads to Untitled1.bmp, and after 100 rounds no name is free.
    for (int i = 0; i < 100; ++i) {
        HANDLE h = CreateFileA(strName, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        CloseHandle(h);
        made.push_back(strName);
        strName = doc.MakeTempFileName("\\edit", "Untitled", ".bmp", FALSE);
        if (i == 0)
            EXPECT_NE(strName.Find("Untitled1.bmp"), -1) << (LPCTSTR)strName;
    }
    // All 100 there: the unnumbered name again.
    EXPECT_STREQ(strName, strFirst);
    // Files left behind would shift the numbering of the next run.
    for (const CString& s : made)
        DeleteFileA(s);
}

TEST(Document, CommandLineFileResolvesRelativeAndUncPaths)
{
    // The quotes go and the space inside stays.
    EXPECT_STREQ(CMainFrame::CommandLinePath("\"C:\\pictures\\a b.png\"", "C:\\prog\\"), "C:\\pictures\\a b.png");
    EXPECT_STREQ(CMainFrame::CommandLinePath("shot.bmp", "C:\\prog\\"), "C:\\prog\\shot.bmp");
    // The parent step is resolved against the given folder: bin is dropped and up takes its place.
    EXPECT_STREQ(CMainFrame::CommandLinePath("..\\up\\shot.bmp", "C:\\prog\\bin\\"), "C:\\prog\\up\\shot.bmp");
    EXPECT_STREQ(CMainFrame::CommandLinePath("\\\\server\\share\\x.bmp", "C:\\prog\\"), "\\\\server\\share\\x.bmp");
    // 3 + 300 + 4 = 307 characters, more than MAX_PATH (260), must come back without being cut.
    CString strLong = "C:\\" + CString('d', 300) + ".bmp";
    EXPECT_EQ(CMainFrame::CommandLinePath(strLong, "C:\\prog\\").GetLength(), strLong.GetLength());
}

} // namespace
