/*
 * Keeps one picture as a buffer of 32-bit pixels, fills it from a .bmp file or a packed bitmap in
 * memory, and compares, masks and composes such pictures. Load and LoadFromMemory both end in
 * LoadPacked, which checks the header and sizes before it converts the rows. Create, Copy and
 * LoadPacked get their buffer from Allocate32, which sets the header fields along with it, so
 * width, height and m_data agree and Row can compute addresses from them. Compare and Mask share
 * their checks in PrepareResult.
 */
#include "BitmapEx.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "PixelRows.h"

namespace
{

// Pictures beyond this many pixels are refused rather than allocated.
const uint64_t kMaxPixels = 64ull << 20;

long Clamp(long v, long lo, long hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Mixes each of the three colour channels with a weight q from 0 to 256. Source 200 over target
// 100 at q 128 gives (25600 + 12800) / 256 = 150; q 256 returns the source colour exactly.
uint32_t Blend(uint32_t source, uint32_t target, uint32_t q)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = (source >> shift) & 0xFF, t = (target >> shift) & 0xFF;
        out |= ((q * s + (256 - q) * t) / 256) << shift;
    }
    return out; // alpha 0
}

// Turns percent into the 0 to 256 weight Blend takes, cutting off the fraction: 50 gives 128, 33
// gives 84, and values outside 0 to 100 count as the nearer end.
uint32_t OpacityWeight(long opacity)
{
    return static_cast<uint32_t>(Clamp(opacity, 0, 100) / 100.0 * 256);
}

// A 16-bit pixel's channel of `bits` bits widened to 8 bits.
uint32_t Widen(uint32_t value, int bits)
{
    // The top bits are repeated in the freed low bits so that full scale stays full scale: 31 in 5
    // bits becomes 248 | 7 = 255, where a plain shift would stop at 248.
    return bits >= 8 ? value : (value << (8 - bits)) | (value >> (2 * bits - 8 > 0 ? 2 * bits - 8 : 0));
}

} // namespace

CBitmapEx::CBitmapEx()
{
    Clear();
}

CBitmapEx::~CBitmapEx()
{
    std::free(m_data);
}

void CBitmapEx::Clear()
{
    std::free(m_data);
    m_data = nullptr;
    std::memset(&m_file, 0, sizeof m_file);
    std::memset(&m_info, 0, sizeof m_info);
    std::memset(m_palette, 0, sizeof m_palette);
    m_file.bfType = 19778; // "BM"
    m_file.bfOffBits = 54;
    m_file.bfSize = 54;
    m_info.biSize = sizeof(BITMAPINFOHEADER);
    m_info.biPlanes = 1;
    m_paletteEntries = 0;
    m_pitch = 0;
    m_bytesPerPixel = 0;
    m_dataSize = 0;
}

void CBitmapEx::Swap(CBitmapEx& other)
{
    std::swap(m_file, other.m_file);
    std::swap(m_info, other.m_info);
    std::swap(m_palette, other.m_palette);
    std::swap(m_paletteEntries, other.m_paletteEntries);
    std::swap(m_pitch, other.m_pitch);
    std::swap(m_bytesPerPixel, other.m_bytesPerPixel);
    std::swap(m_dataSize, other.m_dataSize);
    std::swap(m_data, other.m_data);
    std::swap(drawMode, other.drawMode);
}

// Gives the picture a buffer for the size and describes it in the headers. A buffer with the same
// byte count is kept with its old pixels (20 x 10 and 10 x 20 both need 800 bytes), so every
// caller must write all of it afterwards. A size beyond the limit leaves the picture untouched; a
// failed allocation empties it.
bool CBitmapEx::Allocate32(long width, long height)
{
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels)
        return false;
    size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (size != m_dataSize || !m_data) {
        std::free(m_data);
        // An empty picture still gets one byte, so m_data is not null and HasData reports true for
        // it.
        m_data = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
        if (!m_data) {
            Clear();
            return false;
        }
    }
    m_info.biWidth = width;
    m_info.biHeight = height;
    m_info.biBitCount = 32;
    m_info.biCompression = BI_RGB;
    m_info.biSizeImage = static_cast<DWORD>(size);
    m_bytesPerPixel = 4;
    m_pitch = width * 4;
    m_dataSize = size;
    m_file.bfSize = static_cast<DWORD>(size + 54);
    m_paletteEntries = 0;
    return true;
}

