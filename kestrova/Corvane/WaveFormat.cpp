/*
 * Checks, copies and traces the WAVEFORMATEX block of a DirectShow media type; the helpers keep no
 * state of their own.
 */
#include "WaveFormat.h"

#include "dbg_util.h"

#include <cstring>

BOOL IsPcmWaveFormat(const CMediaType* type)
{
    // Only wFormatTag, the block's first WORD, is read, so two bytes are enough. A null type is
    // simply not PCM.
    if (!type || !IsEqualGUID(*type->FormatType(), FORMAT_WaveFormatEx) || !type->Format() ||
        type->FormatLength() < sizeof(WORD))
        return FALSE;
    return reinterpret_cast<const WAVEFORMATEX*>(type->Format())->wFormatTag == WAVE_FORMAT_PCM;
}

BOOL CopyWaveFormat(const CMediaType& type, WAVEFORMATEX* format)
{
    if (!IsEqualGUID(*type.FormatType(), FORMAT_WaveFormatEx) || !type.Format())
        return FALSE;
    std::memset(format, 0, sizeof *format);
    // A 16-byte PCM block without cbSize is copied whole and leaves cbSize zero from the memset; a
    // longer block, such as a 40-byte extensible one, is cut to 18 bytes.
    ULONG length = type.FormatLength() < sizeof *format ? type.FormatLength() : sizeof *format;
    std::memcpy(format, type.Format(), length);
    return TRUE;
}

void TraceWaveFormat(const WAVEFORMATEX& format)
{
    DbgTrace(3, "  Audio Format:");
    DbgTrace(3, "    wFormatTag:      %s", format.wFormatTag == WAVE_FORMAT_PCM ? "WAVE_FORMAT_PCM" : "Unknown");
    DbgTrace(3, "    nAvgBytesPerSec: %d", static_cast<int>(format.nAvgBytesPerSec));
    DbgTrace(3, "    nBlockAlign:     %d", static_cast<int>(format.nBlockAlign));
    DbgTrace(3, "    nChannels:       %d", static_cast<int>(format.nChannels));
    DbgTrace(3, "    nSamplesPerSec:  %d", static_cast<int>(format.nSamplesPerSec));
    DbgTrace(3, "    wBitsPerSample:  %d", static_cast<int>(format.wBitsPerSample));
}
