// TurbineVideoEncoder.cpp: the batch job and the engine binding.
#include "TurbineVideoEncoder.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "AppWindows.h"
#include "ConvertRun.h"
#include "GenericProgress.h"
#include "dbg_util.h"
#include "res/resource.h"

namespace
{

// Pause between two questions to the engine, and so roughly the longest a click on the progress
// window waits for an answer.
const DWORD POLL_MS = 300;
const int MOST_SOURCE_RATE = 30;

bool IsBlank(TCHAR c)
{
    return c == ' ' || c == '\t';
}

// The leading decimal digits of a text as a number (0 without any).
int LeadingNumber(const CString& strText)
{
    // "75%" gives 75 and "-5" gives 0. The bound on n stops before a further digit could overflow:
    // the largest result is 999999999, which fits an int.
    int n = 0;
    for (int i = 0; i < strText.GetLength() && strText[i] >= '0' && strText[i] <= '9' && n < 100000000; ++i)
        n = n * 10 + (strText[i] - '0');
    return n;
}

// TRUE when the file is not there, or is there and could be replaced (nobody holds it open).
BOOL CanReplace(LPCTSTR pszPath)
{
    if (GetFileAttributes(pszPath) == INVALID_FILE_ATTRIBUTES)
        return TRUE;
    // Share mode 0 makes the open fail while another handle is in use, and DELETE asks for the
    // right that a replacement needs. OPEN_EXISTING leaves the contents alone.
    HANDLE hFile =
        CreateFile(pszPath, GENERIC_WRITE | DELETE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    CloseHandle(hFile);
    return TRUE;
}

// Whole lines of any length; FALSE at the end of the file.
BOOL ReadLine(FILE* pFile, CString& strLine)
{
    strLine.Empty();
    TCHAR szChunk[512];
    BOOL bAny = FALSE;
    // _fgetts returns at most 511 characters at a time, so a line of 1200 arrives as 511, 511 and
    // 178 plus the line feed. Only the chunk that ends in the line feed completes the line.
    while (_fgetts(szChunk, _countof(szChunk), pFile)) {
        bAny = TRUE;
        size_t n = _tcslen(szChunk);
        if (n && szChunk[n - 1] == '\n') {
            szChunk[n - 1] = '\0';
            strLine += szChunk;
            return TRUE;
        }
        strLine += szChunk;
    }
    // A last line without a line feed still counts as a line; the next call then returns FALSE.
    return bAny;
}

} // namespace

CString TextOf(BSTR bstr)
{
    // The text is copied before the string is freed, so the caller must not use or free bstr
    // afterwards. NULL gives an empty text, and SysFreeString accepts it.
    CString strText(bstr ? bstr : L"");
    SysFreeString(bstr);
    return strText;
}

CTurbineVideoEncoder& AppTurbineVideoEncoder()
{
    static CTurbineVideoEncoder encoder;
    return encoder;
}

CTurbineVideoEncoder::CTurbineVideoEncoder() : m_Jobs(10), m_pTve(NULL), m_hModule(NULL) {}

CTurbineVideoEncoder::~CTurbineVideoEncoder()
{
    // The engine first, then the module that holds its code.
    ReleaseEngine();
    if (m_hModule)
        FreeLibrary(m_hModule);
}

void CTurbineVideoEncoder::ReleaseEngine()
{
    if (m_pTve)
        m_pTve->Release();
    // NULL makes a second call harmless and lets CreateObject make a new engine object later.
    m_pTve = NULL;
}

HRESULT CTurbineVideoEncoder::CreateObject()
{
    DbgTrace(3, "[CTurbineVideoEncoder::CreateObject]");
    if (m_pTve)
        return S_OK;
    // The module is loaded once and kept even when creating the object fails, so another attempt
    // repeats only that step.
    if (!m_hModule)
        m_hModule = LoadLibrary(GetAppFolder() + _T("\\TVE3COM.DLL"));
    if (!m_hModule) {
        DWORD nError = GetLastError();
        return HRESULT_FROM_WIN32(nError);
    }
    HRESULT hr = CreateComObjectFromDll(m_hModule, reinterpret_cast<void**>(&m_pTve));
    if (FAILED(hr)) {
        DbgTrace(1, "  Error: CreateComObject(), hr=0x%08x", static_cast<unsigned>(hr));
        m_pTve = NULL;
    }
    return hr;
}

int CTurbineVideoEncoder::ProcessLine(LPCTSTR pszLine)
{
    DbgTrace(3, "[CTurbineVideoEncoder::ProcessLine]: %s", pszLine);
    // An empty line is refused, which makes LoadJobFromFile give up with -2. A line of blanks only
    // passes: its key is empty, matches nothing and returns 0.
    if (!pszLine || !*pszLine)
        return -1;
    const TCHAR* p = pszLine;
    while (IsBlank(*p))
        ++p;
    // Only the first colon separates, so "INPUTFILE: C:\clips\a.avi" keeps the drive's colon in
    // its value. Blanks before the key are skipped, but blanks between key and colon stay part of
    // the key.
    const TCHAR* pColon = strchr(p, ':'); // a colon is never part of a double-byte character
    CString strKey = pColon ? CString(p, static_cast<int>(pColon - p)) : CString(p);
    CString strValue;
    if (pColon) {
        const TCHAR* q = pColon + 1;
        while (IsBlank(*q))
            ++q;
        strValue = q;
        strValue.TrimRight(_T(" \t"));
    }
    // A key the reader cannot hold is none it knows; a value it cannot hold would be cut
    // into another path or number, so the line is refused.
    if (strValue.GetLength() > MAX_VALUE) {
        DbgTrace(1, "  Error: the value is longer than %d characters", MAX_VALUE);
        return -1;
    }
    if (strKey.GetLength() > MAX_KEY)
        return 0;

    // Keys and words compare without regard to case, and a repeated key overwrites the earlier
    // value. A word that is not recognised takes the last choice: QUALITY falls back to the
    // default preset, OUTPUTFORMAT to SWF. RELATIVESIZE is a percentage, so 50 is stored as 0.5.
    if (strKey.CompareNoCase(_T("OUTPUTFORMAT")) == 0)
        m_Job.nOutputFormat = strValue.CompareNoCase(_T("FLV")) == 0 ? 0 : 1;
    else if (strKey.CompareNoCase(_T("INPUTFILE")) == 0)
        m_Job.strInputFile = strValue;
    else if (strKey.CompareNoCase(_T("OUTPUTFILE")) == 0)
        m_Job.strOutputFile = strValue;
    else if (strKey.CompareNoCase(_T("FRAMERATE")) == 0)
        m_Job.nFrameRate = LeadingNumber(strValue);
    else if (strKey.CompareNoCase(_T("RELATIVESIZE")) == 0)
        m_Job.dRelativeSize = static_cast<float>(LeadingNumber(strValue)) / 100;
    else if (strKey.CompareNoCase(_T("QUALITY")) == 0)
        m_Job.strSettingsFile = strValue.CompareNoCase(_T("HIGH")) == 0     ? _T("HighQuality.settings")
                                : strValue.CompareNoCase(_T("MEDIUM")) == 0 ? _T("MediumQuality.settings")
                                : strValue.CompareNoCase(_T("LOW")) == 0    ? _T("LowQuality.settings")
                                                                            : _T("Default.settings");
    else if (strKey.CompareNoCase(_T("VIDEOTYPE")) == 0)
        m_Job.nVideoType = strValue.CompareNoCase(_T("DEMO")) == 0 ? 0 : 1;
    return 0;
}

int CTurbineVideoEncoder::LoadJobFromFile(LPCTSTR pszPath)
{
    DbgTrace(3, "[CTurbineVideoEncoder::LoadJobFromFile]: %s", pszPath);
    // The list is emptied first and filled only after the last line was accepted. After either
    // failure it is therefore empty, and Encode answers -3.
    m_Jobs.RemoveAll();
    FILE* pFile = _tfopen(pszPath, _T("r"));
    if (!pFile) {
        DbgTrace(1, "  Could not open file!");
        return -1;
    }
    CString strLine;
    while (ReadLine(pFile, strLine)) {
        if (ProcessLine(strLine) != 0) {
            DbgTrace(1, "  Could not process line!");
            fclose(pFile);
            return -2;
        }
    }
    m_Jobs.AddTail(m_Job);
    fclose(pFile);
    return 0;
}

int CTurbineVideoEncoder::RunEncoding(ITVE* pTve, BSTR bstrSource, long nEncodeAudio, CGenericProgress& progress,
                                      int* pContinue)
{
    DWORD nStart = GetTickCount(), nElapsed = 0;
    pTve->EncodeAsync(bstrSource, 0, -1, 1, 1, nEncodeAudio);
    LONG nEncoding = 0;
    pTve->get_EncodeAsyncIsEncoding(&nEncoding);
    while (nEncoding) {
        float fPercent = 0;
        pTve->get_EncodeAsyncPercentage(&fPercent);
        nElapsed = GetTickCount() - nStart;
        // Projects the whole time from the share done: at 25 percent after 10 seconds, (100 / 25.1
        // - 1) * 10 gives about 29.8 seconds left. The 0.1 avoids a division by zero at the start;
        // at 100 percent it makes the result slightly negative, which the next line turns into 0.
        double dRemaining = (100.0 / (fPercent + 0.1) - 1.0) * nElapsed;
        progress.ShowTimes(nElapsed, dRemaining > 0 ? static_cast<DWORD>(dRemaining) : 0);
        if (::IsWindow(progress.GetSafeHwnd())) {
            WaitDlgSetProgress(&progress, static_cast<int>(fPercent));
            PumpMessages();
        }
        // Tested right after the messages were pumped, since that is when the progress window can
        // react to the user.
        if (!*pContinue)
            break;
        Sleep(POLL_MS);
        pTve->get_EncodeAsyncIsEncoding(&nEncoding);
    }
    // Asked again because the engine may have finished by itself just as the user cancelled; the
    // run then counts as finished and its result is read below.
    pTve->get_EncodeAsyncIsEncoding(&nEncoding);
    if (nEncoding) {
        pTve->EncodeAsyncAbort();
        // The abort is only a request, so this waits until the engine reports that it has stopped.
        // Returning earlier would let Encode destroy its source string and temporary output while
        // the engine still works with them.
        while (nEncoding) {
            if (::IsWindow(progress.GetSafeHwnd()))
                PumpMessages();
            Sleep(POLL_MS);
            pTve->get_EncodeAsyncIsEncoding(&nEncoding);
        }
        return -6;
    }
    LONG nResult = 0;
    pTve->get_EncodeAsyncResult(&nResult);
    if (nResult != 0) {
        BSTR bstrText = nullptr;
        pTve->get_EncodeAsyncResultString(&bstrText);
        CString strText = TextOf(bstrText);
        DbgTrace(1, "  TVE Error: %ld", static_cast<long>(nResult));
        AppShowError(IDS_TVE_ENCODING_ERROR, MB_OK, static_cast<LPCTSTR>(strText));
        return -7;
    }
    pTve->EncodeFlush();
    progress.ShowTimes(nElapsed, 0);
    return 0;
}

int CTurbineVideoEncoder::Encode()
{
    DbgTrace(3, "[CTurbineVideoEncoder::Encode]");
    if (m_Jobs.IsEmpty())
        return -3;
    // A copy of the first job, which stays in the list, so a second call encodes the same job
    // again.
    TveJob job = m_Jobs.GetHead();
    DbgTrace(3, "  nVideoType     : %d", job.nVideoType);
    DbgTrace(3, "  nOutputFormat  : %d", job.nOutputFormat);
    DbgTrace(3, "  strInputFile   : %s", (LPCTSTR)job.strInputFile);
    DbgTrace(3, "  strOutputFile  : %s", (LPCTSTR)job.strOutputFile);
    DbgTrace(3, "  strSettingsFile: %s", (LPCTSTR)job.strSettingsFile);
    DbgTrace(3, "  nFrameRate     : %d", job.nFrameRate);
    DbgTrace(3, "  dRelativeSize  : %.2f", static_cast<double>(job.dRelativeSize));
    if (GetFileAttributes(job.strInputFile) == INVALID_FILE_ATTRIBUTES) {
        DbgTrace(1, "  Error: Could not open input file!");
        return -3;
    }
    if (job.strOutputFile.IsEmpty()) {
        DbgTrace(1, "  Error: Output file in not specified!");
        return -4;
    }
    // Writing over the source would destroy it: refused before anything is touched.
    if (IsSameFile(job.strInputFile, job.strOutputFile)) {
        DbgTrace(1, "  Error: the output file is the input file");
        return -4;
    }
    // An older output stays until the new one is done; it must be replaceable then.
    if (!CanReplace(job.strOutputFile)) {
        DbgTrace(1, "  Error: Could not delete output file ( locked ?)");
        return -4;
    }
    // The result is not needed here: CreateObject leaves m_pTve NULL on failure, and the next test
    // relies on that.
    if (!m_pTve)
        CreateObject();
    if (!m_pTve) {
        DbgTrace(1, "  Error: Could not get TVE object!");
        return -5;
    }
    // The engine writes to this object's temporary path. Each return without a successful Commit
    // leaves an older output file as it was.
    CTempOutputFile output(job.strOutputFile);
    if (!output.IsValid()) {
        DbgTrace(1, "  Error: no temporary output beside the output file, hr=0x%08x",
                 static_cast<unsigned>(output.Error()));
        return -4;
    }

    // Declared before the progress window, which keeps its address, so that it is destroyed after
    // it.
    int nContinue = 1;
    CGenericProgress progress(IDD_PROGRESS, &nContinue, NULL, NULL);
    WaitDlgInitProgress(&progress);
    WaitDlgSetProgress(&progress, 0);

    ITVE* pTve = m_pTve;
    // The engine object is shared and kept between runs, so it is reset first. The preset comes
    // next and the job's own values last, so that they override the preset.
    pTve->Reset();
    if (!job.strSettingsFile.IsEmpty())
        pTve->LoadSettings(CBstr(GetAppFolder() + _T("\\TVE\\") + job.strSettingsFile).Get(), nullptr, 0x7FFFFFFF);
    CBstr bstrSource(job.strInputFile);
    pTve->InfoOpen(bstrSource.Get());
    double dRate = 0, dWidth = 0, dHeight = 0;
    pTve->get_InfoGet(CBstr(_T("videoFrameRate")).Get(), &dRate);
    int nRate = static_cast<int>(dRate);
    // The source rate is cut to a whole number and held within 1 to 30: 29.97 becomes 29, 60
    // becomes 30, and an unread rate of 0 becomes 1. A job rate of 15 is then kept, while 50
    // against a source of 25 gives 25.
    nRate = nRate < 1 ? 1 : nRate > MOST_SOURCE_RATE ? MOST_SOURCE_RATE : nRate;
    int nFrameRate = job.nFrameRate < nRate ? job.nFrameRate : nRate;
    pTve->get_InfoGet(CBstr(_T("videoWidth")).Get(), &dWidth);
    pTve->get_InfoGet(CBstr(_T("videoHeight")).Get(), &dHeight);
    int nWidth = static_cast<int>(dWidth), nHeight = static_cast<int>(dHeight);
    // Only a real reduction scales; otherwise the source size stays. Adding 0.5 rounds to the
    // nearest pixel: 1025 x 769 at 0.5 gives 513 x 385. A RELATIVESIZE of 10 still scales, because
    // 0.1 held as a float lies just above the double 0.1.
    if (job.dRelativeSize > 0.1 && job.dRelativeSize < 1.0) {
        nWidth = static_cast<int>(nWidth * job.dRelativeSize + 0.5);
        nHeight = static_cast<int>(nHeight * job.dRelativeSize + 0.5);
    }
    pTve->InfoClose();
    pTve->put_VideoMethod(CBstr(job.nVideoType == 0 ? _T("Screen1") : _T("CBR")).Get());
    pTve->SetOutputFile(CBstr(output.Path()).Get());
    pTve->put_VideoRelativeFrameRate(0);
    pTve->put_VideoFrameRate(static_cast<float>(nFrameRate));
    pTve->put_OutputFormat(CBstr(job.nOutputFormat == 0 ? _T("flv") : _T("swf")).Get());
    pTve->put_VideoRelativeSize(0);
    pTve->put_VideoWidth(nWidth);
    pTve->put_VideoHeight(nHeight);

    int nResult = RunEncoding(pTve, bstrSource.Get(), 1, progress, &nContinue);
    // Commit comes only after RunEncoding has flushed the engine, and the window shows completion
    // only once the file has its final name.
    if (nResult == 0) {
        HRESULT hr = output.Commit();
        if (FAILED(hr)) {
            DbgTrace(1, "  Error: the output file could not be replaced, hr=0x%08x", static_cast<unsigned>(hr));
            return -4;
        }
        progress.Finish();
    }
    return nResult;
}