void CBitmapEx::Create(long width, long height)
{
    // The pixels are zeroed here because Allocate32 may hand back the old buffer with its
    // contents.
    if (Allocate32(width, height))
        std::memset(m_data, 0, m_dataSize ? m_dataSize : 1);
}

void CBitmapEx::Copy(const CBitmapEx& other)
{
    if (!other.m_data || &other == this)
        return;
    if (!Allocate32(other.Width(), other.Height()))
        return;
    m_file = other.m_file;
    m_info = other.m_info;
    std::memcpy(m_palette, other.m_palette, sizeof m_palette);
    m_paletteEntries = other.m_paletteEntries;
    std::memcpy(m_data, other.m_data, m_dataSize);
    drawMode = other.drawMode;
}

bool CBitmapEx::Load(const wchar_t* path)
{
    Clear();
    FILE* file = path ? _wfopen(path, L"rb") : nullptr;
    if (!file)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
        // Reading stops a little past the largest picture accepted (256 MB of pixels plus 1 MB),
        // which bounds the memory a huge file can take.
        if (bytes.size() > (kMaxPixels * 4 + (1 << 20)))
            break;
    }
    std::fclose(file);
    if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPFILEHEADER head;
    std::memcpy(&head, bytes.data(), sizeof head);
    if (head.bfType != 19778)
        return false;
    // bfOffBits counts from the start of the file, LoadPacked from the info header 14 bytes later:
    // 54 becomes 40. An offset inside the file header becomes 0, which means the pixels follow the
    // table.
    return LoadPacked(bytes.data() + sizeof head, bytes.size() - sizeof head,
                      head.bfOffBits >= sizeof head ? head.bfOffBits - sizeof head : 0);
}

bool CBitmapEx::LoadFromMemory(const void* dib, size_t size)
{
    // A picture of the same size keeps its pixel buffer: the readers load every frame here.
    if (dib && LoadPacked(static_cast<const uint8_t*>(dib), size, 0))
        return true;
    Clear();
    return false;
}

