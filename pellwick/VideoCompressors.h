// VideoCompressors.h: the catalogue of installed video compressors (Video for Windows), the
// selected one and its quality, kept as the settings store them.
#pragma once
#include <windows.h>

#include <vector>

#include <afxwin.h>

class CVideoCompressors
{
public:
    CVideoCompressors() : m_nSelected(0), m_nQuality(7500) {}
    void Load();
    int GetCount() const { return (int)m_Names.size(); }
    CString GetName(int nIndex) const { return m_Names[nIndex]; }
    int GetSelected() const { return m_nSelected; }
    // Clamped to 0 .. count - 1 (0 when negative or when there are none).
    void Select(int nIndex);
    int GetQuality() const { return m_nQuality; }
    // At most 10000 (compared unsigned, so a negative value is 10000 too).
    void SetQuality(int nQuality);

private:
    std::vector<CString> m_Names;
    int m_nSelected;
    int m_nQuality;
};
