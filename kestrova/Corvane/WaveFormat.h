// The PCM format of an audio connection, as the audio filters check, copy and
// trace it.
#pragma once

#include <streams.h>

// TRUE when the type carries a WAVEFORMATEX block with the PCM tag (the major type is
// not looked at).
BOOL IsPcmWaveFormat(const CMediaType* type);

// Copies the first 18 bytes of a WAVEFORMATEX block; FALSE for other format types.
BOOL CopyWaveFormat(const CMediaType& type, WAVEFORMATEX* format);

// Writes the "  Audio Format:" block of trace lines at level 3.
void TraceWaveFormat(const WAVEFORMATEX& format);
