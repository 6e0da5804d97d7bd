/*
 * Turns the way an encoding run ended into an HRESULT for main and a line on stderr for the user.
 * The set-up report serves a refused reader, the sound report a source whose sound is left out,
 * and the movie report a run that has finished. Where a movie run has several troubles, the first
 * check that applies decides the result: writing, then the encoder's cut, then decoding.
 */
#include "EncodeReport.h"

#include <vfwmsgs.h>

#include <cstdio>

void ReportLeftOutSound(const CVideoReaderBase& reader)
{
    if (const WAVEFORMATEX* wave = reader.LeftOutSound())
        std::fprintf(stderr,
                     "\nNote: the source's sound (format %u, %u channels, %lu Hz, %u bits) cannot be encoded; "
                     "the movie has no sound\n",
                     wave->wFormatTag, wave->nChannels, static_cast<unsigned long>(wave->nSamplesPerSec),
                     wave->wBitsPerSample);
}

HRESULT ReportSetupFailure(const CVideo2Swf& encoder, const IVideoReader& reader)
{
    if (encoder.SetupFailed() == CVideo2Swf::SetupFailure::TooLarge)
        std::fprintf(stderr, "\nError: the pictures are %ld x %ld pixels; a SWF movie holds at most %ld a side\n",
                     reader.GetWidth(), reader.GetHeight(), CVideo2Swf::kMaxPictureSide);
    else
        std::fprintf(stderr, "\nError: the source has no video\n");
    return E_FAIL;
}

HRESULT ReportMovieResult(const CVideo2Swf& encoder, bool written, bool decodingFailed)
{
    if (!written) {
        std::fprintf(stderr, "\nError: cannot write the SWF file\n");
        return HRESULT_FROM_WIN32(ERROR_WRITE_FAULT);
    }
    switch (encoder.CutShort()) {
    case CVideo2Swf::Cut::CompressionFailed:
        std::fprintf(stderr, "\nError: a picture could not be compressed\n");
        return E_OUTOFMEMORY;
    case CVideo2Swf::Cut::FrameLimit:
        std::fprintf(stderr,
                     "\nNote: the movie ends after %ld frames, the most a SWF movie counts; "
                     "the rest of the video is left out\n",
                     encoder.FramesWritten());
        // A success code, so main does not treat the shortened movie as a failure and still writes
        // the page. A cut at a limit also returns before the decoding check.
        return SWF_S_CUT_SHORT;
    case CVideo2Swf::Cut::LengthLimit:
        std::fprintf(stderr,
                     "\nNote: the movie ends after %ld frames at 4 GB, the longest a SWF file can be; "
                     "the rest of the video is left out\n",
                     encoder.FramesWritten());
        return SWF_S_CUT_SHORT;
    case CVideo2Swf::Cut::None:
        break;
    }
    // A run that took no picture fails even when the reader reported no error.
    if (decodingFailed || encoder.PicturesTaken() == 0) {
        std::fprintf(stderr, "\nError: the source video could not be decoded%s\n",
                     encoder.PicturesTaken() ? " to its end" : "");
        return VFW_E_NO_DECOMPRESSOR;
    }
    return S_OK;
}
