// Reads an AVI file through Video for Windows: each picture's sample is read as it is
// stored and, when the stream is compressed, decompressed by the system's decompressor
// into a buffer of our own; sound as the stream's PCM samples widened to 16 bits.
#pragma once

#include <windows.h>
#include <vfw.h>

#include <cstdint>
#include <vector>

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
    long GetImage(CBitmapEx& picture) override;
    void Close() override;
    bool HasFailed() const override { return m_failed; }

private:
    bool OpenVideo(const std::vector<uint8_t>& format, DWORD handler);
    bool OpenDecoder(const std::vector<uint8_t>& format, DWORD handler);
    // Lays out the packed bitmap the pictures are read into: header, table, pixels.
    bool LayOutPicture(const BITMAPINFOHEADER& header, const uint8_t* table, size_t tableBytes);
    bool ReadPicture();

    PAVIFILE m_file = nullptr;
    PAVISTREAM m_video = nullptr;
    PAVISTREAM m_sound = nullptr;
    HIC m_decoder = nullptr;
    std::vector<uint8_t> m_inFormat; // the stream's format, handed to the decompressor
    std::vector<uint8_t> m_sample;   // one stored sample
    std::vector<uint8_t> m_picture;  // the packed bitmap of the current picture
    size_t m_pixelOffset = 0, m_imageBytes = 0;
    bool m_failed = false;
};
