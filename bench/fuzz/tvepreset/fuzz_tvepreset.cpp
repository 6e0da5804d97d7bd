// Mutation driver of the engine's presets: the input is the file's bytes, decoded as the
// engine decodes a preset file and applied with every group. A preset taken leaves settings
// the engine accepts; a refused one leaves them as they were.
#include <cstring>
#include <vector>

#include "FuzzDriver.h"
#include "MiniXml.h"
#include "Presets.h"

void FuzzSetUp(FuzzSettings& settings)
{
    settings.nMaxSize = 16 * 1024;
    settings.tokens = {"<preset ",     "name=\"",
                       "<video ",      "<audio ",
                       "<output ",     "method=\"Screen1\"",
                       "bitrate=\"",   "encoder=\"ADPCM\"",
                       "adpcmbits=\"", "format=\"swf\"",
                       "/>",           "&lt;",
                       "1e308",        "-0",
                       "nan"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    std::vector<unsigned char> bytes(pData, pData + nSize);
    std::wstring text = mw::xml::DecodeText(bytes);
    TveSettings settings;
    settings.bitRate = 123456;
    std::string why;
    if (ApplyPreset(text, 0x7FFFFFFF, settings, why)) {
        FuzzCheck(CheckSettings(settings, why), "a preset taken leaves settings the engine takes");
    } else {
        FuzzCheck(settings.bitRate == 123456, "a refused preset changes nothing");
        FuzzCheck(!why.empty(), "a refused preset says why");
    }
}
