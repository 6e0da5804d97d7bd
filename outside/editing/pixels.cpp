// Reading decoded frames into 24-bit BGR, scaling, and writing output frames.
#include "pixels.h"

#include <dvdmedia.h>

#include <algorithm>
#include <cstddef>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{

// Turns uncompressed frames and DIBs into one inner picture form, scales that form, and writes it
// out as RGB frames or DIBs. On the way in, HeaderOf finds the bitmap header in a media type,
// KindOf names the pixel format, and ConvertToPicture checks the length and converts row by row.
// PictureFromDib takes the same path by building a media type around the DIB. On the way out,
// LayoutOf describes the target frame, and WritePicture scales when the sizes differ and then
// packs the pixels. No state is kept between calls.
const GUID SUBTYPE_I420 = {0x30323449, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct SourceLayout {
    int nWidth = 0, nHeight = 0; // the picture (height positive)
    bool bTopDown = false;
    long nStride = 0; // bytes of a row (of the luma plane for planar YUV)
    const BITMAPINFOHEADER* pHeader = nullptr;
    const RGBQUAD* pPalette = nullptr;
    int nColors = 0;
};

// The result points into the type's own format block, so it lives only as long as that block.
// pExtra receives the bytes behind the header, where a palette may lie, and is not written when
// the result is null.
const BITMAPINFOHEADER* HeaderOf(const AM_MEDIA_TYPE& type, ULONG* pExtra)
{
    if (!type.pbFormat)
        return nullptr;
    ULONG offset = 0;
    // The size test keeps the subtraction for pExtra from wrapping. A VIDEOINFOHEADER has 88 bytes
    // with the bitmap header at 48, so a block of 1112 bytes leaves 1112 - 48 - 40 = 1024, a
    // palette of 256 entries.
    if (IsEqualGUID(type.formattype, FORMAT_VideoInfo) && type.cbFormat >= sizeof(VIDEOINFOHEADER))
        offset = offsetof(VIDEOINFOHEADER, bmiHeader);
    else if (IsEqualGUID(type.formattype, FORMAT_VideoInfo2) && type.cbFormat >= sizeof(VIDEOINFOHEADER2))
        offset = offsetof(VIDEOINFOHEADER2, bmiHeader);
    else
        return nullptr;
    *pExtra = type.cbFormat - offset - sizeof(BITMAPINFOHEADER);
    return reinterpret_cast<const BITMAPINFOHEADER*>(type.pbFormat + offset);
}

// Pictures wider or taller than this are refused (and a height of -2^31 has no size).
const LONG MAX_PICTURE_SIDE = 16384;

enum class Kind { None, Rgb8, Rgb555, Rgb565, Rgb24, Rgb32, Yuy2, Uyvy, I420, Yv12 };

// RGB kinds need the subtype and the bit count to agree; YUV kinds go by the subtype alone. The
// header must not be null.
Kind KindOf(const AM_MEDIA_TYPE& type, const BITMAPINFOHEADER* h)
{
    const GUID& s = type.subtype;
    if (IsEqualGUID(s, MEDIASUBTYPE_RGB8) && h->biBitCount == 8)
        return Kind::Rgb8;
    if (IsEqualGUID(s, MEDIASUBTYPE_RGB555) && h->biBitCount == 16)
        return Kind::Rgb555;
    if (IsEqualGUID(s, MEDIASUBTYPE_RGB565) && h->biBitCount == 16)
        return Kind::Rgb565;
    if (IsEqualGUID(s, MEDIASUBTYPE_RGB24) && h->biBitCount == 24)
        return Kind::Rgb24;
    if ((IsEqualGUID(s, MEDIASUBTYPE_RGB32) || IsEqualGUID(s, MEDIASUBTYPE_ARGB32)) && h->biBitCount == 32)
        return Kind::Rgb32;
    if (IsEqualGUID(s, MEDIASUBTYPE_YUY2))
        return Kind::Yuy2;
    if (IsEqualGUID(s, MEDIASUBTYPE_UYVY))
        return Kind::Uyvy;
    if (IsEqualGUID(s, SUBTYPE_I420) || IsEqualGUID(s, MEDIASUBTYPE_IYUV))
        return Kind::I420;
    if (IsEqualGUID(s, MEDIASUBTYPE_YV12))
        return Kind::Yv12;
    return Kind::None;
}

// Used for the row stride, so the planar kinds give only the bits of their luma plane; the chroma
// planes are added separately.
int BitsOf(Kind kind)
{
    switch (kind) {
    case Kind::Rgb8:
        return 8;
    case Kind::Rgb555:
    case Kind::Rgb565:
    case Kind::Yuy2:
    case Kind::Uyvy:
        return 16;
    case Kind::Rgb24:
        return 24;
    case Kind::Rgb32:
        return 32;
    default:
        return 8; // the luma plane of planar YUV
    }
}

// Needed because valid YUV bytes can leave the RGB range: luma 255 with neutral chroma comes to
// 278 and is cut to 255.
inline BYTE Clamp(int v)
{
    return static_cast<BYTE>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// BT.601 studio range, fixed point with 16 bits of fraction.
inline void YuvToBgr(int y, int u, int v, BYTE* bgr)
{
    // 76309 is about 1.164 in 16-bit fixed point and stretches luma 16..235 to 0..255. Luma 235
    // with both chroma values at 128 gives 219 * 76309, which after rounding and the shift is 255.
    const int c = (y - 16) * 76309;
    const int d = u - 128, e = v - 128;
    // Adding 32768, half of 1 << 16, makes the shift round to nearest instead of down.
    bgr[0] = Clamp((c + 132201 * d + 32768) >> 16);
    bgr[1] = Clamp((c - 25675 * d - 53279 * e + 32768) >> 16);
    bgr[2] = Clamp((c + 104597 * e + 32768) >> 16);
}

void ReadRgbRow(Kind kind, const BYTE* src, int width, const SourceLayout& l, BYTE* dst)
{
    for (int x = 0; x < width; ++x, dst += 3) {
        switch (kind) {
        case Kind::Rgb8: {
            const int i = src[x];
            // An index beyond the palette gives black instead of reading past it.
            const RGBQUAD q = i < l.nColors ? l.pPalette[i] : RGBQUAD{0, 0, 0, 0};
            dst[0] = q.rgbBlue;
            dst[1] = q.rgbGreen;
            dst[2] = q.rgbRed;
            break;
        }
        case Kind::Rgb555: {
            // The 16-bit pixel is stored low byte first; putting it together from bytes needs no
            // alignment of src.
            const int p = src[2 * x] | src[2 * x + 1] << 8;
            // Scales five bits to the full range, so 31 becomes 255 and 16 becomes 131. A plain
            // shift left by 3 would stop at 248.
            dst[0] = static_cast<BYTE>((p & 0x1F) * 255 / 31);
            dst[1] = static_cast<BYTE>((p >> 5 & 0x1F) * 255 / 31);
            dst[2] = static_cast<BYTE>((p >> 10 & 0x1F) * 255 / 31);
            break;
        }
        case Kind::Rgb565: {
            const int p = src[2 * x] | src[2 * x + 1] << 8;
            dst[0] = static_cast<BYTE>((p & 0x1F) * 255 / 31);
            dst[1] = static_cast<BYTE>((p >> 5 & 0x3F) * 255 / 63);
            dst[2] = static_cast<BYTE>((p >> 11 & 0x1F) * 255 / 31);
            break;
        }
        case Kind::Rgb24:
            std::memcpy(dst, src + 3 * x, 3);
            break;
        case Kind::Rgb32:
            // The fourth byte is dropped, so the alpha of ARGB32 has no effect on the picture.
            std::memcpy(dst, src + 4 * x, 3);
            break;
        default:
            break;
        }
    }
}

void ReadPackedYuvRow(Kind kind, const BYTE* src, int width, BYTE* dst)
{
    // YUY2: Y0 U Y1 V; UYVY: U Y0 V Y1.
    const int y0 = kind == Kind::Yuy2 ? 0 : 1, u = kind == Kind::Yuy2 ? 1 : 0;
    for (int x = 0; x < width; ++x) {
        // Two neighbouring pixels share four bytes and one pair of chroma values. Pixel 5 lies in
        // the group at byte 8 and takes its second luma, which for YUY2 is byte 10.
        const BYTE* pair = src + (x / 2) * 4;
        YuvToBgr(pair[y0 + (x & 1) * 2], pair[u], pair[u + 2], dst + 3 * x);
    }
}

} // namespace

BOOL IsReadableVideoType(const AM_MEDIA_TYPE& type)
{
    ULONG extra = 0;
    const BITMAPINFOHEADER* h = HeaderOf(type, &extra);
    // The null test must come first, and KindOf below relies on it. The lower bound on the height
    // also makes std::abs on it well defined later.
    if (!IsEqualGUID(type.majortype, MEDIATYPE_Video) || !h || h->biWidth <= 0 || h->biHeight == 0 ||
        h->biWidth > MAX_PICTURE_SIDE || h->biHeight > MAX_PICTURE_SIDE || h->biHeight < -MAX_PICTURE_SIDE)
        return FALSE;
    const Kind kind = KindOf(type, h);
    if (kind == Kind::None)
        return FALSE;
    // A palette must be there for 8-bit pictures; YUV is always top-down.
    if (kind == Kind::Rgb8 && extra < sizeof(RGBQUAD))
        return FALSE;
    return TRUE;
}

BOOL ConvertToPicture(const AM_MEDIA_TYPE& type, const BYTE* pData, long nLength, Picture* pOut)
{
    // Everything up to the length test leaves pOut as it was, so a failed call does not disturb
    // the caller's picture.
    if (!IsReadableVideoType(type) || !pData)
        return FALSE;
    ULONG extra = 0;
    const BITMAPINFOHEADER* h = HeaderOf(type, &extra);
    const Kind kind = KindOf(type, h);
    SourceLayout l;
    l.nWidth = h->biWidth;
    l.nHeight = std::abs(h->biHeight);
    const bool yuv = kind == Kind::Yuy2 || kind == Kind::Uyvy || kind == Kind::I420 || kind == Kind::Yv12;
    l.bTopDown = yuv || h->biHeight < 0;
    // Rounds rows up to whole 32-bit units: 5 pixels of 24 bits are 15 bytes in a 16-byte row. For
    // packed YUV this also covers the last group of an odd width: 5 pixels take 12 bytes, three
    // full groups.
    l.nStride = ((static_cast<long>(l.nWidth) * BitsOf(kind) + 31) / 32) * 4;
    // Planar luma rows are read without padding.
    if (kind == Kind::I420 || kind == Kind::Yv12)
        l.nStride = l.nWidth;
    if (kind == Kind::Rgb8) {
        l.pPalette = reinterpret_cast<const RGBQUAD*>(h + 1);
        // Limited both by what the format block really holds and by the header's count, where 0
        // stands for 256.
        l.nColors = static_cast<int>(std::min<ULONG>(extra / sizeof(RGBQUAD), h->biClrUsed ? h->biClrUsed : 256));
    }
    // With sides of at most 16384 and four bytes a pixel this reaches 1 << 30 at most, which still
    // fits a 32-bit long.
    long need = l.nStride * l.nHeight;
    // Two chroma planes at half size, rounded up. A 5 x 3 picture has 15 luma bytes and two planes
    // of 3 x 2, so it needs 27 bytes.
    if (kind == Kind::I420 || kind == Kind::Yv12)
        need += 2 * ((l.nWidth + 1) / 2) * ((l.nHeight + 1) / 2);
    if (nLength < need)
        return FALSE;

    pOut->nWidth = l.nWidth;
    pOut->nHeight = l.nHeight;
    pOut->bgr.resize(static_cast<size_t>(l.nWidth) * l.nHeight * 3);
    for (int y = 0; y < l.nHeight; ++y) {
        // The inner form is top-down, so for a bottom-up frame output row 0 is read from the last
        // stored row.
        const int row = l.bTopDown ? y : l.nHeight - 1 - y;
        BYTE* dst = &pOut->bgr[static_cast<size_t>(y) * l.nWidth * 3];
        const BYTE* src = pData + static_cast<size_t>(row) * l.nStride;
        if (kind == Kind::Yuy2 || kind == Kind::Uyvy) {
            ReadPackedYuvRow(kind, src, l.nWidth, dst);
        } else if (kind == Kind::I420 || kind == Kind::Yv12) {
            const long chromaStride = (l.nWidth + 1) / 2;
            const long chromaPlane = chromaStride * ((l.nHeight + 1) / 2);
            // Each chroma row serves two picture rows, hence y / 2, and each chroma value serves
            // two pixels in the loop below.
            const BYTE* first = pData + l.nStride * l.nHeight + (y / 2) * chromaStride;
            // The two planar kinds differ only in plane order: I420 stores U first, YV12 stores V
            // first.
            const BYTE* u = kind == Kind::I420 ? first : first + chromaPlane;
            const BYTE* v = kind == Kind::I420 ? first + chromaPlane : first;
            for (int x = 0; x < l.nWidth; ++x)
                YuvToBgr(src[x], u[x / 2], v[x / 2], dst + 3 * x);
        } else {
            ReadRgbRow(kind, src, l.nWidth, l, dst);
        }
    }
    return TRUE;
}

BOOL LayoutOf(const AM_MEDIA_TYPE& type, FrameLayout* pLayout)
{
    ULONG extra = 0;
    const BITMAPINFOHEADER* h = HeaderOf(type, &extra);
    if (!h || h->biWidth <= 0 || h->biHeight == 0)
        return FALSE;
    FrameLayout l;
    l.nWidth = h->biWidth;
    l.nHeight = std::abs(h->biHeight);
    l.bTopDown = h->biHeight < 0;
    l.nBits = h->biBitCount;
    // Any other 16-bit subtype is treated as 555 by WritePicture.
    l.b565 = IsEqualGUID(type.subtype, MEDIASUBTYPE_RGB565);
    if (l.nBits != 16 && l.nBits != 24 && l.nBits != 32)
        return FALSE;
    // Rounded up to 4 bytes, as for incoming RGB rows; WritePicture clears the bytes this adds.
    l.nStride = ((static_cast<long>(l.nWidth) * l.nBits + 31) / 32) * 4;
    l.nSize = l.nStride * l.nHeight;
    *pLayout = l;
    return TRUE;
}

namespace
{

// The taps of a smooth one-dimensional resampler: a tent filter as wide as one source
// pixel when enlarging and as wide as the scale when reducing; weights sum to 1 << 14.
struct Taps {
    // weight has width slots for each destination pixel, so the taps of pixel d begin at d * width
    // and only the first count[d] of them are used. first[d] is the source pixel that the first
    // tap reads.
    std::vector<int> first, count, weight;
    int width = 0; // taps a destination pixel
};

Taps MakeTaps(int nSource, int nDest)
{
    Taps t;
    const double scale = static_cast<double>(nSource) / nDest;
    // At least 1, so that enlarging still blends neighbours. Going from 4 pixels to 2 gives scale
    // 2, support 2 and 5 slots; going from 2 to 4 gives support 1 and 3 slots.
    const double support = std::max(1.0, scale);
    t.width = static_cast<int>(std::ceil(support * 2)) + 1;
    t.first.resize(nDest);
    t.count.resize(nDest);
    t.weight.assign(static_cast<size_t>(nDest) * t.width, 0);
    for (int d = 0; d < nDest; ++d) {
        // Maps pixel centres onto each other, not left edges, which would shift the picture. For 4
        // to 2, destination pixel 0 is centred at 0.5, midway between source pixels 0 and 1.
        const double center = (d + 0.5) * scale - 0.5;
        // The + 1 here and the - 1 below leave out pixels exactly on the edge of the tent, whose
        // weight would be 0.
        int lo = static_cast<int>(std::floor(center - support)) + 1;
        int hi = static_cast<int>(std::ceil(center + support)) - 1;
        // Taps outside the picture are dropped, and dividing by sum makes up for the missing
        // weight at the borders.
        lo = std::max(lo, 0);
        hi = std::min(hi, nSource - 1);
        // Falls back to the nearest source pixel, so that each destination pixel has at least one
        // tap.
        if (hi < lo)
            hi = lo = std::min(std::max(static_cast<int>(std::lround(center)), 0), nSource - 1);
        // More taps than slots would run into the weights of the next destination pixel.
        if (hi - lo + 1 > t.width)
            hi = lo + t.width - 1;
        double sum = 0;
        std::vector<double> w(hi - lo + 1);
        for (int s = lo; s <= hi; ++s) {
            w[s - lo] = std::max(0.0, 1.0 - std::fabs(s - center) / support);
            sum += w[s - lo];
        }
        // Avoids a division by zero below; the first tap then carries the whole weight.
        if (sum <= 0) {
            w.assign(w.size(), 0.0);
            w[0] = sum = 1.0;
        }
        t.first[d] = lo;
        t.count[d] = hi - lo + 1;
        int total = 0;
        for (int i = 0; i < t.count[d]; ++i) {
            // For 4 to 2, pixel 0 has raw weights 0.75, 0.75 and 0.25, which become 7022, 7022 and
            // 2341. Their total is 16385, so the correction below takes 1 off the first.
            const int v = static_cast<int>(std::lround(w[i] / sum * 16384));
            t.weight[static_cast<size_t>(d) * t.width + i] = v;
            total += v;
        }
        // Rounding left over goes to the largest tap, so that flat areas stay exact.
        int* biggest = &t.weight[static_cast<size_t>(d) * t.width];
        for (int i = 1; i < t.count[d]; ++i)
            if (t.weight[static_cast<size_t>(d) * t.width + i] > *biggest)
                biggest = &t.weight[static_cast<size_t>(d) * t.width + i];
        *biggest += 16384 - total;
    }
    return t;
}

} // namespace

void ScalePicture(const Picture& source, int nWidth, int nHeight, Picture* pOut)
{
    pOut->nWidth = nWidth;
    pOut->nHeight = nHeight;
    pOut->bgr.resize(static_cast<size_t>(nWidth) * nHeight * 3);
    // Besides saving work this keeps the pixels exact, without any filtering.
    if (source.nWidth == nWidth && source.nHeight == nHeight) {
        pOut->bgr = source.bgr;
        return;
    }
    // An empty source gives black, and returns before the tables and row pointers that need at
    // least one source pixel.
    if (source.nWidth <= 0 || source.nHeight <= 0) {
        std::fill(pOut->bgr.begin(), pOut->bgr.end(), 0);
        return;
    }
    const Taps tx = MakeTaps(source.nWidth, nWidth);
    const Taps ty = MakeTaps(source.nHeight, nHeight);
    // Across first, into rows of the new width (values kept with 14 bits of fraction).
    std::vector<int> across(static_cast<size_t>(nWidth) * source.nHeight * 3);
    for (int y = 0; y < source.nHeight; ++y) {
        const BYTE* src = &source.bgr[static_cast<size_t>(y) * source.nWidth * 3];
        int* dst = &across[static_cast<size_t>(y) * nWidth * 3];
        for (int x = 0; x < nWidth; ++x) {
            // 255 times the full weight of 16384 is about 4.2 million, so int is wide enough for
            // this pass.
            int b = 0, g = 0, r = 0;
            const int* w = &tx.weight[static_cast<size_t>(x) * tx.width];
            const BYTE* p = src + tx.first[x] * 3;
            for (int i = 0; i < tx.count[x]; ++i, p += 3) {
                b += p[0] * w[i];
                g += p[1] * w[i];
                r += p[2] * w[i];
            }
            dst[3 * x] = b;
            dst[3 * x + 1] = g;
            dst[3 * x + 2] = r;
        }
    }
    for (int y = 0; y < nHeight; ++y) {
        BYTE* dst = &pOut->bgr[static_cast<size_t>(y) * nWidth * 3];
        const int* w = &ty.weight[static_cast<size_t>(y) * ty.width];
        for (int x = 0; x < nWidth * 3; ++x) {
            // The second pass multiplies by another 14-bit weight; full white comes to 255 << 28,
            // too large for 32 bits.
            long long v = 0;
            for (int i = 0; i < ty.count[y]; ++i)
                v += static_cast<long long>(across[(static_cast<size_t>(ty.first[y]) + i) * nWidth * 3 + x]) * w[i];
            // Takes off the 28 fraction bits of both passes together, with half a unit added first
            // to round.
            dst[x] = Clamp(static_cast<int>((v + (1LL << 27)) >> 28));
        }
    }
}

void WritePicture(const Picture& picture, const FrameLayout& layout, BYTE* pFrame)
{
    // Declared outside the if because p may point at it for the rest of the function.
    Picture scaled;
    const Picture* p = &picture;
    if (picture.nWidth != layout.nWidth || picture.nHeight != layout.nHeight) {
        ScalePicture(picture, layout.nWidth, layout.nHeight, &scaled);
        p = &scaled;
    }
    for (int y = 0; y < layout.nHeight; ++y) {
        const BYTE* src = &p->bgr[static_cast<size_t>(y) * layout.nWidth * 3];
        const int row = layout.bTopDown ? y : layout.nHeight - 1 - y;
        // pFrame must have room for layout.nSize bytes, since rows are placed by the full stride.
        BYTE* dst = pFrame + static_cast<size_t>(row) * layout.nStride;
        switch (layout.nBits) {
        case 24:
            std::memcpy(dst, src, static_cast<size_t>(layout.nWidth) * 3);
            // Clears the row padding, so that no old bytes of the buffer remain in the frame.
            std::memset(dst + layout.nWidth * 3, 0, layout.nStride - layout.nWidth * 3);
            break;
        case 32:
            for (int x = 0; x < layout.nWidth; ++x) {
                dst[4 * x] = src[3 * x];
                dst[4 * x + 1] = src[3 * x + 1];
                dst[4 * x + 2] = src[3 * x + 2];
                // The inner form has no alpha, so the fourth byte marks the pixel as opaque.
                dst[4 * x + 3] = 0xFF;
            }
            break;
        default: {
            for (int x = 0; x < layout.nWidth; ++x) {
                const int b = src[3 * x], g = src[3 * x + 1], r = src[3 * x + 2];
                // Keeps the high bits of each colour. Red 255, green 128, blue 0 packs to 0xFC00
                // in 565 and to 0x7E00 in 555, where green has one bit less.
                const int v =
                    layout.b565 ? ((r >> 3) << 11 | (g >> 2) << 5 | b >> 3) : ((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
                dst[2 * x] = static_cast<BYTE>(v);
                dst[2 * x + 1] = static_cast<BYTE>(v >> 8);
            }
            std::memset(dst + layout.nWidth * 2, 0, layout.nStride - layout.nWidth * 2);
        }
        }
    }
}

void WriteBlack(const FrameLayout& layout, BYTE* pFrame)
{
    std::memset(pFrame, 0, static_cast<size_t>(layout.nSize));
    // Zero bytes are black in all the layouts, but at 32 bits the fourth byte is set as
    // WritePicture does.
    if (layout.nBits == 32)
        for (long i = 3; i < layout.nSize; i += 4)
            pFrame[i] = 0xFF;
}

namespace
{

// The colours and masks that follow a DIB's header.
ULONG DibExtra(const BITMAPINFOHEADER& h)
{
    // A colour count of 0 means the full table for that depth: at 8 bits 256 entries, 1024 bytes.
    // Deeper formats count no table here, even when biClrUsed is set.
    const DWORD colors = h.biBitCount <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << h.biBitCount) : 0;
    // Three masks of four bytes each, for red, green and blue.
    const DWORD masks = h.biCompression == BI_BITFIELDS ? 12 : 0;
    return colors <= 256 ? colors * sizeof(RGBQUAD) + masks : ULONG_MAX;
}

} // namespace

size_t PackedDibSize(const BITMAPINFOHEADER& h)
{
    // Computed in 64 bits because the header's sizes are not limited here. A row of 3 pixels at 24
    // bits takes 12 bytes; the sign of the height gives only the row order.
    const long long stride = ((static_cast<long long>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    return h.biSize + DibExtra(h) + static_cast<size_t>(stride * std::llabs(h.biHeight));
}

BOOL PictureFromDib(const BITMAPINFOHEADER& h, size_t cbDib, Picture* pOut)
{
    if ((h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) || h.biSize < sizeof(BITMAPINFOHEADER) ||
        (h.biBitCount != 8 && h.biBitCount != 16 && h.biBitCount != 24 && h.biBitCount != 32))
        return FALSE;
    // The header, its colours or masks and the bits must all lie within the DIB's bytes.
    const ULONG extra = DibExtra(h);
    // The first test must come before the subtraction, which is unsigned and would wrap.
    if (cbDib < h.biSize || extra > cbDib - h.biSize)
        return FALSE;
    const DWORD masks = h.biCompression == BI_BITFIELDS ? 12 : 0;
    const BYTE* after = reinterpret_cast<const BYTE*>(&h) + h.biSize;
    // The green mask is the second of the three, and 0x07E0 is the six-bit green of 565. Other
    // 16-bit DIBs are read as 555.
    const bool is565 = masks && reinterpret_cast<const DWORD*>(after)[1] == 0x07E0;
    CMediaType type;
    type.SetType(&MEDIATYPE_Video);
    type.SetSubtype(h.biBitCount == 8    ? &MEDIASUBTYPE_RGB8
                    : h.biBitCount == 16 ? (is565 ? &MEDIASUBTYPE_RGB565 : &MEDIASUBTYPE_RGB555)
                    : h.biBitCount == 24 ? &MEDIASUBTYPE_RGB24
                                         : &MEDIASUBTYPE_RGB32);
    type.SetFormatType(&FORMAT_VideoInfo);
    // The colours or masks are copied directly behind the header, where HeaderOf and the palette
    // code expect them.
    VIDEOINFOHEADER* vih = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER) + extra));
    if (!vih)
        return FALSE;
    vih->bmiHeader = h;
    // The source header may be a longer kind, but only the basic 40 bytes were copied, so the size
    // must say so.
    vih->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    std::memcpy(reinterpret_cast<BYTE*>(vih + 1), after, extra);
    const size_t cbBits = cbDib - h.biSize - extra;
    // ConvertToPicture takes a long, so larger sizes are capped; it then checks whether the bits
    // suffice.
    return ConvertToPicture(type, after + extra, static_cast<long>(std::min<size_t>(cbBits, LONG_MAX)), pOut);
}

std::vector<BYTE> DibFromPicture(const Picture& picture)
{
    // Width 5 gives 15 bytes of pixels in a row of 16.
    const long stride = ((picture.nWidth * 3 + 3) / 4) * 4;
    // Zero filling takes care of the row padding and of the header fields not set below;
    // biCompression 0 is BI_RGB.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * picture.nHeight, 0);
    BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = picture.nWidth;
    h->biHeight = picture.nHeight;
    h->biPlanes = 1;
    h->biBitCount = 24;
    h->biSizeImage = static_cast<DWORD>(stride * picture.nHeight);
    BYTE* rows = dib.data() + sizeof(BITMAPINFOHEADER);
    // The positive height in the header means bottom-up, so the first picture row is written last
    // in memory.
    for (int y = 0; y < picture.nHeight; ++y)
        std::memcpy(rows + static_cast<size_t>(picture.nHeight - 1 - y) * stride,
                    &picture.bgr[static_cast<size_t>(y) * picture.nWidth * 3], static_cast<size_t>(picture.nWidth) * 3);
    return dib;
}
