// The AVI file layout of the multiplexer, written through an IStream: OpenDML (AVI 2.0)
// as the system's multiplexer writes it, so recordings of any length play.
//
//   RIFF 'AVI '  LIST 'hdrl' (avih, one LIST 'strl' a stream: strh, strf, indx;
//                             LIST 'odml': dmlh)
//                LIST 'movi' (the chunks, then one 'ix##' standard index a stream)
//                idx1        (the legacy index of this first RIFF, when asked for)
//   RIFF 'AVIX'  LIST 'movi' (chunks, 'ix##')          ... one more every gigabyte
//
// Each RIFF stays within about 1 GiB, so readers that take sizes as signed 32-bit numbers
// read every one. The header has a fixed size from the start (the super indexes reserve
// their room), is written first as it stands and again, complete, when the file is
// finished; until then the file on disk already holds every chunk written.
//
// A write that fails (or writes less than asked) fails the file: no chunk is written
// after it, and Finish still leaves a file that plays up to the last whole chunk.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <vector>

class CAviWriter
{
public:
    // The streams, all added before Begin. Formats are the stream format chunks as they
    // stand in the file (BITMAPINFOHEADER with what follows it, WAVEFORMATEX).
    int AddVideo(const std::vector<BYTE>& format, bool compressed);
    int AddAudio(const std::vector<BYTE>& format);

    // Writes the provisional header and opens the first RIFF's movie list. legacyIndex:
    // write idx1 for the first RIFF; interleaved: the streams' chunks are interleaved.
    HRESULT Begin(IStream* out, bool legacyIndex, bool interleaved);
    bool Begun() const { return m_out != nullptr; }

    // One video frame (size 0: a frame that repeats the one before) or one sound chunk.
    HRESULT WriteChunk(int stream, const BYTE* data, DWORD size, bool key);
    // A palette change of an 8-bit video stream, taking effect from its next frame:
    // colours as RGBQUAD, the first count entries of the palette.
    HRESULT WritePaletteChange(int stream, const RGBQUAD* colours, int count);

    // Until the stream's first chunk its format may be replaced: by any before Begin, by
    // one of the same size after it (the header keeps its size).
    bool ReplaceFormat(int stream, const std::vector<BYTE>& format);
    const std::vector<BYTE>& Format(int stream) const { return m_streams[stream].format; }
    // Video: 100 ns a frame; may be set until Finish (the header is written again then).
    void SetFrameTime(int stream, LONGLONG frameTime);
    LONGLONG FrameTime(int stream) const { return m_streams[stream].frameTime; }
    // The stream the others' lengths are matched to when the file is finished, -1 none.
    void SetMasterStream(LONG stream) { m_master = stream; }

    // Chunks written to the stream (video: frames, empty ones included).
    ULONGLONG Chunks(int stream) const { return m_streams[stream].chunks; }
    bool IsVideo(int stream) const { return m_streams[stream].video; }
    int StreamCount() const { return static_cast<int>(m_streams.size()); }
    HRESULT Failure() const { return m_failure; }

    // Closes the last RIFF, writes the indexes and the complete header. After a failed
    // write the file is cut back to its last whole chunk and its header made to match.
    HRESULT Finish();

private:
    struct StdEntry {
        DWORD offset; // of the chunk's data, from the RIFF's movie list
        DWORD size;   // bit 31 set: not a key frame
    };
    struct SuperEntry {
        ULONGLONG offset; // of the 'ix##' chunk in the file
        DWORD size;       // of the whole chunk
        DWORD duration;   // frames, or sound blocks
    };
    struct LegacyEntry {
        DWORD id, flags, offset, size;
    };
    struct Stream {
        bool video = false;
        bool compressed = false;
        bool paletteChanges = false;
        std::vector<BYTE> format;
        LONGLONG frameTime = 0;
        DWORD chunkId = 0; // "00db", "01wb"...
        DWORD indexId = 0; // "ix00"...
        ULONGLONG chunks = 0;
        ULONGLONG bytes = 0;
        DWORD largest = 0;
        ULONGLONG firstRiffChunks = 0;
        std::vector<StdEntry> entries; // this RIFF's chunks
        ULONGLONG riffDuration = 0;    // blocks (sound) or frames (video) in this RIFF
        std::vector<SuperEntry> super;
    };

    HRESULT Put(ULONGLONG position, const void* data, ULONG size);
    HRESULT Fail(HRESULT hr);
    HRESULT PutChunk(DWORD id, const BYTE* data, DWORD size);
    // A chunk into the current RIFF (a new one first when it would pass its size): the
    // stream's own chunks go into its standard index with that size word.
    HRESULT WriteEntry(int stream, DWORD id, const BYTE* data, DWORD size, DWORD legacyFlags, DWORD indexSize);
    HRESULT OpenRiff();
    HRESULT CloseRiff();
    ULONGLONG PendingIndexBytes(int extraStream) const;
    HRESULT WriteStandardIndex(Stream& stream);
    HRESULT WriteHeader();
    std::vector<BYTE> Header() const;
    void StreamRate(const Stream& stream, DWORD* scale, DWORD* rate) const;
    ULONGLONG Duration100ns(const Stream& stream) const;
    DWORD SoundBlock(const Stream& stream) const;
    void CutBack();

    std::vector<Stream> m_streams;
    IStream* m_out = nullptr; // borrowed from the multiplexer's output pin
    bool m_legacyIndex = true;
    bool m_interleaved = true;
    bool m_legacyWritten = false;  // idx1 of the first RIFF is in the file
    bool m_superIndexValid = true; // false after a failure: the header then calls them JUNK
    LONG m_master = -1;
    HRESULT m_failure = S_OK;

    ULONGLONG m_streamPos = ~0ull; // where the stream's own position is, when known
    ULONGLONG m_end = 0;           // end of the last whole chunk
    size_t m_headerSize = 0;
    int m_riffs = 0;
    bool m_riffOpen = false;
    DWORD m_firstRiffSize = 0; // once the first RIFF is closed
    ULONGLONG m_riffStart = 0; // the current RIFF's "RIFF"
    ULONGLONG m_moviStart = 0; // its movie list's "LIST"
    ULONGLONG m_riffChunks = 0;
    std::vector<LegacyEntry> m_legacy;
    std::vector<BYTE> m_staging; // a small chunk goes out in one write
};
