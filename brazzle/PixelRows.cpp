/*
 * Runs the per-pixel loops behind picture comparison, 24-bit loading and the conversion to opaque
 * or changed-only ARGB bytes. Each public function asks Cpu() and takes an SSE2 or SSSE3 version
 * when the processor has it, else a plain loop with the same result. The vector versions handle
 * four pixels at a time with unaligned loads and stores and finish the remainder one by one, so n
 * need not be a multiple of four and may be 0.
 */
#include "PixelRows.h"

#include <emmintrin.h>
#include <tmmintrin.h>

#include <cstring>

namespace PixelRows
{

namespace
{

struct Features {
    bool sse2, ssse3;
    Features()
    {
        __builtin_cpu_init();
        sse2 = __builtin_cpu_supports("sse2");
        ssse3 = __builtin_cpu_supports("ssse3");
    }
};

// The local static is built on the first call only, so the processor is asked once.
const Features& Cpu()
{
    static const Features features;
    return features;
}

// Number of set bits in a 4-bit value, indexed by the mask of equal pixels: 13 is binary 1101 and
// gives 3.
const uint8_t kBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// Makes the pixel opaque and reverses its bytes, so on a little-endian processor 0x00112233 lies
// in memory as FF 11 22 33: alpha, red, green, blue.
inline uint32_t Argb(uint32_t p)
{
    return __builtin_bswap32(p | 0xFF000000u);
}

__attribute__((target("sse2"))) size_t XorSse2(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t n)
{
    size_t i = 0, same = 0;
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), d);
        // One bit per equal pixel.
        same += kBits[_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(d, zero)))];
    }
    // i is the number of pixels done in fours. With n = 10 and 5 equal pixels among the first 8,
    // changed starts at 3 and the loop adds the last two if they differ.
    size_t changed = i - same;
    for (; i < n; ++i) {
        out[i] = a[i] ^ b[i];
        changed += out[i] != 0;
    }
    return changed;
}

__attribute__((target("ssse3"))) void Bgr24Ssse3(const uint8_t* src, uint32_t* dst, size_t n)
{
    // Four pixels from twelve bytes; sixteen are read, so the last pixels go plainly.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    size_t i = 0;
    // Sixteen bytes reach into the sixth pixel, so six must remain (18 bytes) although only four
    // are converted: n = 6 takes one round here and leaves two pixels for the plain loop.
    for (; i + 6 <= n; i += 4, src += 12)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), spread));
    for (; i < n; ++i, src += 3)
        dst[i] = static_cast<uint32_t>(src[2]) << 16 | static_cast<uint32_t>(src[1]) << 8 | src[0];
}

__attribute__((target("ssse3"))) void OpaqueSsse3(const uint32_t* src, uint8_t* dst, size_t n)
{
    // Reverses the bytes within each pixel, as Argb does for the pixels left over.
    const __m128i reverse = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), _mm_shuffle_epi8(p, reverse));
    }
    for (; i < n; ++i) {
        uint32_t v = Argb(src[i]);
        // dst is a byte pointer with no promised alignment, so the pixel is copied rather than
        // stored through a uint32_t pointer.
        std::memcpy(dst + 4 * i, &v, 4);
    }
}

__attribute__((target("ssse3"))) void ChangedSsse3(const uint32_t* src, const uint32_t* diff, uint8_t* dst, size_t n)
{
    const __m128i reverse = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(diff + i)), zero);
        __m128i p = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), alpha);
        // andnot keeps the converted pixel where same is 0 and clears all four bytes, alpha
        // included, where the difference is 0.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), _mm_andnot_si128(same, _mm_shuffle_epi8(p, reverse)));
    }
    for (; i < n; ++i) {
        uint32_t v = diff[i] ? Argb(src[i]) : 0;
        std::memcpy(dst + 4 * i, &v, 4);
    }
}

// Does the work of XorSse2 and ChangedSsse3 in one pass, without storing the difference, and
// returns the number of changed pixels.
__attribute__((target("ssse3"))) size_t ChangedArgbSsse3(const uint32_t* before, const uint32_t* now, uint8_t* dst,
                                                         size_t n)
{
    const __m128i reverse = _mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0, same = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + i));
        __m128i eq =
            _mm_cmpeq_epi32(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(before + i)), p), zero);
        same += kBits[_mm_movemask_ps(_mm_castsi128_ps(eq))];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i),
                         _mm_andnot_si128(eq, _mm_shuffle_epi8(_mm_or_si128(p, alpha), reverse)));
    }
    size_t changed = i - same;
    for (; i < n; ++i) {
        bool differs = before[i] != now[i];
        uint32_t v = differs ? Argb(now[i]) : 0;
        std::memcpy(dst + 4 * i, &v, 4);
        changed += differs;
    }
    return changed;
}

} // namespace

// Returns the number of pixels that differ. out may be a or b itself, as each value is read before
// its place is written.
size_t Xor(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t n)
{
    if (Cpu().sse2)
        return XorSse2(a, b, out, n);
    size_t changed = 0;
    for (size_t i = 0; i < n; ++i) {
        out[i] = a[i] ^ b[i];
        changed += out[i] != 0;
    }
    return changed;
}

void Bgr24ToXrgb(const uint8_t* src, uint32_t* dst, size_t n)
{
    if (Cpu().ssse3) {
        Bgr24Ssse3(src, dst, n);
        return;
    }
    for (size_t i = 0; i < n; ++i, src += 3)
        dst[i] = static_cast<uint32_t>(src[2]) << 16 | static_cast<uint32_t>(src[1]) << 8 | src[0];
}

void ToOpaqueArgb(const uint32_t* src, uint8_t* dst, size_t n)
{
    if (Cpu().ssse3) {
        OpaqueSsse3(src, dst, n);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        uint32_t v = Argb(src[i]);
        std::memcpy(dst + 4 * i, &v, 4);
    }
}

void ToChangedArgb(const uint32_t* src, const uint32_t* difference, uint8_t* dst, size_t n)
{
    if (Cpu().ssse3) {
        ChangedSsse3(src, difference, dst, n);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        uint32_t v = difference[i] ? Argb(src[i]) : 0;
        std::memcpy(dst + 4 * i, &v, 4);
    }
}

size_t ChangedArgb(const uint32_t* before, const uint32_t* now, uint8_t* dst, size_t n)
{
    if (Cpu().ssse3)
        return ChangedArgbSsse3(before, now, dst, n);
    size_t changed = 0;
    for (size_t i = 0; i < n; ++i) {
        bool differs = before[i] != now[i];
        uint32_t v = differs ? Argb(now[i]) : 0;
        std::memcpy(dst + 4 * i, &v, 4);
        changed += differs;
    }
    return changed;
}

} // namespace PixelRows
