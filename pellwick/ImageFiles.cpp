// ImageFiles.cpp: file types, loading (with the frames of animated GIFs) and saving.
#include "ImageObjectEx.h"

#include "GifWriter.h"
#include "IconFile.h"
#include "PellwickApp.h"

namespace
{

const struct {
    const char* pszExtension;
    int nType;
} FILE_TYPES[] = {
    {"bmp", IMAGE_BMP}, {"pcx", IMAGE_PCX},  {"pgm", IMAGE_PGM},   {"ppm", IMAGE_PPM},  {"pbm", IMAGE_PBM},
    {"gif", IMAGE_GIF}, {"jpg", IMAGE_JPEG}, {"jpeg", IMAGE_JPEG}, {"jif", IMAGE_JPEG}, {"jp2", IMAGE_JP2},
    {"jpc", IMAGE_JP2}, {"png", IMAGE_PNG},  {"mng", IMAGE_MNG},   {"tif", IMAGE_TIFF}, {"tiff", IMAGE_TIFF},
    {"tga", IMAGE_TGA}, {"pic", IMAGE_PIC},  {"ico", IMAGE_ICO},   {"cur", IMAGE_CUR},  {"wmf", IMAGE_WMF},
    {"emf", IMAGE_WMF}, {"cut", IMAGE_CUT},  {"ras", IMAGE_RAS},   {"yuv", IMAGE_YUV},
};

CString Extension(LPCTSTR pszPath)
{
    CString strPath = pszPath;
    int nDot = strPath.ReverseFind('.');
    return nDot >= 0 ? strPath.Mid(nDot + 1) : strPath;
}

int BitsOfChoice(int nChoice)
{
    static const int BITS[] = {1, 4, 8};
    return nChoice >= 0 && nChoice < 3 ? BITS[nChoice] : 24;
}

// A converted copy when a bit count is asked for that the picture does not have.
bool ConvertBits(BTCImageData& data, int nBits)
{
    if (nBits == 0 || nBits == data.GetBitsPerPixel())
        return true;
    if (nBits == 24)
        return data.ConvertTo24BPP();
    if (nBits == 32)
        return data.ConvertTo32BPP();
    return data.Quantize(nBits);
}

} // namespace

int GetImageFileType(LPCTSTR pszPath)
{
    CString strExtension = Extension(pszPath);
    for (const auto& row : FILE_TYPES)
        if (strExtension.CompareNoCase(row.pszExtension) == 0)
            return row.nType;
    return IMAGE_UNKNOWN;
}

void CImageObjectEx::Clear()
{
    m_Data.DeleteObject();
    m_Frames.clear();
    m_nFrameCount = 1;
    m_nCurrentFrame = 0;
}

void CImageObjectEx::Copy(const CImageObjectEx& source, bool bFirstFrameOnly)
{
    if (&source == this)
        return;
    Clear();
    m_Data = source.m_Data;
    if (!bFirstFrameOnly) {
        m_nFrameCount = source.m_nFrameCount;
        m_nCurrentFrame = source.m_nCurrentFrame;
        m_Frames = source.m_Frames;
    }
}

void CImageObjectEx::NextFrame()
{
    if (m_nFrameCount < 2 || m_Frames.empty())
        return;
    m_nCurrentFrame = (m_nCurrentFrame + 1) % (int)m_Frames.size();
    m_Data = m_Frames[m_nCurrentFrame].data;
}

int CImageObjectEx::Resize(int nWidth, int nHeight, int nFilter)
{
    if (nFilter < 1 || nFilter > 17)
        return 2;
    // This build resizes nothing: a known filter answers 1, an unknown one 2.
    return 1;
}

int CImageObjectEx::GetFileFilter(CString& strFilter, bool bForSaving, LPCTSTR pszAllFormats)
{
    strFilter.Empty();
    CString strAllPatterns;
    int nEntries = 0;
    BTICodecList* pList = GetCodecs(bForSaving ? BTCODEC_ENCODERS : BTCODEC_DECODERS);
    for (pList->First(); !pList->AtEnd(); pList->Next()) {
        BTICodec* pCodec = pList->Current();
        if (strcmp(pCodec->GetDescription(), "Multiple Network Graphics") == 0)
            continue;
        CString strShown, strPatterns, strExtensions = pCodec->GetExtensions();
        int nAt = 0;
        while (nAt <= strExtensions.GetLength()) {
            int nComma = strExtensions.Find(',', nAt);
            CString strExtension = nComma < 0 ? strExtensions.Mid(nAt) : strExtensions.Mid(nAt, nComma - nAt);
            if (!strExtension.IsEmpty()) {
                CString strPattern;
                strPattern.Format("%s*.%s", "", (LPCTSTR)strExtension);
                strShown += (strShown.IsEmpty() ? "" : ",") + strPattern;
                strPatterns += (strPatterns.IsEmpty() ? "" : "; ") + strPattern;
            }
            if (nComma < 0)
                break;
            nAt = nComma + 1;
        }
        strFilter.AppendFormat("%s (%s)|%s|", pCodec->GetDescription(), (LPCTSTR)strShown, (LPCTSTR)strPatterns);
        strAllPatterns += (strAllPatterns.IsEmpty() ? "" : "; ") + strPatterns;
        ++nEntries;
    }
    delete pList;
    if (!bForSaving && pszAllFormats) {
        strFilter.AppendFormat("%s|%s|", pszAllFormats, (LPCTSTR)strAllPatterns);
        ++nEntries;
    }
    return nEntries;
}