// data: an info header, its colour table or bit-field masks, then the pixels, which
// start at pixelOffset when that lies behind the table (a file's data offset).
bool CBitmapEx::LoadPacked(const uint8_t* data, size_t size, size_t pixelOffset)
{
    if (size < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER info;
    std::memcpy(&info, data, sizeof info);
    if (info.biSize < sizeof(BITMAPINFOHEADER) || info.biSize > size)
        return false;
    int bits = info.biBitCount;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false; // fewer than 8 bits a pixel: no pixels are read
    if (info.biCompression != BI_RGB && info.biCompression != BI_BITFIELDS)
        return false;
    long width = info.biWidth;
    long height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    bool topDown = info.biHeight < 0;
    if (width <= 0 || height <= 0 || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxPixels)
        return false;

    size_t pos = info.biSize;
    // Channel masks of 16 and 32-bit pixels.
    uint32_t masks[3] = {bits == 16 ? 0x7C00u : 0xFF0000u, bits == 16 ? 0x03E0u : 0x00FF00u,
                         bits == 16 ? 0x001Fu : 0x0000FFu};
    if (info.biCompression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32)
            return false;
        // A plain 40-byte header has its masks behind it, so they push the pixels 12 bytes on; a
        // larger header holds them at offset 40 and pos stays.
        if (info.biSize == sizeof(BITMAPINFOHEADER)) {
            if (size - pos < 12)
                return false;
            std::memcpy(masks, data + pos, 12);
            pos += 12;
        } else if (info.biSize >= sizeof(BITMAPINFOHEADER) + 12) {
            std::memcpy(masks, data + sizeof(BITMAPINFOHEADER), 12); // inside the larger header
        } else {
            return false; // a header too short to hold its masks
        }
    }
    int entries = 0;
    if (bits == 8) {
        entries = info.biClrUsed == 0 || info.biClrUsed > 256 ? 256 : static_cast<int>(info.biClrUsed);
        if ((size - pos) / 4 < static_cast<size_t>(entries))
            return false;
        std::memcpy(m_palette, data + pos, static_cast<size_t>(entries) * 4);
        pos += static_cast<size_t>(entries) * 4;
    }
    // An offset that points into the header or table, or past the end, is ignored and the pixels
    // are taken to follow directly. Either way pos stays within size, so size - pos cannot wrap.
    if (pixelOffset > pos && pixelOffset < size)
        pos = pixelOffset;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3) &
    // ~3 gives 16.
    size_t pitch = (static_cast<size_t>(width) * static_cast<size_t>(bits / 8) + 3) & ~size_t(3);
    if ((size - pos) / pitch < static_cast<size_t>(height))
        return false; // the pixels the header claims are not all there

    if (!Allocate32(width, height))
        return false;
    m_paletteEntries = entries;
    const uint8_t* pixels = data + pos;
    int shifts[3], widths[3];
    // Finds where each channel's mask begins and how many bits it has: 0x07E0 gives shift 5 and
    // width 6. An empty mask gives width 0, and its channel reads as 0.
    for (int c = 0; c < 3; ++c) {
        uint32_t m = masks[c];
        shifts[c] = 0;
        widths[c] = 0;
        while (m && !(m & 1)) {
            m >>= 1;
            ++shifts[c];
        }
        while (m & 1) {
            m >>= 1;
            ++widths[c];
        }
    }
    for (long y = 0; y < height; ++y) {
        // Stored row y (bottom first) comes from source row y, or from the mirrored one.
        const uint8_t* src = pixels + static_cast<size_t>(topDown ? height - 1 - y : y) * pitch;
        uint32_t* dst = Bits() + static_cast<size_t>(y) * static_cast<size_t>(width);
        switch (bits) {
        case 8:
            for (long x = 0; x < width; ++x) {
                const RGBQUAD& q = m_palette[src[x]];
                dst[x] = static_cast<uint32_t>(q.rgbRed) << 16 | static_cast<uint32_t>(q.rgbGreen) << 8 | q.rgbBlue;
            }
            break;
        case 24:
            PixelRows::Bgr24ToXrgb(src, dst, static_cast<size_t>(width));
            break;
        case 32:
            if (info.biCompression == BI_RGB) {
                std::memcpy(dst, src, static_cast<size_t>(width) * 4);
                break;
            }
            [[fallthrough]]; // bit fields
        case 16:
            for (long x = 0; x < width; ++x) {
                uint32_t v = bits == 16
                                 ? static_cast<uint32_t>(src[2 * x] | src[2 * x + 1] << 8)
                                 : static_cast<uint32_t>(src[4 * x] | src[4 * x + 1] << 8 | src[4 * x + 2] << 16 |
                                                         static_cast<uint32_t>(src[4 * x + 3]) << 24);
                uint32_t rgb = 0;
                for (int c = 0; c < 3; ++c) {
                    uint32_t channel =
                        widths[c] ? (v >> shifts[c]) & (widths[c] >= 32 ? ~0u : (1u << widths[c]) - 1) : 0;
                    // Only the top 8 bits of a wider channel are kept: 1023 in 10 bits becomes
                    // 255.
                    if (widths[c] > 8)
                        channel >>= widths[c] - 8;
                    rgb = rgb << 8 | Widen(channel, widths[c] > 8 ? 8 : widths[c]);
                }
                dst[x] = rgb;
            }
            break;
        }
    }
    return true;
}

// The checks that Compare and Mask share; makes the result the size of the others.
long CBitmapEx::PrepareResult(CBitmapEx* result, const CBitmapEx* a, const CBitmapEx* b)
{
    if (!result || !a || !b)
        return -1;
    if (!a->m_data || !b->m_data)
        return -2;
    if (a->Width() != b->Width() || a->Height() != b->Height())
        return -3;
    // A result that already has the size keeps its buffer, so it may be one of the two inputs and
    // is then rewritten in place.
    if (!result->m_data || result->Width() != a->Width() || result->Height() != a->Height())
        result->Create(a->Width(), a->Height());
    return result->m_data ? 0 : -2;
}

// Counts a pixel as different when any of its 32 bits differ, the top byte included. Equal pixels
// become 0 in the result, which is why it can serve as the mask for Mask.
long CBitmapEx::Compare(CBitmapEx* result, const CBitmapEx* a, const CBitmapEx* b)
{
    if (long failure = PrepareResult(result, a, b))
        return failure;
    size_t count = static_cast<size_t>(a->Width()) * static_cast<size_t>(a->Height());
    const uint32_t* pa = a->Bits();
    const uint32_t* pb = b->Bits();
    return static_cast<long>(PixelRows::Xor(pa, pb, result->Bits(), count));
}

