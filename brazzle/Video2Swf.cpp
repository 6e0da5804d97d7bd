/*
 * Encodes a reader's pictures as an SWF movie in which a full key picture lies at one depth and
 * deltas are stacked above it. Setup fixes rates, pixel format and buffer sizes; after that each
 * _EncodeOneFrame takes one picture, drops it or compares it with the last one kept, and writes a
 * key frame, a delta or no bitmap at all. Two picture slots change roles between previous and
 * current, and m_key holds the last key picture for the time when the stack grows too high. When
 * the pictures or the format's limits run out, a closing frame carries the rest of the sound and
 * _Finish ends the file.
 */
#include "Video2Swf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "PixelRows.h"
#include "SwfAction.h"
#include "SwfBitmap.h"
#include "SwfBits.h"
#include "SwfMovie.h"
#include "SwfPlace.h"
#include "SwfShape.h"

namespace
{

const int kBitmapStrategy = 0; // zlib's default
const int kKeyDepth = 101;
// Deltas go above the key picture, each new one a depth higher, so the newest pixels are on top.
const int kFirstDeltaDepth = 102;

long RoundHalfUp(double v)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    return static_cast<long>(std::floor(v + 0.5));
}

} // namespace

CVideo2Swf::CVideo2Swf(unsigned threads, int bitmapLevel)
    : m_compressor(new swf::Compressor(bitmapLevel, kBitmapStrategy, threads))
{
}

CVideo2Swf::~CVideo2Swf()
{
    _Finish();
}

