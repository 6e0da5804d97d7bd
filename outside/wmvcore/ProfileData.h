// What a Windows Media profile holds, and its XML form (the .prx files): the profile's
// name and description and its streams, each with its number, names, bit rate, buffer
// window, media type (with a VIDEOINFOHEADER or WAVEFORMATEX format block) and, for
// video, the key-frame spacing and quality.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct WmStreamData {
    GUID majorType = GUID_NULL;
    WORD number = 0;
    std::wstring name;
    std::wstring connection; // the input name
    DWORD bitrate = 0;
    DWORD bufferWindow = 0; // milliseconds; 0xFFFFFFFF for the writer's choice
    BOOL reliable = FALSE;
    std::wstring complexity, language;
    // Variable bit rate: by quality (0 to 100), or with a peak rate.
    BOOL vbrEnabled = FALSE;
    DWORD vbrQuality = 0;
    DWORD vbrPeakBitrate = 0;
    DWORD vbrPeakBufferWindow = 0;
    // The media type.
    GUID subtype = GUID_NULL;
    BOOL fixedSizeSamples = FALSE;
    BOOL temporalCompression = FALSE;
    ULONG sampleSize = 0;
    GUID formatType = GUID_NULL;
    std::vector<BYTE> format;
    // Video.
    LONGLONG maxKeyFrameSpacing = 0; // 100-ns units
    DWORD quality = 0;

    bool IsVideo() const;
    bool IsAudio() const;
};

struct WmProfileData {
    DWORD version = 0x00090000;
    std::wstring name, description;
    std::vector<WmStreamData> streams;

    WmStreamData* Stream(WORD number);
};

// Reads a profile's XML text. S_OK, or NS_E_INVALIDPROFILE with the reason in `why`.
HRESULT ParseProfileXml(const wchar_t* text, size_t length, WmProfileData& profile, std::string& why);
// The XML text of a profile, which ParseProfileXml reads back to the same profile.
std::wstring ProfileToXml(const WmProfileData& profile);

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (braces optional) to a GUID; false when malformed.
bool ParseGuid(const std::wstring& text, GUID& guid);
std::wstring GuidText(const GUID& guid);
