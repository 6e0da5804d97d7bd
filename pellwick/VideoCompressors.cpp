// VideoCompressors.cpp: the installed video compressors.
#include "VideoCompressors.h"

#include <vfw.h>

void CVideoCompressors::Load()
{
    m_Names.clear();
    ICINFO info;
    for (DWORD i = 0; ICInfo(ICTYPE_VIDEO, i, &info); ++i) {
        HIC hic = ICOpen(info.fccType, info.fccHandler, ICMODE_QUERY);
        if (!hic)
            continue;
        ICINFO details;
        memset(&details, 0, sizeof(details));
        ICGetInfo(hic, &details, sizeof(details));
        char szName[128] = "";
        WideCharToMultiByte(CP_ACP, 0, details.szDescription, -1, szName, sizeof(szName), NULL, NULL);
        m_Names.push_back(szName[0] ? CString(szName) : CString("Video compressor"));
        ICClose(hic);
    }
}

void CVideoCompressors::Select(int nIndex)
{
    if (nIndex >= GetCount())
        nIndex = GetCount() - 1;
    m_nSelected = nIndex < 0 ? 0 : nIndex;
}

void CVideoCompressors::SetQuality(int nQuality)
{
    m_nQuality = (unsigned)nQuality > 10000u ? 10000 : nQuality;
}
