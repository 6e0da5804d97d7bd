/*
 * Translates a parsed job into the flat options structure that the writer filter is given,
 * deriving the stop flags from the player, loop and autostart settings.
 */
#include "SwfOptions.h"

#include <cwchar>

#include "SwfJobFile.h"

SwfOptions MakeSwfOptions(const SwfJob& job)
{
    SwfOptions o;
    o.frameRate = job.frameRate;
    o.keyFrameTime = job.keyFrameTime;
    o.audioBitrate = job.audioBitrate;
    o.sampleRate = job.sampleRate;
    o.colorDepth = job.colorDepth;
    o.blockSize = job.blockSize;
    bool noPlayer = job.player == 0;
    // At most one stop flag is set: without player or loop, autostart decides between the end and
    // the start. A loop or a player clears both.
    o.stopAtStart = noPlayer && !job.loop && !job.autoStart;
    o.stopAtEnd = noPlayer && !job.loop && job.autoStart;
    o.noPlayer = noPlayer;
    o.sound = job.encodeAudio;
    // A logo path that does not fit is no path: the movie then has no logo.
    if (job.logo.size() < sizeof o.logoPath / sizeof o.logoPath[0])
        std::wcscpy(o.logoPath, job.logo.c_str());
    o.logoCorner = job.logoPos;
    o.logoTransparentColor = job.logoTransColor;
    o.logoOpacity = job.logoAlpha;
    o.logoTransparency = job.logoTransparency;
    return o;
}
