// GIF files through giflib. A still picture reads as 8 bits with its palette; frame n of an
// animation reads as 24 bits, the frames before it laid over one another on the logical
// screen by their disposal methods. The decoder reports the frame count, the frame's delay
// and its transparent colour through the options (codecs.h).
#include <cstring>
#include <vector>

#include "btimage/BTCImageData.h"
#include "btimage/BTCOptions.h"
#include "codecs.h"

#include <gif_lib.h>

namespace
{

// giflib calls this for its input; UserData is the stream given to DGifOpen. A count smaller than
// n tells giflib that the data has ended.
int ReadFn(GifFileType* gif, GifByteType* p, int n)
{
    return (int)static_cast<BTIStream*>(gif->UserData)->Read(p, (DWORD)n);
}

int WriteFn(GifFileType* gif, const GifByteType* p, int n)
{
    return (int)static_cast<BTIStream*>(gif->UserData)->Write(p, (DWORD)n);
}

// The control values for one image. The defaults apply to an image with no control extension
// before it; -1 matches no index, as those run from 0 to 255.
struct Frame {
    int nDisposal = 0, nDelay = 0, nTransparent = -1;
};

// The logical screen that frames are drawn on, one COLORREF per pixel in top-down rows. Its
// contents last from frame to frame, which is what lets a later frame change just a part.
class Canvas
{
public:
    bool Init(int w, int h, COLORREF background)
    {
        m_nWidth = w;
        m_nHeight = h;
        m_background = background;
        // A failed allocation becomes a plain false, so that Read returns normally and Decode
        // still closes the giflib handle.
        try {
            m_pixels.assign((size_t)w * h, background);
        } catch (...) {
            return false;
        }
        return true;
    }
    // Clipped to the screen, since a frame's rectangle may reach beyond it. The right and bottom
    // edges are exclusive.
    void Fill(int l, int t, int w, int h, COLORREF c)
    {
        for (int y = t; y < t + h && y < m_nHeight; ++y)
            for (int x = l; x < l + w && x < m_nWidth; ++x)
                if (x >= 0 && y >= 0)
                    m_pixels[(size_t)y * m_nWidth + x] = c;
    }
    // Pixels outside the screen are dropped, not wrapped into the next row.
    void Put(int x, int y, COLORREF c)
    {
        if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight)
            m_pixels[(size_t)y * m_nWidth + x] = c;
    }
    std::vector<COLORREF> m_pixels;
    int m_nWidth = 0, m_nHeight = 0;
    COLORREF m_background = 0;
};

class GifCodec : public BTICodec
{
public:
    const char* GetFormat() const override { return "GIF"; }
    const char* GetDescription() const override { return "CompuServe Graphics Interchange"; }
    const char* GetExtensions() const override { return "gif"; }
    bool CanEncode() const override { return true; }

    int IsValidHeader(BTIStream* pStream) override
    {
        char h[6];
        return ReadExact(pStream, h, 6) && (memcmp(h, "GIF87a", 6) == 0 || memcmp(h, "GIF89a", 6) == 0) ? 0 : 1;
    }

    bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                BTCDecoderOptions* pOptions) override
    {
        int nError = 0;
        GifFileType* gif = DGifOpen(pStream, ReadFn, &nError);
        if (!gif)
            return false;
        int nWanted = pOptions ? pOptions->GetInt(0, 0) : 0;
        // Option 0 counts frames from 1, while Read counts from 0: 3 becomes 2, and 0, 1 or a
        // negative number all mean the first frame.
        nWanted = nWanted > 0 ? nWanted - 1 : 0;
        bool bOk = Read(gif, nWanted, pData, pProgress, pOptions);
        DGifCloseFile(gif, &nError);
        return bOk;
    }

    // Writes a single image that fills the screen. It works on a copy, because Quantize changes
    // the picture it is called on.
    bool Encode(BTIStream* pStream, const BTCImageData& data, BTIProgressNotification* pProgress,
                BTCEncoderOptions* pOptions) override
    {
        BTCImageData image(data);
        if (image.GetBitsPerPixel() != 8 && !image.Quantize(8))
            return false;
        int nError = 0;
        GifFileType* gif = EGifOpen(pStream, WriteFn, &nError);
        if (!gif)
            return false;
        // The full 256 entries are passed because GifMakeMapObject accepts only powers of two.
        GifColorType colors[256];
        for (int i = 0; i < 256; ++i) {
            colors[i].Red = image.GetColorTable()[i].rgbRed;
            colors[i].Green = image.GetColorTable()[i].rgbGreen;
            colors[i].Blue = image.GetColorTable()[i].rgbBlue;
        }
        ColorMapObject* map = GifMakeMapObject(256, colors);
        // giflib wants the screen description, then the image description, then the rows. The
        // palette goes out as the global map, so the image names none of its own.
        bool bOk = map && EGifPutScreenDesc(gif, image.GetWidth(), image.GetHeight(), 8, 0, map) == GIF_OK &&
                   EGifPutImageDesc(gif, 0, 0, image.GetWidth(), image.GetHeight(), false, NULL) == GIF_OK;
        for (int y = 0; y < image.GetHeight() && bOk; ++y)
            bOk = EGifPutLine(gif, image.GetBits(0, y), image.GetWidth()) == GIF_OK;
        // giflib keeps its own copy of the map, so this one is released here.
        if (map)
            GifFreeMapObject(map);
        // The close call stands on the left of && so that it runs after an earlier failure too: it
        // writes the trailer and frees the handle.
        bOk = EGifCloseFile(gif, &nError) == GIF_OK && bOk;
        return bOk && ReportProgress(pProgress, 100);
    }