// Picks the first listed step that is not below the wish: 100 gives 112. Anything above 160 gives
// 160, and zero or less gives 32.
int CVideo2Swf::_GetBitrate(int kbps)
{
    static const int steps[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    if (kbps <= 0)
        return 32;
    for (int s : steps)
        if (s >= kbps)
            return s;
    return 160;
}

// Rounds up to one of three rates, 16000 to 22050 for instance; everything above 22050 becomes
// 44100.
int CVideo2Swf::_GetSamplerate(int rate)
{
    if (rate <= 0)
        return 11025;
    if (rate <= 11025)
        return 11025;
    if (rate <= 22050)
        return 22050;
    return 44100;
}

bool CVideo2Swf::Setup(IVideoReader* reader, const SwfOptions& options)
{
    m_reader = reader;
    // The reason is set ahead of each test, so that an early return leaves the right one for
    // SetupFailed.
    m_setupFailure = SetupFailure::NoVideo;
    if (!reader || !reader->IsOpen() || reader->GetWidth() <= 0 || reader->GetHeight() <= 0)
        return false;
    m_setupFailure = SetupFailure::TooLarge;
    if (reader->GetWidth() > kMaxPictureSide || reader->GetHeight() > kMaxPictureSide)
        return false;
    m_setupFailure = SetupFailure::None;
    m_soundOn = !reader->IsSoundEnded();

    // The wish is capped at 25 and then at the source's rate; with neither known, 12 is used. A
    // source of 30 and no wish give 25.
    double source = reader->GetFrameRate();
    m_outputRate = options.frameRate;
    if (m_outputRate <= 0)
        m_outputRate = source;
    if (m_outputRate > 25)
        m_outputRate = 25;
    // Never more pictures a second than the source gives: the movie would play too fast.
    if (source > 0 && m_outputRate > source)
        m_outputRate = source;
    if (m_outputRate <= 0)
        m_outputRate = 12;
    // The share of source pictures that is kept: 15 out of 30 gives 0.5. An unknown source rate
    // keeps them all.
    m_rateRatio = source > 0 ? m_outputRate / source : 1.0;
    // A rate measured from sample times is a hair off the nominal one: that is not a
    // reason to drop a picture.
    if (m_rateRatio > 0.999)
        m_rateRatio = 1.0;

    m_bitrate = _GetBitrate(options.audioBitrate < 0 ? -options.audioBitrate : options.audioBitrate);
    m_sampleRate = _GetSamplerate(options.sampleRate < 0 ? -options.sampleRate : options.sampleRate);
    m_stopAtStart = options.stopAtStart != 0;
    m_stopAtEnd = options.stopAtEnd != 0;
    // 4 selects 15-bit colour bitmaps, 5 selects 32-bit ones with alpha. The choice also decides
    // how deltas are built.
    m_format = options.colorDepth == 16 ? 4 : 5;
    m_blockSize = options.blockSize > 15 ? options.blockSize : 16;
    // Seconds become frames: 4 seconds at 25 a second make 100. Without a time the default
    // interval stays, and the result is never below 1.
    if (options.keyFrameTime > 0)
        m_keyInterval = RoundHalfUp(options.keyFrameTime * m_outputRate);
    if (m_keyInterval < 1)
        m_keyInterval = 1;

    if (options.logoPath[0]) {
        m_logoCorner = options.logoCorner;
        m_logoOpacity = options.logoOpacity;
        uint32_t c = options.logoTransparentColor;
        // Swaps the red and blue bytes to match the pixels' 0x00RRGGBB order: 0x112233 becomes
        // 0x332211.
        m_transparent = (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
        // A logo that cannot be loaded does not fail Setup; the empty bitmap makes _EncodeOneFrame
        // skip the drawing.
        if (!m_logo.Load(options.logoPath))
            m_logo.Clear();
    }
    m_logoTransparency = options.logoTransparency != 0;

    long width = reader->GetWidth();
    long height = reader->GetHeight();
    // Every pixel buffer steps by this row size, so pictures must keep the width and height read
    // here.
    m_rowBytes = swf::LosslessRowBytes(m_format == 4 ? swf::BitmapRgb15 : swf::BitmapRgb32, width);
    m_bufferBytes = m_rowBytes * static_cast<size_t>(height);
    return true;
}

void CVideo2Swf::PixelsToBuffer(const CBitmapEx& picture, uint8_t* buffer) const
{
    long width = picture.Width(), height = picture.Height();
    for (long y = 0; y < height; ++y) {
        const uint32_t* src = picture.Row(y);
        uint8_t* dst = buffer + static_cast<size_t>(y) * m_rowBytes;
        if (m_format == 4) {
            for (long x = 0; x < width; ++x) {
                uint32_t p = src[x];
                // Keeps the top five bits of each colour, red highest, and stores the high byte
                // first: 0x00FF8040 becomes 0x7E08, written as 7E 08.
                uint32_t v = ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F);
                dst[2 * x] = static_cast<uint8_t>(v >> 8);
                dst[2 * x + 1] = static_cast<uint8_t>(v);
            }
        } else {
            // Alpha, red, green, blue: the pixel value's bytes from the top, all opaque.
            PixelRows::ToOpaqueArgb(src, dst, static_cast<size_t>(width));
        }
    }
}

void CVideo2Swf::RemoveDeltaDepths()
{
    for (uint32_t depth = kFirstDeltaDepth; depth <= m_nextDeltaDepth; ++depth)
        WriteTag(swf::RemoveObject2(static_cast<uint16_t>(depth)));
    m_nextDeltaDepth = kFirstDeltaDepth;
}

// Puts a full picture on the stage in place of the old key picture and all deltas, and restarts
// the countdown to the next key frame.
void CVideo2Swf::WriteKeyFrame(const CBitmapEx& current)
{
    uint16_t bitmapId = TakeIdPair();
    uint16_t shapeId = static_cast<uint16_t>(bitmapId + 1);
    m_keyCountdown = m_keyInterval;
    // In the first frame nothing has been placed yet, so there is nothing to remove.
    if (m_framesWritten != 0) {
        WriteTag(swf::RemoveObject2(kKeyDepth));
        RemoveDeltaDepths();
    }
    FreeCharacters(m_keyIds);
    // The deltas are off the stage now: their characters go too, so that a movie of
    // many key frames does not keep every delta it ever showed.
    FreeCharacters(m_deltaIds);
    m_keyIds = {shapeId, bitmapId};

    long width = current.Width(), height = current.Height();
    std::vector<uint8_t> pixels = TakeBuffer();
    PixelsToBuffer(current, pixels.data());
    if (m_format == 4)
        WriteBitmap(swf::TagDefineBitsLossless, bitmapId, swf::BitmapRgb15, std::move(pixels));
    else
        WriteBitmap(swf::TagDefineBitsLossless2, bitmapId, swf::BitmapRgb32, std::move(pixels));
    // Shape coordinates are in twips, 20 to a pixel: a width of 640 becomes 12800.
    WriteTag(swf::BitmapRectsShape(shapeId, bitmapId, width, height,
                                   {{0, 0, static_cast<int32_t>(width * 20), static_cast<int32_t>(height * 20)}}));
    swf::Matrix identity;
    WriteTag(swf::PlaceObject2(kKeyDepth, shapeId, &identity));
    // A real copy is needed because the slot holding this picture is overwritten later, while
    // WriteDeltaFrame may still compare against the key.
    m_key.Copy(current);
}

long CVideo2Swf::CompareForDelta(const CBitmapEx& before, const CBitmapEx& now)
{
    // 16-bit movies get a difference picture, which WriteDelta searches for changed blocks.
    if (m_format != 5)
        return CBitmapEx::Compare(&m_difference, &before, &now);
    // The delta bitmap's pixels are made in the same pass: the difference itself is
    // not needed then.
    if (m_changedPixels.empty())
        m_changedPixels = TakeBuffer();
    // Here the result goes to m_changedPixels and m_difference stays untouched. A second call
    // before the pixels are written reuses the same buffer.
    size_t changed = 0, width = static_cast<size_t>(now.Width());
    for (long y = 0; y < now.Height(); ++y)
        changed += PixelRows::ChangedArgb(before.Row(y), now.Row(y),
                                          m_changedPixels.data() + static_cast<size_t>(y) * m_rowBytes, width);
    return static_cast<long>(changed);
}

void CVideo2Swf::WriteDelta(const CBitmapEx& current, const CBitmapEx& difference, uint16_t bitmapId, uint16_t shapeId)
{
    long width = current.Width(), height = current.Height();
    int32_t w20 = static_cast<int32_t>(width * 20), h20 = static_cast<int32_t>(height * 20);
    if (m_format == 5) {
        // Changed pixels opaque with their colour, the rest transparent: made as the
        // pictures were compared.
        WriteBitmap(swf::TagDefineBitsLossless2, bitmapId, swf::BitmapRgb32, std::move(m_changedPixels));
        // A moved-from vector has no promised content; clearing it tells the next comparison and
        // _EncodeOneFrame that no buffer is held.
        m_changedPixels.clear();
        WriteTag(swf::BitmapRectsShape(shapeId, bitmapId, width, height, {{0, 0, w20, h20}}));
        return;
    }

    // Changed blocks, counted from the first stored row (the bottom), joined into runs
    // per row of blocks, then runs of the same columns merged downwards.
    struct Area {
        long x0, x1, r0, r1; // pixel columns and stored rows, inclusive
        bool absorbed;
    };
    // 15-bit bitmaps have no alpha, so unchanged parts cannot be made transparent. The shape is
    // cut to rectangles around the changes instead.
    std::vector<Area> areas;
    long bs = m_blockSize;
    const uint32_t* bits = difference.Bits();
    for (long r0 = 0; r0 < height; r0 += bs) {
        long r1 = std::min(r0 + bs, height) - 1;
        long runStart = -1;
        // Runs one step past the right edge, where no block counts as changed, to close a run that
        // reaches it. With blocks of 16 and a width of 40, changes at 16 and 32 are closed at 48
        // as columns 16 to 39.
        for (long c0 = 0;; c0 += bs) {
            bool changed = false;
            if (c0 < width) {
                long c1 = std::min(c0 + bs, width);
                for (long r = r0; r <= r1 && !changed; ++r) {
                    const uint32_t* row = bits + static_cast<size_t>(r) * static_cast<size_t>(width);
                    for (long c = c0; c < c1; ++c)
                        if (row[c]) {
                            changed = true;
                            break;
                        }
                }
            }
            if (changed && runStart < 0)
                runStart = c0;
            if (!changed && runStart >= 0) {
                areas.push_back({runStart, std::min(c0, width) - 1, r0, r1, false});
                runStart = -1;
            }
            if (c0 >= width)
                break;
        }
    }
    // Areas are listed by ascending row, so one pass is enough to chain them: rows 0-15, 16-31 and
    // 32-47 with the same columns become one area of 0-47.
    for (size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].absorbed)
            continue;
        for (size_t j = i + 1; j < areas.size(); ++j) {
            Area& a = areas[j];
            if (!a.absorbed && a.r0 == areas[i].r1 + 1 && a.x0 == areas[i].x0 && a.x1 == areas[i].x1) {
                areas[i].r1 = a.r1;
                a.absorbed = true;
            }
        }
    }

    if (!m_delta.HasData() || m_delta.Width() != width || m_delta.Height() != height)
        m_delta.Create(width, height);
    else
        std::memset(m_delta.Bits(), 0, m_delta.DataSize());
    std::vector<swf::PixelRect> rects;
    for (const Area& a : areas) {
        if (a.absorbed)
            continue;
        // Turns stored rows into rows from the top: with a height of 480, stored rows 0 to 15 are
        // rows 464 to 479.
        long t0 = height - 1 - a.r1, t1 = height - 1 - a.r0; // top-down rows
        // The rectangle below starts one pixel left of the change, so that column needs real
        // colours too; m_delta is black wherever nothing is drawn. Columns 16 to 39 give a
        // rectangle from 15, 25 pixels wide.
        long left = std::max(a.x0 - 1, 0L), right = std::min(a.x1 + 1, width - 1);
        long bottom = std::min(t1 + 2, height - 1);
        m_delta.Draw(left, t0, right - left + 1, bottom - t0 + 1, current, left, t0);
        rects.push_back({static_cast<int32_t>((a.x0 - 1) * 20), static_cast<int32_t>(t0 * 20),
                         static_cast<int32_t>((a.x1 - a.x0 + 2) * 20), static_cast<int32_t>((t1 - t0 + 1) * 20)});
    }
    std::vector<uint8_t> pixels = TakeBuffer();
    PixelsToBuffer(m_delta, pixels.data());
    WriteBitmap(swf::TagDefineBitsLossless, bitmapId, swf::BitmapRgb15, std::move(pixels));
    WriteTag(swf::BitmapRectsShape(shapeId, bitmapId, width, height, rects));
}

