// Reads an AVI file through Video for Windows: each picture's sample is read as it is
// stored and, when the stream is compressed, decompressed by the system's decompressor
// into a buffer of our own; sound as the stream's PCM samples widened to 16 bits.
#pragma once

#include <windows.h>
#include <vfw.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BitmapEx.h"
#include "VideoReader.h"

class CVideoReaderVfw : public CVideoReaderBase
{
public:
    CVideoReaderVfw();
    ~CVideoReaderVfw() override;

    // The AVI file library must be initialised (AVIFileInit) around the reader's life.
    bool Open(const wchar_t* path);

    bool IsOpen() const override { return m_video != nullptr; }
    long GetSamples(void* buffer, long bytes) override;
    // Pictures are read and converted a few frames ahead on a thread of the reader's own.
    long GetImage(CBitmapEx& picture) override;
    void Close() override;
    bool HasFailed() const override { return m_failed; }
    // Why the file was not opened, when its structure was what was wrong.
    const std::string& Refusal() const { return m_refusal; }

private:
    static long IndexedSamples(PAVISTREAM stream, long sampleBytes);
    bool OpenVideo(const std::vector<uint8_t>& format, DWORD handler);
    bool OpenDecoder(const std::vector<uint8_t>& format, DWORD handler);
    // Lays out the packed bitmap the pictures are read into: header, table, pixels.
    bool LayOutPicture(const BITMAPINFOHEADER& header, const uint8_t* table, size_t tableBytes);
    bool ReadPicture(long frame);
    void SpreadPackedPixels();
    void ReadAhead(long first);
    void StopReadingAhead();

    PAVIFILE m_file = nullptr;
    PAVISTREAM m_video = nullptr;
    PAVISTREAM m_sound = nullptr;
    HIC m_decoder = nullptr;
    std::vector<uint8_t> m_inFormat; // the stream's format, handed to the decompressor
    std::vector<uint8_t> m_sample;   // one stored sample
    std::vector<uint8_t> m_picture;  // the packed bitmap of the picture being read
    size_t m_pixelOffset = 0, m_imageBytes = 0;
    std::vector<uint8_t> m_packed; // the last 1 or 4-bit picture as stored
    int m_packedBits = 0;
    size_t m_packedPitch = 0;
    bool m_failed = false;
    std::string m_refusal;

    // The file's streams are read by the thread ahead (pictures) and the caller (sound),
    // one at a time.
    std::mutex m_fileLock;
    struct Slot {
        CBitmapEx picture;
        bool ready = false, read = false;
    };
    static const int kAhead = 3;
    Slot m_slots[kAhead];
    int m_takeSlot = 0;
    std::thread m_ahead;
    std::mutex m_slotLock;
    std::condition_variable m_changed;
    bool m_stop = false, m_takerWaits = false, m_readerWaits = false;
};
