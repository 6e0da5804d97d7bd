// The encoder driven by a made-up source: frame kinds, ids and depths, pacing, the
// reset of delta layers, the sound stream and the file it hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "BitmapEx.h"
#include "EncodeReport.h"
#include "Video2Swf.h"
#include "TempFiles.h"

#include "SwfMovie.h"
#include <zlib.h>
#include "SwfPlace.h"

namespace
{

// Pictures from a function of the frame number; sound a tone.
class FakeReader : public IVideoReader
{
public:
    using Painter = std::function<void(long frame, CBitmapEx& picture)>;
    FakeReader(long w, long h, double rate, long frames, Painter paint)
        : m_w(w), m_h(h), m_rate(rate), m_frames(frames), m_paint(paint)
    {
    }
    void WithSound(long rate, long channels, long seconds)
    {
        m_sampleRate = rate;
        m_channels = channels;
        m_sampleLimit = rate * seconds;
    }

    bool IsOpen() const override { return m_open; }
    bool IsVideoEnded() const override { return m_videoEnded; }
    bool IsSoundEnded() const override { return m_soundEnded || m_channels == 0; }
    long GetSamples(void* buffer, long bytes) override
    {
        int16_t* out = static_cast<int16_t*>(buffer);
        long frames = bytes / (2 * m_channels), n = 0;
        for (; n < frames && m_samples < m_sampleLimit; ++n, ++m_samples)
            for (long c = 0; c < m_channels; ++c)
                out[n * m_channels + c] = static_cast<int16_t>(8000 * std::sin(m_samples * 0.06));
        if (n == 0)
            m_soundEnded = true;
        samplesAsked += frames;
        return n * m_channels * 2;
    }
    long GetImage(CBitmapEx& picture) override
    {
        if (m_index >= m_frames) {
            m_videoEnded = true;
            return 0;
        }
        if (!picture.HasData() || picture.Width() != m_w || picture.Height() != m_h)
            picture.Create(m_w, m_h);
        m_paint(m_index++, picture);
        return static_cast<long>(picture.DataSize());
    }
    long GetFrameIndex() const override { return m_index; }
    long GetFrameLimit() const override { return m_frames; }
    double GetFrameRate() const override { return m_rate; }
    long GetWidth() const override { return m_w; }
    long GetHeight() const override { return m_h; }
    long GetSampleRate() const override { return m_sampleRate; }
    long GetChannels() const override { return m_channels; }
    void GetBitmapHeader(BITMAPINFOHEADER& header) const override { header = {}; }
    void GetWaveFormat(void* format20) const override { std::memset(format20, 0, 20); }
    VideoReaderState GetState() const override { return {m_index, m_frames, m_videoEnded, m_samples, 0, m_soundEnded}; }
    void Close() override { m_open = false; }

    long samplesAsked = 0;

private:
    long m_w, m_h;
    double m_rate;
    long m_frames;
    Painter m_paint;
    long m_index = 0;
    bool m_open = true, m_videoEnded = false, m_soundEnded = false;
    long m_sampleRate = 0, m_channels = 0, m_sampleLimit = 0, m_samples = 0;
};

SwfOptions Options(double rate, int depth = 32)
{
    SwfOptions o;
    o.frameRate = rate;
    o.keyFrameTime = 5;
    o.audioBitrate = 32;
    o.sampleRate = 22050;
    o.colorDepth = depth;
    o.blockSize = 16;
    o.sound = 1;
    return o;
}

// Runs the encoder to its end and reads the uncompressed movie back with the kit.
swf::Movie Encode(FakeReader& reader, const SwfOptions& options, CVideo2Swf* encoder = nullptr)
{
    CVideo2Swf own;
    CVideo2Swf& e = encoder ? *encoder : own;
    EXPECT_TRUE(e.Setup(&reader, options));
    std::vector<uint8_t> file;
    char piece[CVideo2Swf::kPieceBytes];
    while (long n = e.Read(piece, sizeof piece)) {
        EXPECT_LE(n, CVideo2Swf::kPieceBytes);
        file.insert(file.end(), piece, piece + n);
    }
    // The caller patches the length at offset 4.
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<uint8_t>(e.BytesWritten() >> (8 * i));
    swf::Movie movie;
    EXPECT_EQ(swf::ReadMovie(file, movie), swf::ReadResult::Ok);
    return movie;
}

std::vector<uint16_t> Codes(const swf::Movie& m)
{
    std::vector<uint16_t> codes;
    for (const swf::Tag& t : m.tags)
        codes.push_back(t.code);
    return codes;
}

size_t Count(const swf::Movie& m, uint16_t code)
{
    size_t n = 0;
    for (const swf::Tag& t : m.tags)
        n += t.code == code;
    return n;
}

std::vector<uint16_t> PlacedDepths(const swf::Movie& m)
{
    std::vector<uint16_t> depths;
    for (const swf::Tag& t : m.tags) {
        swf::PlaceInfo info;
        if (swf::ParsePlaceObject2(t, info))
            depths.push_back(info.depth);
    }
    return depths;
}

// A dark picture with a small square that moves by one pixel each frame.
void MovingSquare(long frame, CBitmapEx& p)
{
    for (long y = 0; y < p.Height(); ++y)
        for (long x = 0; x < p.Width(); ++x)
            p.SetPixel(x, y, 0x00202020);
    for (long y = 4; y < 8; ++y)
        for (long x = 0; x < 4; ++x)
            p.SetPixel((x + frame) % p.Width(), y, 0x00FF0000);
}

} // namespace