long CBitmapEx::Mask(CBitmapEx* result, const CBitmapEx* source, const CBitmapEx* mask)
{
    if (long failure = PrepareResult(result, source, mask))
        return failure;
    size_t count = static_cast<size_t>(source->Width()) * static_cast<size_t>(source->Height());
    const uint32_t* ps = source->Bits();
    const uint32_t* pm = mask->Bits();
    uint32_t* out = result->Bits();
    for (size_t i = 0; i < count; ++i)
        out[i] = pm[i] ? (ps[i] | 0xFF000000u) : 0;
    return 0;
}

void CBitmapEx::Draw(long x, long y, long width, long height, const CBitmapEx& source, long sx, long sy)
{
    if (!m_data || !source.m_data)
        return;
    // Clip the source rectangle to the source, then the target to this picture.
    if (sx < 0) {
        // Each cut on one rectangle moves the other by the same amount: with sx = -3, x = 10 and
        // width = 20 this gives sx = 0, x = 13 and width = 17.
        x -= sx;
        width += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        height += sy;
        sy = 0;
    }
    if (x < 0) {
        sx -= x;
        width += x;
        x = 0;
    }
    if (y < 0) {
        sy -= y;
        height += y;
        y = 0;
    }
    if (width > source.Width() - sx)
        width = source.Width() - sx;
    if (height > source.Height() - sy)
        height = source.Height() - sy;
    if (width > Width() - x)
        width = Width() - x;
    if (height > Height() - y)
        height = Height() - y;
    // Rectangles that do not meet end with a width or height of 0 or less, and a negative width
    // would become a huge size_t in the copy.
    if (width <= 0 || height <= 0)
        return;
    for (long row = 0; row < height; ++row)
        std::memcpy(Row(y + row) + x, source.Row(sy + row) + sx, static_cast<size_t>(width) * 4);
}

// Clips by narrowing the loop to the target: with x = -5 the first column drawn is 0 and it takes
// source column 5. Covered pixels end with a top byte of 0, even at opacity 0.
void CBitmapEx::DrawBlended(long x, long y, const CBitmapEx& source, long opacity)
{
    if (!m_data || !source.m_data)
        return;
    uint32_t q = OpacityWeight(opacity);
    long x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    long x1 = x + source.Width() < Width() ? x + source.Width() : Width();
    long y1 = y + source.Height() < Height() ? y + source.Height() : Height();
    for (long ty = y0; ty < y1; ++ty) {
        uint32_t* dst = Row(ty);
        const uint32_t* src = source.Row(ty - y);
        for (long tx = x0; tx < x1; ++tx)
            dst[tx] = Blend(src[tx - x], dst[tx], q);
    }
}

void CBitmapEx::DrawTransparent(long x, long y, long width, long height, const CBitmapEx& source, uint32_t transparent,
                                long opacity)
{
    if (!m_data || !source.m_data || width <= 0 || height <= 0)
        return;
    uint32_t q = OpacityWeight(opacity);
    // Source steps per target pixel in 8.8 fixed point; nearest pixel sampling.
    long stepX = (source.Width() << 8) / width, stepY = (source.Height() << 8) / height;
    long x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    long x1 = x + width < Width() ? x + width : Width();
    long y1 = y + height < Height() ? y + height : Height();
    for (long ty = y0; ty < y1; ++ty) {
        // The steps are rounded down, so samples stay inside the source: 100 rows drawn on 300
        // give a step of 85, and row 299 reads 299 * 85 >> 8 = 99.
        long sy = ((ty - y) * stepY) >> 8;
        if (sy >= source.Height())
            continue;
        uint32_t* dst = Row(ty);
        const uint32_t* src = source.Row(sy);
        for (long tx = x0; tx < x1; ++tx) {
            long sx = ((tx - x) * stepX) >> 8;
            if (sx >= source.Width())
                continue;
            uint32_t s = src[sx];
            if (s != transparent)
                dst[tx] = Blend(s, dst[tx], q);
        }
    }
}
