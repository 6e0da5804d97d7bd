// The encoder's output: the file header, the queue of tags whose bitmaps are being
// compressed, the pieces handed to the caller, and the patches of the finished file.
#include "Video2Swf.h"

#include <windows.h>

#include <cstdio>

#include "SwfAction.h"
#include "SwfBits.h"
#include "SwfPlace.h"

namespace
{

// The stream around the bitmaps gains little from compressing their compressed data
// again, so it runs at the fastest level.
const int kStreamLevel = 1;
// Bitmaps on their way through the compressor at one time, and their pixel bytes.
const size_t kMaxQueuedBitmaps = 24;
const size_t kMaxQueuedBytes = 160u << 20;

// The most bytes a compressed bitmap of this many pixel bytes may take, tag included:
// deflate's stored blocks and the pieces' ends add a little to incompressible data.
uint64_t BitmapBound(size_t pixelBytes)
{
    return pixelBytes + pixelBytes / 64 + 64 * 1024;
}

} // namespace

void CVideo2Swf::WriteHeader()
{
    m_headerWritten = true;
    const uint8_t head[8] = {'C', 'W', 'S', m_version, 0, 0, 0, 4};
    m_fifo.Write(head, sizeof head);
    swf::BitWriter w;
    w.WriteRect(
        {0, static_cast<int32_t>(m_reader->GetWidth() * 20), 0, static_cast<int32_t>(m_reader->GetHeight() * 20)});
    w.U16(static_cast<uint32_t>(m_outputRate * 256));
    w.U16(0xFFFF); // frame count, put right when the file is patched
    m_movieHead = w.Data();
    // The stage, rate and count stay as they are in the compressed file, so that the
    // count can be put right without compressing the movie again.
    m_sink.reset(new swf::FifoWriter(m_fifo));
    m_deflater.reset(
        new swf::DeflateWriter(*m_sink, kStreamLevel, m_movieHead.data(), m_movieHead.size(), m_compressor.get()));
    m_bytesWritten += static_cast<uint32_t>(m_movieHead.size());
    WriteTag(swf::SetBackgroundColor(0, 0, 0));
}

void CVideo2Swf::Emit(const swf::Tag& tag)
{
    m_tagHead.clear();
    swf::AppendTagHeader(m_tagHead, tag.code, tag.data.size());
    m_deflater->Write(m_tagHead.data(), m_tagHead.size());
    if (!tag.data.empty())
        m_deflater->Write(tag.data.data(), tag.data.size());
    m_bytesWritten += static_cast<uint32_t>(m_tagHead.size() + tag.data.size());
    if (m_deflater->Failed())
        m_cut = Cut::CompressionFailed;
}

void CVideo2Swf::WriteTag(swf::Tag tag)
{
    if (m_cut == Cut::CompressionFailed)
        return;
    if (m_queue.empty()) {
        Emit(tag);
        return;
    }
    Queued q;
    q.tag = std::move(tag);
    m_queuedBound += q.tag.data.size() + 6;
    m_queue.push_back(std::move(q));
}

void CVideo2Swf::WriteBitmap(uint16_t code, uint16_t id, swf::BitmapFormat format, std::vector<uint8_t> pixels)
{
    if (m_cut == Cut::CompressionFailed)
        return;
    Queued q;
    q.tag = swf::LosslessHead(code, id, format, m_reader->GetWidth(), m_reader->GetHeight());
    q.job = m_compressor->Start(pixels.data(), pixels.size(), m_rowBytes);
    q.pixels = std::move(pixels); // the same bytes: a moved vector keeps its buffer
    m_queuedBound += BitmapBound(q.pixels.size());
    m_queue.push_back(std::move(q));
    ++m_queuedBitmaps;
    // Too much on its way: wait for the oldest bitmaps.
    while (m_queuedBitmaps > kMaxQueuedBitmaps || m_queuedBitmaps * m_bufferBytes > kMaxQueuedBytes)
        Drain(1);
}

void CVideo2Swf::Drain(size_t waitFor)
{
    while (!m_queue.empty()) {
        Queued& q = m_queue.front();
        if (q.job) {
            if (waitFor == 0 && !m_compressor->IsReady(q.job))
                return;
            if (waitFor > 0 && waitFor != kAll)
                --waitFor;
            if (!m_compressor->Collect(q.job, q.tag.data))
                m_cut = Cut::CompressionFailed;
            q.job = nullptr;
            --m_queuedBitmaps;
            m_queuedBound -= BitmapBound(q.pixels.size());
            if (m_freeBuffers.size() < kMaxQueuedBitmaps)
                m_freeBuffers.push_back(std::move(q.pixels));
        } else {
            m_queuedBound -= q.tag.data.size() + 6;
        }
        if (m_cut != Cut::CompressionFailed)
            Emit(q.tag);
        m_queue.pop_front();
    }
}

