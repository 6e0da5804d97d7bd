// Mutation driver of Brazzle's Video for Windows reader: the input is an AVI file. It is
// written to the scratch folder and read as Brazzle reads a source: CVideoReaderVfw opens
// it (after its look at the file's structure) and the encoder makes a movie of what it
// reads, up to a few hundred pictures. A damaged file may be refused or read in part; the
// pictures handed out must have the size the reader gave, and a movie the encoder
// finishes must read back whole.
#include <windows.h>
#include <vfw.h>

#include <string>
#include <vector>

#include "FuzzDriver.h"
#include "SwfMovie.h"
#include "Video2Swf.h"
#include "VideoReaderVfw.h"

namespace
{

const long kMostPictures = 300;

std::wstring CasePath()
{
    const std::string& folder = FuzzScratchFolder();
    return std::wstring(folder.begin(), folder.end()) + L"/case.avi";
}

bool WriteCase(const std::wstring& path, const uint8_t* data, size_t size)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f)
        return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    AVIFileInit(); // for the whole run
    settings.nMaxSize = 128 * 1024;
    settings.tokens = {"RIFF", "AVI ", "LIST", "hdrl", "avih", "strl", "strh", "strf", "strn", "JUNK", "movi", "rec ",
                       "idx1", "00dc", "00db", "01wb", "00pc", "02dc", "vids", "auds", "DIB ", "mrle", "MSVC", "CRAM"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    std::wstring path = CasePath();
    if (!WriteCase(path, pData, nSize))
        return;
    CVideoReaderVfw reader;
    if (!reader.Open(path.c_str()))
        return;
    FuzzCheck(reader.GetWidth() > 0 && reader.GetHeight() > 0, "an open source has a picture size");
    SwfOptions options;
    options.frameRate = 10;
    options.keyFrameTime = 2;
    options.colorDepth = nSize % 3 ? 32 : 16;
    options.sampleRate = 11025;
    options.audioBitrate = 16;
    options.sound = 1;
    options.noPlayer = 1;
    CVideo2Swf encoder(1);
    if (!encoder.Setup(&reader, options)) {
        FuzzCheck(
            encoder.SetupFailed() == CVideo2Swf::SetupFailure::TooLarge &&
                (reader.GetWidth() > CVideo2Swf::kMaxPictureSide || reader.GetHeight() > CVideo2Swf::kMaxPictureSide),
            "the encoder refuses only pictures larger than a movie holds");
        return;
    }
    std::vector<uint8_t> movie;
    char piece[CVideo2Swf::kPieceBytes];
    while (long n = encoder.Read(piece, sizeof piece)) {
        movie.insert(movie.end(), piece, piece + n);
        if (reader.GetFrameIndex() > kMostPictures)
            return; // a damaged index may claim many frames: these are enough to judge them
    }
    FuzzCheck(encoder.IsFinished(), "the encoder finishes when the reader ends");
    if (encoder.CutShort() == CVideo2Swf::Cut::CompressionFailed)
        return;
    for (int i = 0; i < 4; ++i)
        movie[4 + i] = static_cast<uint8_t>(encoder.BytesWritten() >> (8 * i));
    swf::Movie parsed;
    FuzzCheck(swf::ReadMovie(movie, parsed) == swf::ReadResult::Ok, "a finished movie reads back");
    FuzzCheck(parsed.frame.xmax == reader.GetWidth() * 20 && parsed.frame.ymax == reader.GetHeight() * 20,
              "the movie has the reader's picture size");
}
