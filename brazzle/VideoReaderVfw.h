// Reads an AVI file through Video for Windows: pictures through the system's frame
// decompressor, sound as the stream's PCM samples widened to 16 bits.
#pragma once

#include <windows.h>
#include <vfw.h>

#include "VideoReader.h"

class CVideoReaderVfw : public CVideoReaderBase
{
public:
    CVideoReaderVfw();
    ~CVideoReaderVfw() override;

    // The AVI file library must be initialised (AVIFileInit) around the reader's life.
    bool Open(const wchar_t* path);

    bool IsOpen() const override { return m_frames != nullptr; }
    long GetSamples(void* buffer, long bytes) override;
    long GetImage(CBitmapEx& picture) override;
    void Close() override;
    bool HasFailed() const override { return m_failed; }

private:
    PAVIFILE m_file = nullptr;
    PAVISTREAM m_video = nullptr;
    PAVISTREAM m_sound = nullptr;
    PGETFRAME m_frames = nullptr;
    bool m_failed = false;
};
