// Mutation driver of the Windows Media profiles: the input is the .prx file's bytes (UTF-16
// with or without its mark), read as the profile manager reads profile text. A profile read
// is written out again and must read back to the same text.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzDriver.h"
#include "ProfileData.h"

void FuzzSetUp(FuzzSettings& settings)
{
    settings.nMaxSize = 32 * 1024;
    for (const char* token : {"<profile ", "<streamconfig ", "</streamconfig>", "<wmmediatype ", "<waveformatex ",
                              "<videoinfoheader ", "<bitmapinfoheader ", "streamnumber=\"", "biwidth=\"0\"",
                              "codecdata=\"", "&amp;", "&#x41;", "{73646976-0000-0010-8000-00AA00389B71}", "/>"}) {
        // Tokens of the UTF-16 text.
        std::string wide;
        for (const char* c = token; *c; ++c) {
            wide += *c;
            wide += '\0';
        }
        settings.tokens.push_back(wide);
    }
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    size_t n = nSize / 2;
    std::vector<wchar_t> text(n + 1, L'\0');
    memcpy(text.data(), pData, n * 2);
    const wchar_t* start = text.data();
    size_t length = n;
    if (length && *start == 0xFEFF) {
        ++start;
        --length;
    }
    WmProfileData profile;
    std::string why;
    if (FAILED(ParseProfileXml(start, length, profile, why))) {
        FuzzCheck(!why.empty(), "a refused profile says why");
        return;
    }
    FuzzCheck(!profile.streams.empty() && profile.streams.size() <= 63, "a profile has 1 to 63 streams");
    std::wstring saved = ProfileToXml(profile);
    WmProfileData again;
    FuzzCheck(SUCCEEDED(ParseProfileXml(saved.c_str(), saved.size(), again, why)), "a saved profile reads back");
    FuzzCheck(ProfileToXml(again) == saved, "a saved profile reads back the same");
}
