// The engine's settings and its preset files (*.settings): XML text with a preset element
// whose name attribute describes it, and video, audio and output elements whose attributes
// set the engine's properties.
//
//   <preset name="Movie, 400 Kbps" version="1">
//     <video method="CBR" bitrate="400000" framerate="0" keyframes="2" width="0" height="0"/>
//     <audio encoder="MP3" channels="1" samplingrate="44100" mp3bitrate="64000" adpcmbits="4"/>
//     <output format="flv"/>
//   </preset>
#pragma once

#include <string>

struct TveSettings {
    std::wstring videoMethod = L"CBR";
    std::wstring outputFormat = L"flv";
    float frameRate = 0;         // 0: the source's
    float relativeFrameRate = 0; // a fraction of the source's, when not 0
    float relativeSize = 0;      // a fraction of the source's size, when not 0
    long width = 0, height = 0;  // 0: from the source
    long bitRate = 400000;
    float intraPeriod = 2; // seconds between key frames
    std::wstring audioEncoder = L"MP3";
    long channels = 1;
    long samplingRate = 44100;
    long adpcmBits = 4;
    long mp3BitRate = 64000;
};

enum { TVE_MASK_VIDEO = 1, TVE_MASK_AUDIO = 2, TVE_MASK_OUTPUT = 4 };

// Applies the preset text's values, the groups of `mask` only. False, with the reason and
// nothing changed, for text that is not a preset or values out of range.
bool ApplyPreset(const std::wstring& text, long mask, TveSettings& settings, std::string& why);
// The same from a file.
bool ApplyPresetFile(const std::wstring& path, long mask, TveSettings& settings, std::string& why);

// The values the engine takes: a method, a format and an encoder it knows, rates and
// sizes in their ranges. False with the reason otherwise.
bool CheckSettings(const TveSettings& settings, std::string& why);
