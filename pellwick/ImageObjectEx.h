// ImageObjectEx.h: Pellwick's picture: an image-layer object with the frames of an animated
// GIF, and the image-file functions: type codes from extensions, loading, and saving with
// the eight stored parameter layouts.
#pragma once
#include <afxwin.h>

#include <vector>

#include "BTImage.h"

struct GifFrame {
    int nDelay;
    bool bFlag;
    COLORREF color;
    BTCImageData data;
};

class CImageObjectEx : public BTCImageObject
{
public:
    CImageObjectEx() : m_nFrameCount(1), m_nCurrentFrame(0) {}
    void Clear();
    void Copy(const CImageObjectEx& source, bool bFirstFrameOnly);
    void NextFrame();
    int GetFrameCount() const { return m_nFrameCount; }
    int GetCurrentFrame() const { return m_nCurrentFrame; }
    const std::vector<GifFrame>& Frames() const { return m_Frames; }
    // A new bitmap of the current picture (the caller deletes it).
    HBITMAP GetBitmap() const { return m_Data.GetBitmap(); }
    // Filters 1..17 of the image layer; any other gives 2.
    int Resize(int nWidth, int nHeight, int nFilter);
    // "desc (*.ext,...)|*.ext; ...|" for every codec (and an all-formats entry when asked).
    static int GetFileFilter(CString& strFilter, bool bForSaving, LPCTSTR pszAllFormats);

    friend int LoadImageFile(CImageObjectEx& object, LPCTSTR pszPath);

private:
    int m_nFrameCount, m_nCurrentFrame;
    std::vector<GifFrame> m_Frames;
};

enum ImageFileType {
    IMAGE_UNKNOWN = 0,
    IMAGE_BMP = 1,
    IMAGE_PCX,
    IMAGE_PGM,
    IMAGE_PPM,
    IMAGE_PBM,
    IMAGE_GIF,
    IMAGE_JPEG,
    IMAGE_JP2,
    IMAGE_PNG,
    IMAGE_MNG,
    IMAGE_TIFF,
    IMAGE_TGA,
    IMAGE_PIC,
    IMAGE_ICO,
    IMAGE_CUR,
    IMAGE_WMF,
    IMAGE_CUT,
    IMAGE_RAS,
    IMAGE_YUV
};

int GetImageFileType(LPCTSTR pszPath);
// 0 loaded, 1 a GIF (or one of its frames) could not be read, 2 another file could not.
int LoadImageFile(CImageObjectEx& object, LPCTSTR pszPath);
// 1 saved, 0 failed.
int SaveImageFile(int nType, LPCTSTR pszPath, const CImageObjectEx& source);

// The saving parameters as the encoders take them.
struct SaveParams {
    int nBits = 0;      // BMP, PNG: 1, 4, 8 or 24
    bool bRle = false;  // BMP
    int nColors = 256;  // GIF
    bool bGrey = false; // GIF, JPEG
    bool bInterlaced = false;
    int nTransparentIndex = -1; // GIF
    int nQuality = 75;          // JPEG
    double dRate = 0.1;         // JPEG 2000: 1 / compression ratio
    int nTiffCompression = 1;   // choice 1..7
    CString strTitle, strAuthor, strDescription;
};
// 0 saved, 1 the writer failed, 2 no encoder for the extension, 4 no path, 5 no picture.
int SaveImageByExtension(BTCImageObject& object, LPCTSTR pszPath, const SaveParams* pParams);

// The records of the stored layouts (BmpParams .. Jp2Params).
SaveParams BmpSaveParams(DWORD nBmpParams);
SaveParams GifSaveParams(DWORD nGifParams);
SaveParams JpegSaveParams(DWORD nJpgParams);
SaveParams PngSaveParams(DWORD nPngParams);
SaveParams Jp2SaveParams(DWORD nJp2Params);
SaveParams TiffSaveParams(DWORD nTiffParams);
// TIFF compression codes of the choices 1..7 (1 none for any other).
int TiffCompressionCode(int nChoice);
