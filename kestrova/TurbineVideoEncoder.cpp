// TurbineVideoEncoder.cpp: the batch job and the engine binding.
#include "TurbineVideoEncoder.h"

#include "AppFiles.h"
#include "AppUtil.h"
#include "dbg_util.h"

namespace
{

const int MAX_KEY = 40;    // characters of a key the reader holds
const int MAX_VALUE = 259; // characters of a value

bool IsBlank(TCHAR c)
{
    return c == ' ' || c == '\t';
}

// The leading decimal digits of a text as a number (0 without any).
int LeadingNumber(const CString& strText)
{
    int n = 0;
    for (int i = 0; i < strText.GetLength() && strText[i] >= '0' && strText[i] <= '9'; ++i)
        n = n * 10 + (strText[i] - '0');
    return n;
}

} // namespace

CTurbineVideoEncoder::CTurbineVideoEncoder() : m_Jobs(10), m_pTve(NULL), m_hModule(NULL)
{
}

CTurbineVideoEncoder::~CTurbineVideoEncoder()
{
    ReleaseEngine();
    if (m_hModule)
        FreeLibrary(m_hModule);
}

void CTurbineVideoEncoder::ReleaseEngine()
{
    if (m_pTve)
        m_pTve->Release();
    m_pTve = NULL;
}

HRESULT CTurbineVideoEncoder::CreateObject()
{
    DbgTrace(3, "[CTurbineVideoEncoder::CreateObject]");
    if (m_pTve)
        return S_OK;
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
    if (!pszLine || !*pszLine)
        return -1;
    const TCHAR* p = pszLine;
    while (IsBlank(*p))
        ++p;
    const TCHAR* pColon = strchr(p, ':');
    CString strKey = pColon ? CString(p, static_cast<int>(pColon - p)) : CString(p);
    CString strValue;
    if (pColon) {
        const TCHAR* q = pColon + 1;
        while (IsBlank(*q))
            ++q;
        strValue = q;
        strValue.TrimRight(_T(" \t"));
    }
    strKey = strKey.Left(MAX_KEY);
    strValue = strValue.Left(MAX_VALUE);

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
    m_Jobs.RemoveAll();
    FILE* pFile = _tfopen(pszPath, _T("r"));
    if (!pFile) {
        DbgTrace(1, "  Could not open file!");
        return -1;
    }
    TCHAR szLine[1024];
    while (_fgetts(szLine, _countof(szLine), pFile)) {
        size_t n = _tcslen(szLine);
        if (n && szLine[n - 1] == '\n')
            szLine[--n] = '\0';
        if (ProcessLine(szLine) != 0) {
            DbgTrace(1, "  Could not process line!");
            fclose(pFile);
            return -2;
        }
    }
    m_Jobs.AddTail(m_Job);
    fclose(pFile);
    return 0;
}

int CTurbineVideoEncoder::Encode()
{
    DbgTrace(3, "[CTurbineVideoEncoder::Encode]");
    if (m_Jobs.IsEmpty())
        return -3;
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
    if (GetFileAttributes(job.strOutputFile) != INVALID_FILE_ATTRIBUTES && !DeleteFile(job.strOutputFile)) {
        DbgTrace(1, "  Error: Could not delete output file ( locked ?)");
        return -4;
    }
    if (!m_pTve)
        CreateObject();
    if (!m_pTve) {
        DbgTrace(1, "  Error: Could not get TVE object!");
        return -5;
    }
    // This build has no encoding through the engine: the job is refused after its checks.
    DbgTrace(1, "  Error: the engine's encoding is not available in this build");
    return -7;
}
