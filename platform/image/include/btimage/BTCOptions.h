// Options handed to the encoders and decoders: numbered values of a few kinds. Each codec
// documents the numbers it reads (codecs.h); unknown numbers are ignored.
#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "BTCImageData.h"

class BTCOptions
{
public:
    void SetOption(int nId, bool bValue) { m_Values[nId] = bValue ? 1.0 : 0.0; }
    void SetOption(int nId, int nValue) { m_Values[nId] = nValue; }
    void SetOption(int nId, long nValue) { m_Values[nId] = nValue; }
    void SetOption(int nId, double dValue) { m_Values[nId] = dValue; }
    void SetOption(int nId, const tagBTColorRGB& color) { m_Values[nId] = RGB(color.red, color.green, color.blue); }
    void SetOption(int nId, const char* pszValue) { m_Texts[nId] = pszValue ? pszValue : ""; }

    bool GetOption(int nId, int& nValue) const;
    bool GetOption(int nId, bool& bValue) const;
    bool GetOption(int nId, double& dValue) const;
    bool GetOption(int nId, tagBTColorRGB& color) const;
    bool GetOption(int nId, std::string& strValue) const;

    int GetInt(int nId, int nDefault) const;
    double GetDouble(int nId, double dDefault) const;
    std::string GetText(int nId) const;

private:
    std::map<int, double> m_Values;
    std::map<int, std::string> m_Texts;
};

class BTCEncoderOptions : public BTCOptions
{
};
class BTCDecoderOptions : public BTCOptions
{
};

// The named forms the programs use; the numbers each codec reads are in codecs.h.
class BTCEncoderOptionsBMP : public BTCEncoderOptions
{
};
class BTCEncoderOptionsJPEG : public BTCEncoderOptions
{
};
class BTCEncoderOptionsPNG : public BTCEncoderOptions
{
};
class BTCEncoderOptionsTGA : public BTCEncoderOptions
{
};
class BTCEncoderOptionsTIFF : public BTCEncoderOptions
{
};
class BTCEncoderOptionsJP2 : public BTCEncoderOptions
{
};
class BTCDecoderOptionsGIF : public BTCDecoderOptions
{
};