TEST(Video2Swf, KeyFrameFirstThenDeltasAtRisingDepths)
{
    FakeReader reader(64, 32, 10, 3, MovingSquare);
    swf::Movie m = Encode(reader, Options(10));
    EXPECT_EQ(m.version, 7);
    EXPECT_EQ(m.frame.xmax, 64 * 20);
    EXPECT_EQ(m.frame.ymax, 32 * 20);
    EXPECT_EQ(m.frameRate, 10 * 256);
    const std::vector<uint16_t> expected = {swf::TagSetBackgroundColor,
                                            swf::TagDefineBitsLossless2,
                                            swf::TagDefineShape,
                                            swf::TagPlaceObject2,
                                            swf::TagDoAction,
                                            swf::TagShowFrame, // stop at start
                                            swf::TagDefineBitsLossless2,
                                            swf::TagDefineShape,
                                            swf::TagPlaceObject2,
                                            swf::TagShowFrame,
                                            swf::TagDefineBitsLossless2,
                                            swf::TagDefineShape,
                                            swf::TagPlaceObject2,
                                            swf::TagShowFrame,
                                            swf::TagShowFrame,
                                            swf::TagEnd};
    SwfOptions o = Options(10);
    o.stopAtStart = 1;
    FakeReader again(64, 32, 10, 3, MovingSquare);
    swf::Movie stopped = Encode(again, o);
    EXPECT_EQ(Codes(stopped), expected);
    EXPECT_EQ(PlacedDepths(stopped), (std::vector<uint16_t>{101, 102, 103}));
    // Ids come in pairs: bitmap 1 with shape 2, then 3 and 4, 5 and 6.
    EXPECT_EQ(stopped.tags[1].FirstU16(), 1);
    EXPECT_EQ(stopped.tags[2].FirstU16(), 2);
    EXPECT_EQ(stopped.tags[6].FirstU16(), 3);
    EXPECT_EQ(m.CountFrames(), 4);
}

TEST(Video2Swf, UnchangedPicturesShowOnlyFramesAndLargeChangesMakeKeys)
{
    // Frames 0-2 the same, frame 3 entirely new.
    FakeReader reader(32, 32, 10, 4, [](long f, CBitmapEx& p) {
        for (long y = 0; y < 32; ++y)
            for (long x = 0; x < 32; ++x)
                p.SetPixel(x, y, f < 3 ? 0x00101010 : 0x00F0F0F0);
    });
    swf::Movie m = Encode(reader, Options(10));
    EXPECT_EQ(Count(m, swf::TagDefineBitsLossless2), 2u);
    EXPECT_EQ(Count(m, swf::TagShowFrame), 5u);
    EXPECT_EQ(PlacedDepths(m), (std::vector<uint16_t>{101, 101}));
    EXPECT_EQ(Count(m, swf::TagRemoveObject2), 2u); // depth 101 and the first delta depth
    EXPECT_EQ(Count(m, swf::TagFreeCharacter), 2u); // the first key's shape and bitmap
}