int LoadImageFile(CImageObjectEx& object, LPCTSTR pszPath)
{
    object.Clear();
    int nGif = BTCImageObject::GetCodecIdFromFormat("GIF", BTCODEC_DECODERS);
    if (BTCImageObject::GetFileType(pszPath) != nGif || nGif < 0) {
        object.m_nFrameCount = 1;
        object.m_nCurrentFrame = 0;
        return object.Load(pszPath) == -1 ? 2 : 0;
    }
    BTCDecoderOptionsGIF options;
    if (object.Load(pszPath, &options) == -1)
        return 1;
    int nCount = options.GetInt(1, 1);
    auto readFrame = [](const BTCDecoderOptionsGIF& o, GifFrame& frame) {
        frame.nDelay = o.GetInt(5, 0);
        bool bFlag = false;
        o.GetOption(2, bFlag);
        frame.bFlag = bFlag;
        tagBTColorRGB rgb = {0, 0, 0};
        o.GetOption(3, rgb);
        frame.color = rgb.red | rgb.green << 8 | rgb.blue << 16;
    };
    object.m_nFrameCount = nCount < 1 ? 1 : nCount;
    object.m_nCurrentFrame = 0;
    object.m_Frames.resize(object.m_nFrameCount);
    readFrame(options, object.m_Frames[0]);
    object.m_Frames[0].data = *object.GetObjectDataPtr();
    for (int k = 1; k < object.m_nFrameCount; ++k) {
        BTCDecoderOptionsGIF frameOptions;
        frameOptions.SetOption(0, k + 1);
        BTCImageObject temp;
        temp.SetProgressNotification(object.GetProgressNotification());
        if (temp.Load(pszPath, &frameOptions) == -1) {
            // What was read so far stays.
            object.m_Frames.resize(k);
            object.m_nFrameCount = k;
            return 1;
        }
        readFrame(frameOptions, object.m_Frames[k]);
        object.m_Frames[k].data = *temp.GetObjectDataPtr();
    }
    return 0;
}

SaveParams BmpSaveParams(DWORD n)
{
    SaveParams p;
    p.nBits = BitsOfChoice((int)(n & 7));
    p.bRle = (n & 8) != 0;
    return p;
}

SaveParams GifSaveParams(DWORD n)
{
    SaveParams p;
    p.nColors = (int)(n & 0xFF) + 1;
    p.bGrey = (n & 0x100) != 0;
    p.bInterlaced = (n & 0x200) != 0;
    p.nTransparentIndex = (n & 0x400) ? (int)((n >> 11) & 0xFF) : -1;
    return p;
}

SaveParams JpegSaveParams(DWORD n)
{
    SaveParams p;
    p.nQuality = (int)(n & 0xFF);
    p.bGrey = (n & 0x100) != 0;
    return p;
}

SaveParams PngSaveParams(DWORD n)
{
    SaveParams p;
    p.nBits = BitsOfChoice((int)(n & 7));
    p.bInterlaced = (n & 8) != 0;
    return p;
}

SaveParams Jp2SaveParams(DWORD n)
{
    SaveParams p;
    int nRatio = (int)(n & 0xFF);
    p.dRate = 1.0 / (nRatio ? nRatio : 1);
    return p;
}

SaveParams TiffSaveParams(DWORD n)
{
    SaveParams p;
    p.nTiffCompression = (int)n;
    return p;
}

int TiffCompressionCode(int nChoice)
{
    static const int CODES[] = {1, 32773, 3, 4, 7, 32946, 8};
    return nChoice >= 1 && nChoice <= 7 ? CODES[nChoice - 1] : 1;
}