// Adds the changes since the previous picture as one more layer. Each layer holds only its own
// step, so the earlier ones must stay on the stage for the picture to be complete.
void CVideo2Swf::WriteDeltaFrame(const CBitmapEx& current)
{
    uint16_t bitmapId = TakeIdPair();
    uint16_t shapeId = static_cast<uint16_t>(bitmapId + 1);
    swf::Matrix identity;
    uint32_t placed = m_nextDeltaDepth - kFirstDeltaDepth;
    // At most 50 layers in 16-bit movies and 10 in 32-bit ones.
    if (placed < (m_format == 4 ? 50u : 10u)) {
        WriteDelta(current, m_difference, bitmapId, shapeId);
        WriteTag(swf::PlaceObject2(static_cast<uint16_t>(m_nextDeltaDepth), shapeId, &identity));
        ++m_nextDeltaDepth;
    } else {
        // Too many layers on the key frame: one delta against the key picture instead.
        RemoveDeltaDepths();
        FreeCharacters(m_deltaIds);
        // Compares again, since the earlier result was against the previous picture and the layers
        // it built on are gone. If the picture equals the key, no layer is needed.
        if (CompareForDelta(m_key, current) > 0) {
            WriteDelta(current, m_difference, bitmapId, shapeId);
            WriteTag(swf::PlaceObject2(kFirstDeltaDepth, shapeId, &identity));
            m_nextDeltaDepth = kFirstDeltaDepth + 1;
        }
    }
    m_deltaIds.push_back(shapeId);
    m_deltaIds.push_back(bitmapId);
}

