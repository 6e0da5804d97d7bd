// The pixel loops against plain arithmetic, at every length around the vector width (the
// tails go another way) and from unaligned starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "PixelRows.h"

namespace
{

// Runs each pixel loop on the same pseudo-random pixels and compares every output pixel with a
// value worked out one at a time. Argb gives the expected opaque form: alpha is forced to 255 and
// the byte order reversed, so 0x00112233 becomes 0x332211FF, which lies in memory as FF 11 22 33.
// Each output buffer has one spare pixel with a known fill, which shows a loop that writes too
// far.
uint32_t Argb(uint32_t p)
{
    p |= 0xFF000000u;
    return (p >> 24) | ((p >> 8) & 0xFF00) | ((p << 8) & 0xFF0000) | (p << 24);
}

} // namespace

TEST(PixelRows, EveryLoopMatchesPlainArithmeticAtEveryLength)
{
    std::vector<uint32_t> a(64), b(64);
    std::vector<uint8_t> bgr(64 * 3);
    uint32_t seed = 7;
    for (size_t i = 0; i < 64; ++i) {
        seed = seed * 1664525u + 1013904223u;
        a[i] = seed;
        // A single flipped bit moves through the positions, including the top byte at 24, 27 and
        // 30, so a comparison that ignores part of the pixel is caught.
        b[i] = i % 3 ? seed : seed ^ (1u << (i % 32)); // every third pixel differs
        for (int c = 0; c < 3; ++c)
            bgr[3 * i + c] = static_cast<uint8_t>(seed >> (8 * c));
    }
    for (size_t start : {size_t(0), size_t(1), size_t(3)}) {
        for (size_t n = 0; n + start <= 40; ++n) {
            const uint32_t* pa = a.data() + start;
            const uint32_t* pb = b.data() + start;
            std::vector<uint32_t> x(n + 1, 0xDEADBEEF), rgb(n + 1, 0xDEADBEEF);
            std::vector<uint8_t> opaque(4 * n + 4, 0xAB), changed(4 * n + 4, 0xAB), fused(4 * n + 4, 0xAB);
            size_t differing = 0;
            for (size_t i = 0; i < n; ++i)
                differing += pa[i] != pb[i];
            EXPECT_EQ(PixelRows::Xor(pa, pb, x.data(), n), differing) << n;
            PixelRows::Bgr24ToXrgb(bgr.data() + 3 * start, rgb.data(), n);
            PixelRows::ToOpaqueArgb(pa, opaque.data(), n);
            // Takes the differences that Xor left in x, so it must run after it. ChangedArgb does
            // both steps at once and must give the same bytes.
            PixelRows::ToChangedArgb(pb, x.data(), changed.data(), n);
            EXPECT_EQ(PixelRows::ChangedArgb(pa, pb, fused.data(), n), differing) << n;
            for (size_t i = 0; i < n; ++i) {
                const uint8_t* s = &bgr[3 * (start + i)];
                EXPECT_EQ(x[i], pa[i] ^ pb[i]);
                EXPECT_EQ(rgb[i], static_cast<uint32_t>(s[2]) << 16 | static_cast<uint32_t>(s[1]) << 8 | s[0]);
                uint32_t want = Argb(pa[i]), got;
                std::memcpy(&got, &opaque[4 * i], 4);
                EXPECT_EQ(got, want);
                // An unchanged pixel becomes four zero bytes, fully transparent, while a changed
                // one is opaque.
                want = pa[i] != pb[i] ? Argb(pb[i]) : 0;
                std::memcpy(&got, &changed[4 * i], 4);
                EXPECT_EQ(got, want) << n << " " << i;
                std::memcpy(&got, &fused[4 * i], 4);
                EXPECT_EQ(got, want) << n << " " << i;
            }
            // Nothing past the end is touched.
            EXPECT_EQ(x[n], 0xDEADBEEFu);
            EXPECT_EQ(rgb[n], 0xDEADBEEFu);
            EXPECT_EQ(opaque[4 * n], 0xAB);
            EXPECT_EQ(changed[4 * n], 0xAB);
            EXPECT_EQ(fused[4 * n], 0xAB);
        }
    }
}
