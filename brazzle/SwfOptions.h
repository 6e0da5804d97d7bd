// The job's encoding choices as the encoder takes them.
#pragma once

#include <cstdint>
#include <string>

struct SwfJob;

struct SwfOptions {
    double frameRate = 0;
    double keyFrameTime = 0;
    int32_t audioBitrate = 0;
    int32_t sampleRate = 0;
    int32_t colorDepth = 0;
    int32_t blockSize = 0;
    // Flags hold 0 or 1.
    uint8_t stopAtStart = 0;
    uint8_t stopAtEnd = 0;
    uint8_t noPlayer = 0;
    uint8_t sound = 0;
    // Room for 259 characters and the terminator; stays empty when the job's path is longer.
    wchar_t logoPath[260] = {};
    int32_t logoCorner = 0;
    uint32_t logoTransparentColor = 0; // 0x00BBGGRR
    int32_t logoOpacity = 0;
    uint8_t logoTransparency = 0;
};

// Copies the numbers as they are, relying on the job parser for their ranges.
SwfOptions MakeSwfOptions(const SwfJob& job);
