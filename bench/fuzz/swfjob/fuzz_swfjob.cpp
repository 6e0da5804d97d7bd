// Mutation driver of Brazzle's job file: the input is the file, read as Brazzle reads it
// (ANSI, or UTF-16 after its byte-order mark; one KEY: value a line).
#include <windows.h>

#include <string>

#include "FuzzDriver.h"
#include "SwfJobFile.h"

// Writes each input to a scratch file, since ReadSwfJob takes a path, and checks the title length
// of a job that was read. The tokens set here help mutations form lines the reader knows.
void FuzzSetUp(FuzzSettings& settings)
{
    settings.nMaxSize = 8192;
    // The numbers sit at the edges of parsing: 2147483648 and -2147483649 are each one outside the
    // signed 32-bit range, and 1e400 is beyond the largest double.
    settings.tokens = {"VIDEOFILE: ",
                       "SWFFILE: ",
                       "LOGO: ",
                       "TITLE: ",
                       "WINDOW: ",
                       "COLORDEPTH: ",
                       "BLOCKSIZE: ",
                       "FRAMERATE: ",
                       "KEYFRAME: ",
                       "OPTIMIZEKEYFRAME: ",
                       "ENCODEAUDIO: ",
                       "AUDIOBITRATE: ",
                       "SAMPLERATE: ",
                       "PLAYER: ",
                       "AUTOSTART: ",
                       "LOOP: ",
                       "LOGOTRANSCOLOR: ",
                       "LOGOALPHA: ",
                       "LOGOPOS: ",
                       "VIDEOLIB: ",
                       "LOGOTRANSPARENCY: ",
                       "DirectShow",
                       "\r\n",
                       ": ",
                       "\xff\xfe",
                       "2147483648",
                       "-2147483649",
                       "1e400",
                       "nan",
                       "0x10"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    std::string strPath = FuzzScratchFile("job.pdu", pData, nSize);
    if (strPath.empty())
        return;
    SwfJob job;
    // A refused file is a valid outcome, and its job is not looked at.
    if (!ReadSwfJob(strPath.c_str(), job))
        return;
    // The limit itself passes: 99 characters are accepted, 100 fail.
    FuzzCheck(job.title.size() <= kSwfJobTitleChars, "a title holds at most 99 characters");
}