std::vector<uint8_t> CVideo2Swf::TakeBuffer()
{
    if (m_freeBuffers.empty())
        return std::vector<uint8_t>(m_bufferBytes, 0); // padding bytes stay 0 for good
    std::vector<uint8_t> buffer = std::move(m_freeBuffers.back());
    m_freeBuffers.pop_back();
    return buffer;
}

bool CVideo2Swf::NextFrameFits() const
{
    // The frame count is 16 bits, and the closing frame counts too.
    if (m_framesWritten >= 0xFFFE)
        return false;
    if (m_freeIds.empty() && m_nextId + 1 > 0xFFFF)
        return false;
    // The file's length is 32 bits: room for one more frame of the largest kind (its
    // bitmap, a shape of every block, the removals and the sound) and the closing frame.
    uint64_t blocks = (static_cast<uint64_t>(m_reader->GetWidth()) / m_blockSize + 1) *
                      (static_cast<uint64_t>(m_reader->GetHeight()) / m_blockSize + 1);
    uint64_t frame = BitmapBound(m_bufferBytes) + blocks * 24 + 512 * 1024;
    return m_bytesWritten + m_queuedBound + 2 * frame <= 0xFFFFFFFFull;
}

void CVideo2Swf::WriteStop()
{
    swf::ActionBuilder stop;
    stop.Op(swf::ActionStop);
    WriteTag(stop.DoAction());
}

uint16_t CVideo2Swf::TakeIdPair()
{
    if (!m_freeIds.empty()) {
        uint16_t id = m_freeIds.front();
        m_freeIds.pop_front();
        return id;
    }
    uint16_t id = static_cast<uint16_t>(m_nextId);
    m_nextId += 2;
    return id;
}

// FREECHARACTER for each id of the list (shape and bitmap ids, pair by pair); the pairs
// can be used again from the next frame on.
void CVideo2Swf::FreeCharacters(std::vector<uint16_t>& ids)
{
    for (uint16_t id : ids)
        WriteTag(swf::FreeCharacter(id));
    for (size_t i = 0; i + 1 < ids.size(); i += 2)
        m_freedThisFrame.push_back(ids[i + 1]);
    ids.clear();
}

long CVideo2Swf::Read(void* buffer, long size)
{
    if (size > kPieceBytes)
        size = kPieceBytes;
    while (!m_finished && m_fifo.Size() < static_cast<size_t>(kPieceBytes))
        if (!_EncodeOneFrame())
            break;
    return static_cast<long>(m_fifo.Read(buffer, static_cast<size_t>(size)));
}

void CVideo2Swf::_Finish()
{
    if (m_finished)
        return;
    if (m_deflater) {
        Drain(kAll);
        if (m_cut != Cut::CompressionFailed) {
            WriteTag(swf::End());
            m_deflater->Finish();
        }
    }
    m_freeBuffers.clear();
    m_key.Clear();
    m_slots[0].Clear();
    m_slots[1].Clear();
    m_difference.Clear();
    m_delta.Clear();
    m_logo.Clear();
    m_mp3.Close();
    m_finished = true;
}

void CVideo2Swf::BackpatchW(const wchar_t* path)
{
    if (m_reader && m_reader->IsOpen())
        return;
    FILE* file = _wfopen(path, L"r+b");
    if (!file) {
        _Finish();
        return;
    }
    uint8_t length[4];
    for (int i = 0; i < 4; ++i)
        length[i] = static_cast<uint8_t>(m_bytesWritten >> (8 * i));
    bool patched = std::fseek(file, 4, SEEK_SET) == 0 && std::fwrite(length, 1, 4, file) == 4;
    // The true frame count in the stored head, and the stream's check sum that covers
    // it; only in a whole file that is the one written here.
    bool whole = m_finished && m_cut != Cut::CompressionFailed && m_deflater && !m_deflater->Failed() &&
                 std::fseek(file, 0, SEEK_END) == 0 && static_cast<uint64_t>(std::ftell(file)) == 8 + m_sink->Written();
    if (patched && m_rewrite && whole) {
        std::vector<uint8_t> head = m_movieHead;
        size_t at = head.size() - 2;
        head[at] = static_cast<uint8_t>(m_framesWritten);
        head[at + 1] = static_cast<uint8_t>(m_framesWritten >> 8);
        std::vector<uint8_t> trailer = m_deflater->PatchedTrailer(head.data(), head.size());
        long countAt = static_cast<long>(8 + swf::DeflateWriter::kStoredHeadOffset + at);
        std::fseek(file, countAt, SEEK_SET);
        std::fwrite(head.data() + at, 1, 2, file);
        std::fseek(file, -4, SEEK_END);
        std::fwrite(trailer.data(), 1, 4, file);
    }
    std::fclose(file);
}
