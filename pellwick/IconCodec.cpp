// IconCodec.cpp: the icon and cursor decoder Pellwick gives the image layer. Decoder option
// 0 picks the image (default the first); the decoder sets option 1 to the file's count.
#include <cstring>
#include <vector>

#include "BTImage.h"
#include "IconFile.h"

namespace
{

class CIconCodec : public BTICodec
{
public:
    const char* GetFormat() const override { return "ICO"; }
    const char* GetDescription() const override { return "Windows Icon"; }
    const char* GetExtensions() const override { return "ico"; }
    int Query(int) const override { return 0; }

    int IsValidHeader(BTIStream* pStream) override
    {
        BYTE h[6];
        if (!pStream || !pStream->Seek(0, 1) || pStream->Read(h, 6) != 6)
            return 1;
        int nReserved = h[0] | h[1] << 8, nType = h[2] | h[3] << 8;
        return nReserved == 0 && (nType == 1 || nType == 2) ? 0 : 1;
    }

    bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                BTCDecoderOptions* pOptions) override
    {
        BYTE h[6];
        if (pStream->Read(h, 6) != 6)
            return false;
        int nCount = h[4] | h[5] << 8;
        std::vector<BYTE> entries((size_t)nCount * 16);
        if (nCount && pStream->Read(&entries[0], (DWORD)entries.size()) != entries.size())
            return false;
        int nImage = 0;
        if (pOptions) {
            nImage = pOptions->GetInt(0, 0);
            pOptions->SetOption(1, nCount);
        }
        // An image number past the count ends without an image, successfully.
        if (nImage < 0 || nImage >= nCount)
            return true;
        DWORD nOffset;
        memcpy(&nOffset, &entries[(size_t)nImage * 16 + 12], 4);
        BITMAPINFOHEADER bih;
        if (nOffset > 0x7FFFFFFF || !pStream->Seek((LONG)nOffset, 1) || pStream->Read(&bih, sizeof(bih)) != sizeof(bih))
            return false;
        if (bih.biSize < sizeof(bih) || bih.biWidth <= 0 || bih.biWidth > 4096 || bih.biHeight <= 0 ||
            bih.biHeight > 8192 || bih.biCompression != BI_RGB)
            return false;
        if (bih.biSize > sizeof(bih) && !pStream->Seek((LONG)(nOffset + bih.biSize), 1))
            return false;
        int nRows = bih.biHeight / 2;
        BTCImageData image;
        if (nRows <= 0 || !image.Create(bih.biWidth, nRows, bih.biBitCount))
            return false;
        int nColors = BTCImageData::GetNumColorEntries(bih.biBitCount);
        if (nColors && pStream->Read(image.GetColorTable(), 4 * nColors) != (DWORD)(4 * nColors))
            return false;
        size_t n = (size_t)image.GetBytesPerLine() * nRows;
        std::vector<BYTE> color(n), mask(n);
        if (pStream->Read(&color[0], (DWORD)n) != n)
            return false;
        // A file without its mask reads as all shown.
        if (pStream->Read(&mask[0], (DWORD)n) != n)
            std::fill(mask.begin(), mask.end(), 0);
        size_t nStride = image.GetBytesPerLine();
        for (int i = 0; i < nRows; ++i) {
            BYTE* pRow = image.GetBits(0, nRows - 1 - i);
            for (size_t k = 0; k < nStride; ++k)
                pRow[k] = (BYTE)((pRow[k] & mask[i * nStride + k]) ^ color[i * nStride + k]);
            if (pProgress && !pProgress->OnProgress((int)(100.0 / nRows * i) + 1))
                return false;
        }
        *pData = image;
        return true;
    }
};

} // namespace

void RegisterIconCodec()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    BTCImageObject::AddCodec(new CIconCodec);
}