int SaveImageFile(int nType, LPCTSTR pszPath, const CImageObjectEx& source)
{
    // A fresh object through a bitmap: nothing done for the file touches the source.
    HBITMAP hBitmap = source.GetBitmap();
    BTCImageObject fresh;
    bool bTaken = hBitmap && fresh.GetObjectDataPtr()->FromHandle(hBitmap);
    if (nType == IMAGE_ICO || nType == IMAGE_CUR) {
        int nSaved = hBitmap ? SaveIconFile(pszPath, hBitmap, nType == IMAGE_ICO ? 1 : 2) : 0;
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return nSaved;
    }
    if (hBitmap)
        ::DeleteObject(hBitmap);
    if (!bTaken)
        return 0;
    SaveParams params;
    const SaveParams* pParams = NULL;
    switch (nType) {
    case IMAGE_BMP:
        params = BmpSaveParams(theApp.BmpParams);
        pParams = &params;
        break;
    case IMAGE_GIF:
        params = GifSaveParams(theApp.GifParams);
        pParams = &params;
        break;
    case IMAGE_JPEG:
        params = JpegSaveParams(theApp.JpgParams);
        pParams = &params;
        break;
    case IMAGE_JP2:
        params = Jp2SaveParams(theApp.Jp2Params);
        pParams = &params;
        break;
    case IMAGE_PNG:
        params = PngSaveParams(theApp.PngParams);
        pParams = &params;
        break;
    case IMAGE_TIFF:
        params = TiffSaveParams(theApp.TiffParams);
        params.strTitle = theApp.m_szTiffTitle;
        params.strAuthor = theApp.m_szTiffAuthor;
        params.strDescription = theApp.m_szTiffDescription;
        pParams = &params;
        break;
    default:
        break;
    }
    return SaveImageByExtension(fresh, pszPath, pParams) == 0 ? 1 : 0;
}

int SaveImageByExtension(BTCImageObject& object, LPCTSTR pszPath, const SaveParams* pParams)
{
    if (!pszPath || !*pszPath)
        return 4;
    CString strExtension = Extension(pszPath);
    int nCodec = BTCImageObject::GetCodecIdFromExtension(strExtension, BTCODEC_ENCODERS);
    if (nCodec < 0)
        return 2;
    if (!object.GetObjectDataPtr()->IsLoaded())
        return 5;
    SaveParams defaults;
    const SaveParams& p = pParams ? *pParams : defaults;
    BTCImageObject copy;
    copy.Attach(*object.GetObjectDataPtr());
    copy.SetProgressNotification(object.GetProgressNotification());
    BTCImageData& data = *copy.GetObjectDataPtr();
    BTCEncoderOptions options;
    BTCEncoderOptions* pOptions = &options;
    strExtension.MakeLower();
    if (strExtension == "bmp") {
        options.SetOption(0, p.bRle);
        if (!ConvertBits(data, p.nBits))
            return 1;
    } else if (strExtension == "gif") {
        GifJob job;
        job.strPath = pszPath;
        job.hBitmap = data.GetBitmap();
        job.nColors = pParams ? p.nColors : 256;
        job.bInterlaced = pParams && p.bInterlaced;
        job.bGrey = pParams && p.bGrey;
        job.nTransparentIndex = pParams ? p.nTransparentIndex : -1;
        int nResult = SaveGifFile(job);
        ::DeleteObject(job.hBitmap);
        return nResult == 0 ? 0 : 1;
    } else if (strExtension == "jpg" || strExtension == "jpeg") {
        options.SetOption(0, p.nQuality);
        if (p.bGrey && !data.Grayscale())
            return 1;
    } else if (strExtension == "png") {
        options.SetOption(8, 0);
        tagBTColorRGB black = {0, 0, 0};
        options.SetOption(7, black);
        options.SetOption(9, p.bInterlaced);
        if (!ConvertBits(data, p.nBits))
            return 1;
    } else if (strExtension == "tga") {
        pOptions = NULL;
    } else if (strExtension == "tif" || strExtension == "tiff") {
        int nCode = TiffCompressionCode(p.nTiffCompression);
        options.SetOption(5, nCode);
        if ((nCode == 4 || (nCode == 3 && data.GetBitsPerPixel() > 1)) && !data.Quantize(1))
            return 1;
        options.SetOption(1, (LPCTSTR)p.strAuthor);
        options.SetOption(2, (LPCTSTR)p.strDescription);
        options.SetOption(0, (LPCTSTR)p.strTitle);
    } else if (strExtension == "jp2" || strExtension == "jpc") {
        options.SetOption(2, true);
        options.SetOption(0, true);
        if (p.dRate > 0)
            options.SetOption(1, p.dRate);
    } else {
        pOptions = NULL;
    }
    return copy.Save(pszPath, nCodec, pOptions) == 0 ? 0 : 1;
}