TEST(Video2Swf, KeyIntervalComesFromTheKeyFrameTime)
{
    FakeReader reader(64, 32, 10, 25, MovingSquare);
    SwfOptions o = Options(10);
    o.keyFrameTime = 2; // 20 frames
    CVideo2Swf e;
    swf::Movie m = Encode(reader, o, &e);
    EXPECT_EQ(e.KeyInterval(), 20);
    std::vector<uint16_t> depths = PlacedDepths(m);
    ASSERT_EQ(depths.size(), 25u);
    EXPECT_EQ(depths[0], 101);
    EXPECT_EQ(depths[20], 101);
    EXPECT_EQ(depths[10], 111); // ten deltas, then the reset against the key picture
    EXPECT_EQ(depths[11], 102);
    EXPECT_EQ(depths[12], 103);
}

TEST(Video2Swf, SixteenBitDeltasResetAfterFifty)
{
    FakeReader reader(64, 32, 25, 53, MovingSquare);
    SwfOptions o = Options(25, 16);
    o.keyFrameTime = 30;
    swf::Movie m = Encode(reader, o);
    std::vector<uint16_t> depths = PlacedDepths(m);
    ASSERT_EQ(depths.size(), 53u);
    EXPECT_EQ(depths[50], 151);
    EXPECT_EQ(depths[51], 102);
    EXPECT_EQ(Count(m, swf::TagDefineBitsLossless), 53u);
    EXPECT_EQ(Count(m, swf::TagDefineBitsLossless2), 0u);
}

TEST(Video2Swf, FasterRatesThanTheSourceAreCapped)
{
    // 25 asked of a 10 frames-per-second source: the movie keeps the source's pace.
    FakeReader reader(32, 16, 10, 20, MovingSquare);
    CVideo2Swf e;
    swf::Movie m = Encode(reader, Options(25), &e);
    EXPECT_DOUBLE_EQ(e.OutputFrameRate(), 10.0);
    EXPECT_EQ(m.frameRate, 10 * 256);
    EXPECT_EQ(Count(m, swf::TagShowFrame), 21u);

    // 5 of 10 keeps every second picture.
    FakeReader half(32, 16, 10, 20, MovingSquare);
    swf::Movie h = Encode(half, Options(5));
    EXPECT_EQ(h.frameRate, 5 * 256);
    EXPECT_EQ(Count(h, swf::TagShowFrame), 11u);
}

TEST(Video2Swf, SoundBlocksKeepPaceWithTheFrames)
{
    // 11025 Hz at 25 frames a second: a 576-sample MP3 frame covers about 1.31 frames
    // of the movie, so some frames carry no block; 44100 Hz at 12: about 3.2 a frame.
    const struct {
        long rate, fps, channels;
    } cases[] = {{11025, 25, 2}, {22050, 10, 1}, {44100, 12, 2}};
    for (const auto& c : cases) {
        FakeReader reader(32, 16, c.fps, c.fps * 2, MovingSquare);
        reader.WithSound(c.rate, c.channels, 3); // longer than the video
        SwfOptions o = Options(c.fps);
        o.sampleRate = c.rate;
        swf::Movie m = Encode(reader, o);
        const int b = swf::Mp3BlockSamples(c.rate);
        const double perFrame = static_cast<double>(c.rate) / c.fps;
        const swf::Tag* head = nullptr;
        long frame = 0, sum = 0, blocks = 0;
        for (const swf::Tag& t : m.tags) {
            if (t.code == swf::TagSoundStreamHead)
                head = &t;
            if (t.code == swf::TagShowFrame)
                ++frame;
            if (t.code != swf::TagSoundStreamBlock)
                continue;
            ASSERT_NE(head, nullptr);
            long count = t.data[0] | t.data[1] << 8;
            int seek = static_cast<int16_t>(t.data[2] | t.data[3] << 8);
            int delay = static_cast<int16_t>(head->data[4] | head->data[5] << 8);
            EXPECT_EQ(count % b, 0);
            EXPECT_GT(count, 0);
            // The seek: where this frame's sound starts in the block's first MP3 frame.
            double start = frame * perFrame + delay;
            EXPECT_NEAR(seek, start - sum, 0.5) << c.rate << " frame " << frame;
            if (blocks++ == 0) {
                EXPECT_EQ(seek, delay);
            } else {
                EXPECT_TRUE(seek >= 0 && seek < b) << seek;
            }
            sum += count;
            // Every MP3 frame that starts before the next frame of the movie is in.
            if (frame + 1 < m.CountFrames()) {
                EXPECT_GT(sum, (frame + 1) * perFrame + delay - b) << c.rate << " frame " << frame;
            }
        }
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->data[2] | head->data[3] << 8, static_cast<int>(perFrame));
        EXPECT_GE(sum, 2 * c.rate); // two seconds of video, all with sound
        if (c.rate == 11025) {
            EXPECT_LT(blocks, frame);
        }
    }

    FakeReader silent(32, 16, 25, 10, MovingSquare);
    swf::Movie s = Encode(silent, Options(25));
    EXPECT_EQ(Count(s, swf::TagSoundStreamHead) + Count(s, swf::TagSoundStreamBlock), 0u);

    // Sound switched off: no tags, but the source's samples are still taken.
    FakeReader off(32, 16, 25, 10, MovingSquare);
    off.WithSound(22050, 1, 1);
    CVideo2Swf e;
    ASSERT_TRUE(e.Setup(&off, Options(25)));
    e.SetSoundOn(false);
    char piece[CVideo2Swf::kPieceBytes];
    while (e.Read(piece, sizeof piece)) {
    }
    EXPECT_GT(off.samplesAsked, 22050 / 25 * 9);
}