// Ends the movie with one more frame that has no new picture, so the frame count is one above the
// number of pictures kept.
void CVideo2Swf::WriteClosingFrame()
{
    if (m_stopAtEnd)
        WriteStop();
    // What the MP3 encoder still holds is the end of the sound.
    if (m_soundOn && m_mp3.IsOpen() && !m_soundDone) {
        m_mp3.Finish();
        WriteSoundBlock(m_mp3.PendingFrames());
        m_soundDone = true;
    }
    WriteTag(swf::ShowFrame());
    ++m_framesWritten;
    --m_keyCountdown;
}

// Handles one source picture. Returns 1 while there may be more, also for a dropped one, and 0
// once the movie is finished.
int CVideo2Swf::_EncodeOneFrame()
{
    if (!m_headerWritten)
        WriteHeader();
    if (m_cut == Cut::CompressionFailed || m_reader->IsVideoEnded()) {
        if (!m_finished)
            _Finish();
        return 0;
    }
    // Reads into the slot that is not the last picture kept, which the comparison still needs. A
    // dropped picture is simply overwritten by the next.
    int target = m_stored == 0 ? 0 : (m_stored == 1 ? 1 : m_previous);
    CBitmapEx& picture = m_slots[target];
    // After 65534 frames only the closing one can follow, because the header's 16-bit frame count
    // ends at 65535.
    if (!NextFrameFits()) {
        // The movie ends here, at the format's limits; the source may have more.
        if (m_reader->GetImage(picture) > 0)
            m_cut = m_framesWritten >= 0xFFFE ? Cut::FrameLimit : Cut::LengthLimit;
        WriteClosingFrame();
        _Finish();
        return 0;
    }
    // A picture of another size ends the movie like a missing one, as the buffers are laid out for
    // the size seen in Setup.
    if (m_reader->GetImage(picture) == 0 || !picture.HasData() || picture.Width() != m_reader->GetWidth() ||
        picture.Height() != m_reader->GetHeight()) {
        WriteClosingFrame();
        _Finish();
        return 0;
    }

    ++m_picturesTaken;
    // Corners run clockwise from 0 at the top left, so 2 is the bottom right. Drawing comes before
    // the comparison, so key pictures and deltas contain the logo.
    if (m_logo.HasData()) {
        long x = 0, y = 0;
        if (m_logoCorner == 1 || m_logoCorner == 2)
            x = picture.Width() - m_logo.Width();
        if (m_logoCorner == 2 || m_logoCorner == 3)
            y = picture.Height() - m_logo.Height();
        if (m_logoTransparency)
            picture.DrawTransparent(x, y, m_logo.Width(), m_logo.Height(), m_logo, m_transparent, m_logoOpacity);
        else
            picture.DrawBlended(x, y, m_logo, m_logoOpacity);
    }

    // Each picture adds its share and a frame is written when the sum reaches 1. At 0.5 the first
    // picture is dropped and the second kept, then it starts over.
    m_accumulator += m_rateRatio;
    if (m_accumulator < 1)
        return 1; // dropped: the movie runs at a lower rate than the source

    if (m_stored == 0) {
        m_previous = m_current = 0;
        // Forces a key frame for the first picture, which is compared with itself and so shows no
        // change.
        m_keyCountdown = 0;
        m_stored = 1;
    } else if (m_stored == 1) {
        m_previous = 0;
        m_current = 1;
        m_stored = 2;
    } else {
        // The new picture was read into the previous slot; the swap makes it current and the last
        // kept one previous.
        std::swap(m_previous, m_current);
    }
    const CBitmapEx& current = m_slots[m_current];
    long changed = CompareForDelta(m_slots[m_previous], current);
    double pixels = static_cast<double>(current.Width()) * static_cast<double>(current.Height());
    // A key frame is due when the countdown runs out or when more than 15 percent of the pixels
    // changed, after rounding: 15.4 still makes a delta, 15.5 a key frame. An unchanged picture
    // gets a frame without a bitmap.
    if (m_keyCountdown <= 0 || RoundHalfUp(changed / pixels * 100.0) > m_changeThreshold)
        WriteKeyFrame(current);
    else if (changed > 0)
        WriteDeltaFrame(current);

    if (!m_changedPixels.empty()) { // made for a delta that was not written
        m_freeBuffers.push_back(std::move(m_changedPixels));
        m_changedPixels.clear();
    }
    if (m_framesWritten == 0 && m_stopAtStart)
        WriteStop();
    // The sound has to be written ahead of ShowFrame to belong to this frame.
    _WriteAudioForOneFrame();
    WriteTag(swf::ShowFrame());
    ++m_framesWritten;
    // Takes off 1 instead of resetting, so the remainder carries over and the average rate stays
    // exact.
    m_accumulator -= 1;
    --m_keyCountdown;
    // Ids freed in this frame can be used from the next one on.
    m_freeIds.insert(m_freeIds.end(), m_freedThisFrame.begin(), m_freedThisFrame.end());
    m_freedThisFrame.clear();
    // Passes on what is already compressed without waiting for the rest.
    Drain(0);
    return 1;
}
