// AudioEncoder.h: one MP3 encoding session of the LAME library for the MP3 encoder filter,
// with the output buffer that the session writes into and from which whole MP3 frames are
// cut; and the reader of MPEG audio layer III frame headers.
#pragma once

#include <streams.h>

#include "IAudioEncoderProperties.h"

struct lame_global_struct;

// The length in bytes of the layer III frame whose 4-byte header starts at pHeader (the
// padding byte counted), or 0 when the bytes are no valid header: sync, a version that is
// not reserved, layer III, a bit-rate index from 1 to 14, a sampling-rate index other than
// 3 and an emphasis other than 2.
int Mp3FrameLength(const BYTE* pHeader);

// The settings a new encoder starts with.
MPEG_ENCODER_CONFIG DefaultEncoderConfig();

class CAudioEncoder
{
public:
    static const int OUTPUT_BUFFER_SIZE = 16384;
    // Sample frames given to the library at most in one call.
    static const int MAX_FRAMES_PER_CALL = 1152;
    // No more input is taken while the buffer holds more than this.
    static const int MAX_FILL_TO_ENCODE = 8191;

    CAudioEncoder();
    ~CAudioEncoder();
    CAudioEncoder(const CAudioEncoder&) = delete;
    CAudioEncoder& operator=(const CAudioEncoder&) = delete;

    // The lock of the settings and of every operation below.
    CCritSec* Lock() { return &m_lock; }

    // The PCM input format (only its first 18 bytes are kept).
    void SetInputType(const WAVEFORMATEX& format);
    BOOL GetInputType(WAVEFORMATEX* format) const;
    BOOL IsInputTypeSet() const { return m_bInputSet; }

    void SetConfig(const MPEG_ENCODER_CONFIG& config);
    // FALSE (and the record untouched) while no settings were given.
    BOOL GetConfig(MPEG_ENCODER_CONFIG* config) const;
    BOOL IsConfigSet() const { return m_bConfigSet; }
    // The record itself, for the setters of single fields (marks it as set).
    MPEG_ENCODER_CONFIG& EditConfig();

    // Starts a session with the input format and the settings (E_UNEXPECTED without
    // either, E_FAIL when the library refuses them) and encodes 48 sample frames of
    // silence into the buffer, so that the library's delay and the frame that is never
    // handed out together make one frame.
    HRESULT Open();
    BOOL IsOpen() const { return m_pLame != nullptr; }
    // Encodes the PCM bytes, at most MAX_FRAMES_PER_CALL sample frames and only while the
    // buffer holds no more than MAX_FILL_TO_ENCODE bytes; the bytes taken (0: none).
    int Encode(const BYTE* pData, int nBytes);
    // Flushes the library's buffers into the output buffer; afterwards frames are handed
    // out to the last byte.
    void Finish();
    BOOL IsFinished() const { return m_bFinished; }
    // The next whole frame that may be handed out; the pointer is good until the next
    // Encode or Finish. The first frame of a session is never handed out (the place of the
    // encoder's tag frame), and before the end a frame only while more than 4 bytes follow.
    BOOL GetFrame(const BYTE** ppFrame, int* pnLength);
    // Bytes waiting in the buffer (for a byte-stream output).
    int WaitingBytes() const { return m_nFill - m_nRead; }
    // Copies up to nMax waiting bytes out and takes them from the buffer; the count.
    int TakeBytes(BYTE* pOut, int nMax);
    // Ends the session. With the tag frame switched on and a stream given, the encoder's
    // tag frame is written over the first frame of the stream (behind an ID3v2 tag).
    void Close(IStream* pStream);

private:
    void Compact();
    HRESULT WriteTagFrame(IStream* pStream);

    CCritSec m_lock;
    WAVEFORMATEX m_format;
    BOOL m_bInputSet;
    MPEG_ENCODER_CONFIG m_config;
    BOOL m_bConfigSet;
    lame_global_struct* m_pLame;
    BYTE m_buffer[OUTPUT_BUFFER_SIZE];
    int m_nFill; // bytes in the buffer
    int m_nRead; // bytes of the buffer already taken
    BOOL m_bFinished;
    int m_nFramesTaken;
};
