// Mutation driver of the batch mode's job files: the input is the file, read from the
// driver's scratch folder by CTurbineVideoEncoder::LoadJobFromFile. The answer is one of
// the reader's; a job read holds fields that fit the reader's limits and values of its sets.
#include <afx.h>

#include <cstdio>

#include "FuzzDriver.h"
#include "TurbineVideoEncoder.h"
#include "dbg_util.h"

void FuzzSetUp(FuzzSettings& settings)
{
    DbgSetTraceLevel(DBG_CRASH_CHANNEL); // the reader's trace lines cost more than the reading
    settings.nMaxSize = 8192;
    settings.tokens = {"OUTPUTFORMAT:", "INPUTFILE:", "OUTPUTFILE:", "FRAMERATE:", "RELATIVESIZE:", "QUALITY:",
                       "VIDEOTYPE:",    " FLV",       "SWF",         "HIGH",       "DEMO",          "C:\\Videos\\a.avi",
                       "\r\n",          "\n",         "\t",          ":"};
}

void FuzzOne(const uint8_t* pData, size_t nSize)
{
    CString strPath = FuzzScratchFolder().c_str();
    strPath += _T("/job.txt");
    FILE* pFile = fopen(strPath, "wb");
    if (!pFile)
        return;
    fwrite(pData, 1, nSize, pFile);
    fclose(pFile);

    CTurbineVideoEncoder encoder;
    int nResult = encoder.LoadJobFromFile(strPath);
    FuzzCheck(nResult == 0 || nResult == -2, "an existing job file reads or is refused");
    FuzzCheck((nResult == 0) == (encoder.m_Jobs.GetCount() == 1), "one job when it reads, none otherwise");
    if (nResult != 0)
        return;
    const TveJob& job = encoder.m_Jobs.GetHead();
    FuzzCheck(job.strInputFile.GetLength() <= CTurbineVideoEncoder::MAX_VALUE &&
                  job.strOutputFile.GetLength() <= CTurbineVideoEncoder::MAX_VALUE,
              "paths fit the reader's field");
    FuzzCheck(job.nOutputFormat == 0 || job.nOutputFormat == 1, "FLV or SWF");
    FuzzCheck(job.nVideoType == 0 || job.nVideoType == 1, "demonstration or movie");
    FuzzCheck(job.nFrameRate >= 0 && job.dRelativeSize >= 0, "no negative rate or size");
    const CString& s = job.strSettingsFile;
    FuzzCheck(s == _T("Default.settings") || s == _T("HighQuality.settings") || s == _T("MediumQuality.settings") ||
                  s == _T("LowQuality.settings"),
              "one of the four presets");
}
