// Picture.h: one picture through the system's OLE picture object: BMP, JPEG and GIF files
// (and whatever else the system's loader reads) from a file or from memory, drawn stretched
// into a rectangle, measured in pixels for a device, and saved again as the picture's own
// data (for a picture loaded from a file, that file's bytes). Notes keep their pictures in
// one and store its data in their records; the splash window shows its picture with one.
//
// Failures are told in an "Image Error" box (written to the log only while nobody is there
// to answer) and returned as FALSE; the holder is empty afterwards.
#pragma once

#include <afxwin.h>
#include <ole2.h>
#include <olectl.h>

#include <cstdio>
#include <vector>

class CPicture
{
public:
    CPicture();
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Reads the whole file; FALSE when it cannot be opened or holds no picture. The size is
    // then the picture's own at 96 pixels per inch.
    BOOL Load(LPCTSTR pszPath);
    // FALSE on a memory, stream or interface failure; TRUE otherwise (m_pPicture tells
    // whether a picture came of the bytes).
    BOOL LoadFromMemory(const void* pData, DWORD nSize);
    // The same picture as another holder's, through its saved data.
    BOOL CopyFrom(const CPicture& other);
    void Free();

    // The picture stretched into the rectangle; FALSE without a picture or device.
    BOOL Draw(CDC* pDC, const CRect& rc);
    // The size for the logical pixels per inch of a device context (96 for a printer).
    BOOL UpdateSizeForDC(CDC* pDC);

    // The saved data into a new file; TRUE when written.
    BOOL SaveAsFile(LPCTSTR pszPath);
    // The saved data as a u32 byte count and the bytes (a u32 zero without a picture), and
    // read back the same way: no more bytes than the stream still holds are taken.
    BOOL WriteToFile(FILE* pFile);
    BOOL ReadFromFile(FILE* pFile);
    // The saved data; FALSE without a picture.
    BOOL GetSavedData(std::vector<BYTE>& data) const;

    // The picture's bitmap (owned by the picture object), or NULL when it is none.
    HBITMAP GetBitmap() const;

    IPicture* m_pPicture;
    LONG m_nHeight; // pixels
    LONG m_nSize;   // bytes of the data last loaded
    LONG m_nWidth;  // pixels

private:
    void SetScreenSize();
};
