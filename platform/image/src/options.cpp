// BTCOptions: numbered option values.
#include "btimage/BTCOptions.h"

// Looks up option values by number, converting a stored number to the type the caller asks for.
// Numbers and texts live in separate maps, so an id set in one is not found in the other. A
// missing id returns false and leaves the output untouched, which the getters with defaults rely
// on.
bool BTCOptions::GetOption(int nId, int& nValue) const
{
    auto it = m_Values.find(nId);
    if (it == m_Values.end())
        return false;
    nValue = (int)it->second;
    return true;
}

bool BTCOptions::GetOption(int nId, bool& bValue) const
{
    auto it = m_Values.find(nId);
    if (it == m_Values.end())
        return false;
    bValue = it->second != 0;
    return true;
}

bool BTCOptions::GetOption(int nId, double& dValue) const
{
    auto it = m_Values.find(nId);
    if (it == m_Values.end())
        return false;
    dValue = it->second;
    return true;
}

bool BTCOptions::GetOption(int nId, tagBTColorRGB& color) const
{
    auto it = m_Values.find(nId);
    if (it == m_Values.end())
        return false;
    // The colour is packed as a COLORREF, red in the lowest byte: 0x0000FF is pure red.
    COLORREF c = (COLORREF)(unsigned long)it->second;
    color.red = GetRValue(c);
    color.green = GetGValue(c);
    color.blue = GetBValue(c);
    return true;
}

bool BTCOptions::GetOption(int nId, std::string& strValue) const
{
    auto it = m_Texts.find(nId);
    if (it == m_Texts.end())
        return false;
    strValue = it->second;
    return true;
}

int BTCOptions::GetInt(int nId, int nDefault) const
{
    // The type of n picks the overload, and a failed lookup leaves the default in place.
    int n = nDefault;
    GetOption(nId, n);
    return n;
}

double BTCOptions::GetDouble(int nId, double dDefault) const
{
    double d = dDefault;
    GetOption(nId, d);
    return d;
}

std::string BTCOptions::GetText(int nId) const
{
    // A missing text comes back as an empty string.
    std::string s;
    GetOption(nId, s);
    return s;
}