private:
    // Gives black for a missing map or an index beyond its end, so damaged indices cannot read
    // outside the table.
    static COLORREF MapColor(const ColorMapObject* map, int i)
    {
        if (!map || i < 0 || i >= map->ColorCount)
            return 0;
        return RGB(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }

    // Reads the frame's rows into indices (top-down, interlaced files put right).
    static bool ReadRows(GifFileType* gif, std::vector<BYTE>& indices)
    {
        int w = gif->Image.Width, h = gif->Image.Height;
        indices.assign((size_t)w * h, 0);
        // An interlaced image is stored in four passes. With 10 rows they bring rows 0 and 8, then
        // 4, then 2 and 6, then 1, 3, 5, 7 and 9; each goes straight to its final place.
        static const int START[4] = {0, 4, 2, 1}, STEP[4] = {8, 8, 4, 2};
        if (!gif->Image.Interlace) {
            for (int y = 0; y < h; ++y)
                if (DGifGetLine(gif, &indices[(size_t)y * w], w) != GIF_OK)
                    return false;
            return true;
        }
        for (int pass = 0; pass < 4; ++pass)
            for (int y = START[pass]; y < h; y += STEP[pass])
                if (DGifGetLine(gif, &indices[(size_t)y * w], w) != GIF_OK)
                    return false;
        return true;
    }

    // Steps over the compressed blocks of an image without expanding them. giflib sets pBlock to
    // NULL after the last one.
    static bool SkipRows(GifFileType* gif)
    {
        int nCode = 0;
        GifByteType* pBlock = NULL;
        if (DGifGetCode(gif, &nCode, &pBlock) != GIF_OK)
            return false;
        while (pBlock)
            if (DGifGetCodeNext(gif, &pBlock) != GIF_OK)
                return false;
        return true;
    }

    // Walks the records of the file in order. Frames up to the wanted one are drawn on the canvas,
    // because each may build on those before it; later ones are merely counted. Damage after the
    // wanted frame ends the loop but not the success, which rests on bHave.
    bool Read(GifFileType* gif, int nWanted, BTCImageData* pData, BTIProgressNotification* pProgress,
              BTCDecoderOptions* pOptions)
    {
        Canvas canvas;
        Frame next, wanted;
        int nFrames = 0;
        bool bHave = false, bSingle8 = false;
        BTCImageData still;
        std::vector<BYTE> indices;
        for (;;) {
            GifRecordType type;
            if (DGifGetRecordType(gif, &type) != GIF_OK)
                break;
            if (type == TERMINATE_RECORD_TYPE)
                break;
            if (type == EXTENSION_RECORD_TYPE) {
                int nCode = 0;
                GifByteType* pExt = NULL;
                if (DGifGetExtension(gif, &nCode, &pExt) != GIF_OK)
                    break;
                // The first byte is the block's length. In the flags byte, bits 2 to 4 are the
                // disposal and bit 0 says whether a transparent index is given: 0x09 means
                // disposal 2 with transparency. The delay is in hundredths of a second.
                if (nCode == GRAPHICS_EXT_FUNC_CODE && pExt && pExt[0] >= 4) {
                    next.nDisposal = (pExt[1] >> 2) & 7;
                    next.nDelay = pExt[2] | pExt[3] << 8;
                    next.nTransparent = (pExt[1] & 1) ? pExt[4] : -1;
                }
                bool bFailed = false;
                // The remaining sub-blocks have to be used up, or the next record would be looked
                // for inside this extension.
                while (pExt && !bFailed)
                    bFailed = DGifGetExtensionNext(gif, &pExt) != GIF_OK;
                if (bFailed)
                    break;
                continue;
            }
            if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK)
                break;
            const GifImageDesc& d = gif->Image;
            // The product is formed in 64 bits and held to a quarter of the byte limit, as the
            // canvas takes four bytes per pixel.
            if (d.Width <= 0 || d.Height <= 0 ||
                (unsigned long long)d.Width * d.Height > BTCImageData::MAX_PIXEL_BYTES / 4)
                break;
            int nFrame = nFrames++;
            // The pixel data must still be passed over to reach the next record.
            if (nFrame > nWanted) {
                if (!SkipRows(gif))
                    break;
                next = Frame();
                continue;
            }
            // A frame's own palette takes precedence over the global one.
            const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
            // Damage in an earlier frame also ends in false, since bHave is not yet set.
            if (!ReadRows(gif, indices)) {
                if (nFrame == nWanted)
                    return false;
                break;
            }
            // The first frame sets up the canvas. A screen size of zero is replaced by the extent
            // of this frame.
            if (nFrame == 0) {
                int sw = gif->SWidth > 0 ? gif->SWidth : d.Left + d.Width;
                int sh = gif->SHeight > 0 ? gif->SHeight : d.Top + d.Height;
                if ((unsigned long long)sw * sh > BTCImageData::MAX_PIXEL_BYTES / 4 ||
                    !canvas.Init(sw, sh, MapColor(gif->SColorMap, gif->SBackGroundColor)))
                    return false;
                // The palette form is used if the first frame is wanted and covers the whole
                // screen, so the first frame of an animation can come out as 8 bits too. A smaller
                // or shifted frame needs the canvas.
                bSingle8 = nWanted == 0 && d.Left == 0 && d.Top == 0 && d.Width == sw && d.Height == sh && map;
                if (bSingle8) {
                    if (!still.Create(sw, sh, 8))
                        return false;
                    RGBQUAD* pTable = still.GetColorTable();
                    memset(pTable, 0, 256 * sizeof(RGBQUAD));
                    for (int i = 0; i < map->ColorCount && i < 256; ++i) {
                        pTable[i].rgbRed = map->Colors[i].Red;
                        pTable[i].rgbGreen = map->Colors[i].Green;
                        pTable[i].rgbBlue = map->Colors[i].Blue;
                    }
                    for (int y = 0; y < sh; ++y)
                        memcpy(still.GetBits(0, y), &indices[(size_t)y * sw], sw);
                }
            }
            std::vector<COLORREF> saved;
            // Disposal 3 puts back what was there before the frame, so the copy has to be made
            // before drawing.
            if (next.nDisposal == 3)
                saved = canvas.m_pixels;
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x) {
                    int i = indices[(size_t)y * d.Width + x];
                    // A transparent pixel leaves the canvas as the earlier frames made it.
                    if (i != next.nTransparent)
                        canvas.Put(d.Left + x, d.Top + y, MapColor(map, i));
                }
            // The picture is taken before the frame's own disposal, which matters only to the
            // frame after it.
            if (nFrame == nWanted) {
                wanted = next;
                bHave = true;
                wanted.nTransparent = next.nTransparent;
                if (pOptions && next.nTransparent >= 0) {
                    COLORREF c = MapColor(map, next.nTransparent);
                    tagBTColorRGB rgb = {GetRValue(c), GetGValue(c), GetBValue(c)};
                    pOptions->SetOption(3, rgb);
                }
                if (!BuildPicture(canvas, bSingle8 ? &still : NULL, pData))
                    return false;
                if (!ReportProgress(pProgress, 100))
                    return false;
            } else if (next.nDisposal == 2) {
                // Disposal 2 clears just the frame's rectangle, not the whole screen.
                canvas.Fill(d.Left, d.Top, d.Width, d.Height, canvas.m_background);
            } else if (next.nDisposal == 3) {
                canvas.m_pixels.swap(saved);
            }
            // Control values hold for one image; without this reset the next would inherit them.
            next = Frame();
        }
        if (!bHave)
            return false;
        // Reported last, because the frame count is known only after the whole file has been
        // walked.
        if (pOptions) {
            pOptions->SetOption(1, nFrames);
            pOptions->SetOption(2, wanted.nTransparent >= 0);
            pOptions->SetOption(5, wanted.nDelay);
        }
        return true;
    }

    // Copies the 8-bit picture if there is one; otherwise turns the canvas into 24-bit rows, blue
    // byte first.
    static bool BuildPicture(const Canvas& canvas, const BTCImageData* pStill, BTCImageData* pData)
    {
        if (pStill) {
            *pData = *pStill;
            return true;
        }
        BTCImageData image;
        if (!image.Create(canvas.m_nWidth, canvas.m_nHeight, 24))
            return false;
        for (int y = 0; y < canvas.m_nHeight; ++y) {
            BYTE* p = image.GetBits(0, y);
            for (int x = 0; x < canvas.m_nWidth; ++x, p += 3) {
                COLORREF c = canvas.m_pixels[(size_t)y * canvas.m_nWidth + x];
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
            }
        }
        *pData = image;
        return true;
    }
};

} // namespace

// The caller owns the returned codec.
BTICodec* CreateGifCodec()
{
    return new GifCodec;
}
