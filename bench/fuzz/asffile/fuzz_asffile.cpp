// Mutation driver of the ASF reader behind the indexer: the input is a whole file, written
// to the scratch folder and opened as the indexer opens it. Every packet is read, both
// indexes are built, and a file the indexes were written into must open again with the
// same streams and packets.
#include <windows.h>

#include <string>
#include <vector>

#include "AsfFile.h"
#include "FuzzDriver.h"

namespace
{

std::wstring g_path;

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

bool WriteInput(const uint8_t* pData, size_t nSize)
{
    HANDLE file = CreateFileW(g_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, pData, static_cast<DWORD>(nSize), &written, nullptr);
    CloseHandle(file);
    return ok && written == nSize;
}

} // namespace

void FuzzSetUp(FuzzSettings& settings)
{
    settings.nMaxSize = 48 * 1024;
    g_path = Wide(FuzzScratchFolder()) + L"/input.wmv";
    // The ids of the header, data, stream and index objects, a packet's error-correction
    // byte and length-type flags, and lengths that run past the end.
    settings.tokens = {std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8),
                       std::string("\x36\x26\xB2\x75\x8E\x66\xCF\x11", 8),
                       std::string("\x91\x07\xDC\xB7\xB7\xA9\xCF\x11", 8),
                       std::string("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11", 8),
                       std::string("\x82\x00\x00", 3),
                       std::string("\x5D\x00", 2),
                       std::string("\xFF\xFF\xFF\xFF", 4),
                       std::string("\x00\x00\x00\x00\x00\x00\x00\x80", 8),
                       std::string("\x01\x00\x00\x00", 4)};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    if (!WriteInput(pData, nSize))
        return;
    uint64_t packets = 0;
    size_t streams = 0;
    std::vector<uint8_t> frames, parameters, times;
    {
        AsfFile file;
        std::string why;
        if (FAILED(file.Open(g_path, why))) {
            FuzzCheck(!why.empty(), "a refused file says why");
            return;
        }
        packets = file.PacketCount();
        streams = file.Streams().size();
        std::vector<AsfPayload> payloads;
        for (uint64_t i = 0; i < packets && i < 4096; ++i)
            if (FAILED(file.ReadPacket(i, payloads, why)))
                FuzzCheck(!why.empty(), "a damaged packet says why");
        auto going = [](int percent) {
            FuzzCheck(percent >= 0 && percent <= 100, "the progress is a percentage");
            return true;
        };
        bool byFrames = SUCCEEDED(BuildFrameIndex(file, 0, 1, 3, going, frames, parameters, why));
        bool byTime = SUCCEEDED(BuildTimeIndex(file, 10000000, going, times, why));
        if (!byFrames && !byTime)
            return;
        if (FAILED(file.Rewrite(parameters, false, byFrames ? frames : times, why)))
            return;
    }
    AsfFile again;
    std::string why;
    FuzzCheck(SUCCEEDED(again.Open(g_path, why)), "a file with its index opens again");
    FuzzCheck(again.PacketCount() == packets && again.Streams().size() == streams,
              "the index leaves the streams and packets as they were");
}
