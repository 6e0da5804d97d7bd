// The picture holder on the system's OLE picture object: BMP, JPEG and GIF files measured at
// 96 pixels per inch and saved again as their own bytes, also through the record's size and
// bytes; an empty holder as four zero bytes; copies in memory; and what a damaged stream or
// a file that is no picture does (the boxes the user sees, or none).
#include "NotesTestSupport.h"
#include "Shapes/Picture.h"
#include "TestFolder.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

namespace
{

COLORREF Quarters(int x, int y)
{
    return x < 48 ? (y < 24 ? RGB(200, 30, 30) : RGB(30, 200, 30)) : RGB(30, 30, 200);
}

struct PictureFile {
    const char* pszName;
    std::string bytes;
    LONG nWidth, nHeight;
};

std::vector<PictureFile> PictureFiles()
{
    return {{"note.bmp", BitmapFile(96, 48, &Quarters), 96, 48},
            {"note.jpg", FromHex(JPEG_12X8), 12, 8},
            {"note.gif", FromHex(GIF_6X4), 6, 4}};
}

// The bytes a function writes into a C run-time file.
std::string WrittenTo(const CScratchFolder& folder, const std::function<BOOL(FILE*)>& write)
{
    CString strPath = folder.File(_T("stream.bin"));
    FILE* pFile = _tfopen(strPath, _T("wb"));
    EXPECT_TRUE(write(pFile));
    fclose(pFile);
    return ReadFileBytes(strPath);
}

TEST(PictureHolder, LoadsMeasuresAndSavesEachFileAsItsOwnBytes)
{
    CScratchFolder folder;
    for (const PictureFile& file : PictureFiles()) {
        SCOPED_TRACE(file.pszName);
        folder.Touch(file.pszName, file.bytes);
        CPicture picture;
        ASSERT_TRUE(picture.Load(folder.File(file.pszName)));
        EXPECT_EQ(picture.m_nWidth, file.nWidth);
        EXPECT_EQ(picture.m_nHeight, file.nHeight);
        EXPECT_EQ(picture.m_nSize, (LONG)file.bytes.size());
        EXPECT_NE(picture.GetBitmap(), (HBITMAP)NULL);

        ASSERT_TRUE(picture.SaveAsFile(folder.File(_T("saved"))));
        EXPECT_EQ(ReadFileBytes(folder.File(_T("saved"))), file.bytes);

        // The record's picture fields: the size and the very bytes, and back.
        std::string stream = WrittenTo(folder, [&](FILE* p) { return picture.WriteToFile(p); });
        EXPECT_EQ(stream, LibraryBytes().U32((uint32_t)file.bytes.size()).Raw(file.bytes).str);
        FILE* pFile = _tfopen(folder.File(_T("stream.bin")), _T("rb"));
        CPicture again;
        EXPECT_TRUE(again.ReadFromFile(pFile));
        fclose(pFile);
        EXPECT_EQ(again.m_nWidth, file.nWidth);
        EXPECT_EQ(again.m_nSize, (LONG)file.bytes.size());

        // A copy in memory holds the same picture.
        CPicture copy;
        ASSERT_TRUE(copy.CopyFrom(picture));
        std::vector<BYTE> data;
        ASSERT_TRUE(copy.GetSavedData(data));
        EXPECT_EQ(std::string(data.begin(), data.end()), file.bytes);
    }
}

TEST(PictureHolder, OneInchIsNinetySixPixelsAndDrawsStretched)
{
    CScratchFolder folder;
    folder.Touch(_T("inch.bmp"), BitmapFile(96, 48, &Quarters));
    CPicture picture;
    ASSERT_TRUE(picture.Load(folder.File(_T("inch.bmp"))));
    OLE_XSIZE_HIMETRIC nWidth = 0;
    picture.m_pPicture->get_Width(&nWidth);
    EXPECT_EQ(nWidth, 2540);
    EXPECT_EQ(picture.m_nWidth, 96);

    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 192, 96);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    EXPECT_TRUE(picture.Draw(&dc, CRect(0, 0, 192, 96)));
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(200, 30, 30));
    EXPECT_EQ(dc.GetPixel(10, 90), RGB(30, 200, 30));
    EXPECT_EQ(dc.GetPixel(180, 50), RGB(30, 30, 200));
    EXPECT_TRUE(picture.UpdateSizeForDC(&dc));
    EXPECT_EQ(picture.m_nWidth, 96);
    dc.SelectObject(pOld);

    CPicture empty;
    EXPECT_FALSE(empty.Draw(&dc, CRect(0, 0, 10, 10)));
    EXPECT_FALSE(empty.UpdateSizeForDC(&dc));
}

TEST(PictureHolder, AnEmptyHolderIsFourZeroBytesAndReadsBackEmpty)
{
    CScratchFolder folder;
    CPicture empty;
    EXPECT_EQ(WrittenTo(folder, [&](FILE* p) { return empty.WriteToFile(p); }), std::string(4, '\0'));
    FILE* pFile = _tfopen(folder.File(_T("stream.bin")), _T("rb"));
    CPicture read;
    EXPECT_TRUE(read.ReadFromFile(pFile));
    fclose(pFile);
    EXPECT_EQ(read.m_pPicture, nullptr);
    EXPECT_EQ(read.m_nWidth, 0);
    EXPECT_FALSE(empty.WriteToFile(NULL));
    EXPECT_FALSE(read.ReadFromFile(NULL));
}

TEST(PictureHolder, DamageIsToldByItsNameAndNotAPictureSilently)
{
    CScratchFolder folder;
    struct Case {
        const char* pszName;
        std::string stream;
        const char* pszBox; // NULL: no box
    };
    const Case cases[] = {
        {"size cut short", "\x10\x00", "Image Error: Unable to read image size\t"},
        {"bytes missing", LibraryBytes().U32(1000).Raw("BM").str, "Image Error: Unable to read image\t"},
        {"a size of four gigabytes", LibraryBytes().U32(0xFFFFFFFF).Raw("BM").str,
         "Image Error: Unable to read image\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        folder.Touch(_T("stream.bin"), c.stream);
        FILE* pFile = _tfopen(folder.File(_T("stream.bin")), _T("rb"));
        CPicture picture;
        BOOL bRead = TRUE;
        std::vector<std::string> boxes = BoxesShownWhile([&] { bRead = picture.ReadFromFile(pFile); });
        fclose(pFile);
        EXPECT_FALSE(bRead);
        EXPECT_EQ(picture.m_pPicture, nullptr);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.pszBox);
    }
    // A file that is no picture: FALSE, empty, and no box (the loader's answer is no failure
    // of the holder's own).
    folder.Touch(_T("text.jpg"), "no picture in here");
    CPicture picture;
    BOOL bLoaded = TRUE;
    std::vector<std::string> boxes = BoxesShownWhile([&] { bLoaded = picture.Load(folder.File(_T("text.jpg"))); });
    EXPECT_FALSE(bLoaded);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(picture.m_pPicture, nullptr);
    // A missing file: the file error in the box.
    boxes = BoxesShownWhile([&] { bLoaded = picture.Load(folder.File(_T("missing.bmp"))); });
    EXPECT_FALSE(bLoaded);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].find("Image Error: "), 0u);
}

} // namespace