TEST(Video2Swf, ABitmapThatCannotBeCompressedFailsTheMovie)
{
    // zlib takes no level 42: every bitmap fails, the first one among them.
    FakeReader reader(64, 32, 10, 5, MovingSquare);
    CVideo2Swf e(1, 42);
    ASSERT_TRUE(e.Setup(&reader, Options(10)));
    char piece[CVideo2Swf::kPieceBytes];
    while (e.Read(piece, sizeof piece)) {
    }
    EXPECT_EQ(e.CutShort(), CVideo2Swf::Cut::CompressionFailed);
    EXPECT_TRUE(FAILED(ReportMovieResult(e, true, false)));

    FakeReader fine(64, 32, 10, 5, MovingSquare);
    CVideo2Swf whole(1);
    Encode(fine, Options(10), &whole);
    EXPECT_EQ(whole.CutShort(), CVideo2Swf::Cut::None);
    EXPECT_EQ(ReportMovieResult(whole, true, false), S_OK);
    EXPECT_TRUE(FAILED(ReportMovieResult(whole, false, false))); // the file not written
}

TEST(Video2Swf, PicturesLargerThanAMovieHoldsAreRefused)
{
    FakeReader reader(65536, 1, 10, 1, MovingSquare);
    CVideo2Swf e(1);
    EXPECT_FALSE(e.Setup(&reader, Options(10)));
    EXPECT_EQ(e.SetupFailed(), CVideo2Swf::SetupFailure::TooLarge);
    FakeReader widest(65535, 1, 10, 1, MovingSquare);
    CVideo2Swf w(1);
    EXPECT_TRUE(w.Setup(&widest, Options(10)));
}

TEST(Video2Swf, NoVideoFailsSetUp)
{
    FakeReader reader(32, 16, 10, 5, MovingSquare);
    reader.Close();
    CVideo2Swf e;
    EXPECT_FALSE(e.Setup(&reader, Options(10)));
}

TEST(Video2Swf, FreedIdsAreUsedAgainSoThatLongMoviesStayWhole)
{
    // Every frame a small change, every seventh an entirely new picture: more changed
    // frames than there are pairs of ids, and key frames too close for any reset.
    const long frames = 34000;
    FakeReader reader(4, 4, 25, frames, [](long f, CBitmapEx& p) {
        uint32_t ground = f / 7 % 2 ? 0x00FFFFFF : 0;
        for (long i = 0; i < 16; ++i)
            p.Bits()[i] = ground;
        p.SetPixel(f % 4, 0, 0x00FF0000);
    });
    SwfOptions o = Options(25);
    o.keyFrameTime = 30;
    CVideo2Swf e;
    swf::Movie m = Encode(reader, o, &e);
    EXPECT_EQ(e.CutShort(), CVideo2Swf::Cut::None);
    EXPECT_EQ(m.CountFrames(), frames + 1);
    EXPECT_EQ(m.tags.back().code, swf::TagEnd);
    // As a player keeps its dictionary: an id is defined once until it is freed, and
    // every placement shows a character that is defined.
    std::vector<bool> defined(0x10000, false);
    uint16_t highest = 0;
    for (const swf::Tag& t : m.tags) {
        if (swf::IsDefinition(t.code)) {
            ASSERT_FALSE(defined[t.FirstU16()]) << "id " << t.FirstU16() << " defined twice";
            defined[t.FirstU16()] = true;
            highest = std::max(highest, t.FirstU16());
        } else if (t.code == swf::TagFreeCharacter) {
            defined[t.FirstU16()] = false;
        }
        swf::PlaceInfo info;
        if (swf::ParsePlaceObject2(t, info)) {
            ASSERT_TRUE(defined[info.characterId]);
        }
    }
    EXPECT_LT(highest, 200);
}

