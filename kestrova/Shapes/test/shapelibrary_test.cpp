// The note library and its files, with the notes' real (hidden) windows: saved and loaded
// again to the same bytes, the shipped library among them; a note left of the screen comes
// back there; empty libraries, other versions and files that cannot be opened; libraries
// damaged or lying about their size are read up to the damage; a save that cannot finish
// leaves the old file and the flags as they were.
#include "NotesTestSupport.h"
#include "AppFiles.h"
#include "Shapes/Shape.h"
#include "Shapes/ShapeFormat.h"
#include "Shapes/ShapeLibrary.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace
{

// A hidden note made as the New Note dialog makes one.
CShape* MakeNote(const char* pszName, const CRect& rect, int nKind = CShape::KIND_ROUND_RECTANGLE)
{
    CShape* pShape = new CShape;
    pShape->SetName(pszName);
    pShape->SetSimpleShape(nKind);
    pShape->SetText(pszName);
    EXPECT_TRUE(pShape->CreateShape(pszName, NULL, FALSE, NULL, rect));
    return pShape;
}

class NoteLibrary : public ::testing::Test
{
protected:
    // Three notes: a round rectangle, an ellipse left of the screen and a picture note.
    void Fill(CShapeLibrary& library)
    {
        library.AppendShape(MakeNote("First", CRect(100, 100, 400, 300)));
        library.AppendShape(MakeNote("Left of the screen", CRect(-10, 50, 190, 150), CShape::KIND_ELLIPSE));
        m_folder.Touch(_T("arrow.bmp"), BitmapFile(40, 30, RGB(10, 20, 30)));
        CShape* pPicture = new CShape;
        pPicture->SetImageShape(-1, TRUE, RGB(192, 192, 192));
        ASSERT_TRUE(
            pPicture->CreateShape3("Picture", m_folder.File(_T("arrow.bmp")), TRUE, NULL, CRect(500, 90, 600, 190)));
        pPicture->SetName("Picture");
        library.AppendShape(pPicture);
    }
    CScratchFolder m_folder;
};

TEST_F(NoteLibrary, SavedAndLoadedAgainGivesTheSameBytes)
{
    CShapeLibrary library;
    Fill(library);
    EXPECT_TRUE(library.IsModified());
    CString strFirst = m_folder.File(_T("first.shp")), strSecond = m_folder.File(_T("second.shp"));
    ASSERT_TRUE(library.Save2(strFirst));
    EXPECT_FALSE(library.IsModified());
    EXPECT_EQ(library.GetPath(), strFirst);
    EXPECT_EQ(library.GetFolder(), m_folder.Path());
    std::string bytes = ReadFileBytes(strFirst);
    EXPECT_EQ(bytes.substr(0, SHAPE_LIBRARY_HEADER_SIZE), LibraryBytes().Header(3).str);

    CShapeLibrary again;
    ASSERT_TRUE(again.Load(strFirst));
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_FALSE(again.IsModified());
    EXPECT_EQ(again.GetShape(0)->GetName(), "First");
    EXPECT_TRUE(again.GetShape(2)->HasBitmap());
    EXPECT_EQ(again.GetShape(2)->m_nType, CShape::TYPE_PICTURE);
    // The note left of the screen stands there again.
    CRect rect;
    again.GetShape(1)->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(-10, 50, 190, 150));
    EXPECT_FALSE(again.GetShape(1)->IsWindowVisible());
    ASSERT_TRUE(again.Save2(strSecond));
    EXPECT_EQ(FirstDifference(ReadFileBytes(strSecond), bytes), "same");
}

TEST_F(NoteLibrary, TheShippedLibraryIsWhatTheProgramWrites)
{
    CString strShipped = GetAppFolder() + _T("\\default.shp");
    ASSERT_TRUE(FileExists(strShipped));
    CShapeLibrary library;
    ASSERT_TRUE(library.Load(strShipped));
    EXPECT_GE(library.GetCount(), 5);
    for (int i = 0; i < library.GetCount(); ++i)
        EXPECT_NE(library.GetShape(i)->m_hWnd, (HWND)NULL) << i;
    CString strSaved = m_folder.File(_T("saved.shp"));
    ASSERT_TRUE(library.Save2(strSaved));
    EXPECT_EQ(FirstDifference(ReadFileBytes(strSaved), ReadFileBytes(strShipped)), "same");
}

TEST_F(NoteLibrary, EmptyLibrariesOtherVersionsAndFilesThatCannotBeOpened)
{
    // An empty library never asks to be saved, and saving it touches nothing.
    CShapeLibrary library;
    library.m_bModified = TRUE;
    EXPECT_FALSE(library.IsModified());
    m_folder.Touch(_T("kept.shp"), "old content");
    EXPECT_FALSE(library.Save2(m_folder.File(_T("kept.shp"))));
    EXPECT_EQ(ReadFileBytes(m_folder.File(_T("kept.shp"))), "old content");
    EXPECT_FALSE(library.Save());

    // A library of version 101 is refused and leaves the library empty.
    Fill(library);
    m_folder.Touch(_T("v101.shp"), LibraryBytes().U16(101).Zeros(256).U32(0).str);
    EXPECT_FALSE(library.Load(m_folder.File(_T("v101.shp"))));
    EXPECT_EQ(library.GetCount(), 0);

    // A file that cannot be opened leaves the library as it was.
    Fill(library);
    ASSERT_TRUE(library.Save2(m_folder.File(_T("three.shp"))));
    EXPECT_FALSE(library.Load(m_folder.File(_T("missing.shp"))));
    EXPECT_EQ(library.GetCount(), 3);
    EXPECT_EQ(library.GetPath(), m_folder.File(_T("three.shp")));

    // A count of zero or less is an empty library.
    for (uint32_t nCount : {0u, 0x80000000u}) {
        m_folder.Touch(_T("none.shp"), LibraryBytes().Header(nCount).str);
        EXPECT_TRUE(library.Load(m_folder.File(_T("none.shp"))));
        EXPECT_EQ(library.GetCount(), 0);
    }
}

TEST_F(NoteLibrary, DamagedLibrariesAreReadUpToTheDamage)
{
    CShapeLibrary library;
    Fill(library);
    ASSERT_TRUE(library.Save2(m_folder.File(_T("good.shp"))));
    const std::string good = ReadFileBytes(m_folder.File(_T("good.shp")));
    const std::string records = good.substr(SHAPE_LIBRARY_HEADER_SIZE);
    CShapeLibrary two;
    two.AppendShape(MakeNote("First", CRect(100, 100, 400, 300)));
    two.AppendShape(MakeNote("Left of the screen", CRect(-10, 50, 190, 150), CShape::KIND_ELLIPSE));
    ASSERT_TRUE(two.Save2(m_folder.File(_T("two.shp"))));
    const std::string firstTwo = ReadFileBytes(m_folder.File(_T("two.shp"))).substr(SHAPE_LIBRARY_HEADER_SIZE);
    struct Case {
        const char* pszName;
        std::string bytes;
        int nNotes;
    };
    const Case cases[] = {
        {"a count far beyond the records", LibraryBytes().Header(0x7FFFFFFF).str + records, 3},
        {"garbage after two records", LibraryBytes().Header(1000).str + firstTwo + std::string(5000, '\xAB'), 2},
        {"cut inside the picture", LibraryBytes().Header(3).str + records.substr(0, records.size() - 100), 2},
        {"cut inside the first record", LibraryBytes().Header(3).str + records.substr(0, 40), 0},
        {"header only", LibraryBytes().Header(3).str, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_folder.Touch(_T("damaged.shp"), c.bytes);
        ASSERT_TRUE(library.Load(m_folder.File(_T("damaged.shp"))));
        EXPECT_EQ(library.GetCount(), c.nNotes);
        for (int i = 0; i < library.GetCount(); ++i)
            EXPECT_NE(library.GetShape(i)->m_hWnd, (HWND)NULL);
    }
}

TEST_F(NoteLibrary, ASaveThatCannotFinishLeavesTheFileAndTheFlags)
{
    CShapeLibrary library;
    Fill(library);
    // The library's place is taken by a folder: the written file cannot replace it.
    CString strPath = m_folder.File(_T("taken.shp"));
    ASSERT_TRUE(::CreateDirectoryA(strPath, NULL));
    EXPECT_FALSE(library.Save2(strPath));
    EXPECT_TRUE(FolderExists(strPath));
    EXPECT_TRUE(library.IsModified());
    EXPECT_TRUE(library.GetShape(0)->IsModified());
    EXPECT_TRUE(library.GetPath().IsEmpty());
    // A folder that does not exist: nothing can be written beside the library.
    EXPECT_FALSE(library.Save2(m_folder.File(_T("none\\lib.shp"))));
    EXPECT_TRUE(library.IsModified());
    // Nothing of the attempts stays behind.
    CStringList names;
    ASSERT_TRUE(FindFiles(m_folder.Path(), _T("*.*"), names));
    EXPECT_EQ(names.GetCount(), 1) << "the picture only";

    // A note whose writes fail says so.
    CString strStream = m_folder.File(_T("stream.bin"));
    m_folder.Touch(_T("stream.bin"), "x");
    FILE* pFile = _tfopen(strStream, _T("rb"));
    EXPECT_FALSE(library.GetShape(0)->SaveShape(pFile));
    EXPECT_FALSE(library.GetShape(2)->SaveShape(pFile));
    fclose(pFile);
    EXPECT_FALSE(library.GetShape(0)->SaveShape(NULL));
}

TEST_F(NoteLibrary, EntriesAreInsertedOnlyBesideExistingOnes)
{
    CShapeLibrary library;
    CShape* pLoose = MakeNote("Loose", CRect(0, 0, 100, 100));
    EXPECT_FALSE(library.InsertClone(0, pLoose)); // an empty library takes nothing
    Fill(library);
    EXPECT_FALSE(library.InsertClone(3, pLoose));
    EXPECT_FALSE(library.InsertClone(-1, pLoose));
    library.m_bModified = FALSE;
    pLoose->SetModified(FALSE);
    ASSERT_TRUE(library.InsertClone(0, pLoose));
    EXPECT_EQ(library.GetShape(1), pLoose);
    EXPECT_TRUE(library.GetShapeInfo(1)->bOwned);
    EXPECT_TRUE(pLoose->IsModified());

    EXPECT_EQ(library.ExtractShape(4), nullptr);
    _SHAPEINFO* pInfo = library.ExtractShape(0);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(library.GetCount(), 3);
    EXPECT_FALSE(library.InsertShape2(3, pInfo));
    ASSERT_TRUE(library.InsertShape2(2, pInfo));
    EXPECT_EQ(library.GetShape(3)->GetName(), "First");
    EXPECT_TRUE(library.DeleteShape(pLoose));
    EXPECT_FALSE(library.DeleteShape(pLoose));
    EXPECT_EQ(library.GetCount(), 3);
}

} // namespace