TEST(Video2Swf, TheFrameCountLimitEndsTheMovieAndSaysSo)
{
    // The count is 16 bits: 65,535 frames, the closing one among them.
    FakeReader reader(4, 4, 25, 65600, [](long, CBitmapEx& p) { std::memset(p.Bits(), 0, p.DataSize()); });
    CVideo2Swf e;
    swf::Movie m = Encode(reader, Options(25), &e);
    EXPECT_EQ(e.CutShort(), CVideo2Swf::Cut::FrameLimit);
    EXPECT_EQ(m.CountFrames(), 65535);
    EXPECT_EQ(m.tags.back().code, swf::TagEnd);

    // A source that ends right at the limit is whole.
    FakeReader exact(4, 4, 25, 65534, [](long, CBitmapEx& p) { std::memset(p.Bits(), 0, p.DataSize()); });
    CVideo2Swf whole;
    swf::Movie w = Encode(exact, Options(25), &whole);
    EXPECT_EQ(whole.CutShort(), CVideo2Swf::Cut::None);
    EXPECT_EQ(w.CountFrames(), 65535);
}

TEST(Video2Swf, LogoIsDrawnInItsCornerWithOrWithoutItsTransparentColour)
{
    // A 2 x 2 logo: red, with a blue pixel at its bottom left that the transparent
    // colour leaves out.
    const uint8_t rows[] = {255, 0, 0,   0, 0, 255, 0, 0, /* bottom: blue, red */
                            0,   0, 255, 0, 0, 255, 0, 0 /* top: red, red */};
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = 2;
    info.biHeight = 2;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 19778;
    file.bfOffBits = sizeof file + sizeof info;
    std::wstring path = TempPath(L"logo test.bmp");
    FILE* f = _wfopen(path.c_str(), L"wb");
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info, sizeof info, 1, f);
    std::fwrite(rows, sizeof rows, 1, f);
    std::fclose(f);

    for (bool transparency : {false, true}) {
        FakeReader reader(8, 4, 10, 1, [](long, CBitmapEx& p) { std::memset(p.Bits(), 0, p.DataSize()); });
        SwfOptions o = Options(10);
        std::wcscpy(o.logoPath, path.c_str());
        o.logoCorner = 2; // bottom right
        o.logoOpacity = 100;
        o.logoTransparency = transparency;
        o.logoTransparentColor = 0xFF0000; // blue, as 0x00BBGGRR
        swf::Movie m = Encode(reader, o);
        const swf::Tag* key = nullptr;
        for (const swf::Tag& t : m.tags)
            if (t.code == swf::TagDefineBitsLossless2 && !key)
                key = &t;
        ASSERT_NE(key, nullptr);
        std::vector<uint8_t> argb(8 * 4 * 4);
        uLongf size = static_cast<uLongf>(argb.size());
        ASSERT_EQ(uncompress(argb.data(), &size, key->data.data() + 7, static_cast<uLong>(key->data.size() - 7)), Z_OK);
        auto pixel = [&](int x, int y) {
            const uint8_t* p = &argb[(static_cast<size_t>(y) * 8 + x) * 4];
            return static_cast<uint32_t>(p[1] << 16 | p[2] << 8 | p[3]);
        };
        EXPECT_EQ(pixel(6, 2), 0xFF0000u);
        EXPECT_EQ(pixel(7, 3), 0xFF0000u);
        EXPECT_EQ(pixel(6, 3), transparency ? 0u : 0x0000FFu) << transparency;
        EXPECT_EQ(pixel(5, 3), 0u); // outside the logo
        EXPECT_EQ(pixel(0, 0), 0u);
    }
    DeleteFileW(path.c_str());
}
