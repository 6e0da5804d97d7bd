// The settings store's speed on large files: a user.xml of 100,000 keys (about 2 MB), one
// nested 100,000 levels deep and one with a 4 MB value, each loaded (the best of five),
// the options read from the tree and the tree saved again. Beside them: reading the file's
// bytes alone, the floor of any parser.
//   settingsbench.exe <work folder>
#include <afxwin.h>

#include <cstdio>
#include <string>

#include "BCGWorkspace.h"
#include "Options.h"
#include "XMLSettings.h"
#include "dbg_util.h"

namespace
{

class CBenchApp : public CWinApp, public CBCGWorkspace
{
public:
    CBenchApp() : CWinApp(_T("Kestrova PRO")) { SetRegistryKey(_T("Quorvel")); }
};

double Seconds()
{
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void PutFile(const CString& strPath, const std::string& text)
{
    FILE* pFile = fopen(strPath, "wb");
    fwrite(text.data(), 1, text.size(), pFile);
    fclose(pFile);
}

const char HEAD[] = "<CURRENT_USER>\r\n<Software>\r\n<Quorvel>\r\n<KestrovaPRO>\r\n";
const char TAIL[] = "</KestrovaPRO>\r\n</Quorvel>\r\n</Software>\r\n</CURRENT_USER>\r\n";

std::string ManyKeys(int nKeys)
{
    std::string text = HEAD;
    char szLine[64];
    for (int i = 0; i < nKeys; ++i) {
        snprintf(szLine, sizeof szLine, "<Key%d>\"%d\"</Key%d>\r\n", i, i, i);
        text += szLine;
    }
    return text + TAIL;
}

std::string Nested(int nLevels)
{
    std::string text = HEAD;
    for (int i = 0; i < nLevels; ++i)
        text += "<d>";
    text += "\"bottom\"";
    for (int i = 0; i < nLevels; ++i)
        text += "</d>";
    return text + TAIL;
}

std::string BigValue(size_t nBytes)
{
    return std::string(HEAD) + "<big>\"" + std::string(nBytes, 'x') + "\"</big>\r\n" + TAIL;
}

// The best time of five runs of what, in seconds.
template <class What> double Best(What what)
{
    double dBest = 1e9;
    for (int i = 0; i < 5; ++i) {
        double dStart = Seconds();
        what();
        double dTime = Seconds() - dStart;
        if (dTime < dBest)
            dBest = dTime;
    }
    return dBest;
}

void Measure(const char* pszName, const CString& strFolder, const std::string& text)
{
    CString strPath = strFolder + _T("\\user.xml");
    PutFile(strPath, text);
    double dBytes = Best([&] {
        FILE* pFile = fopen(strPath, "rb");
        std::string bytes(text.size(), '\0');
        fread(&bytes[0], 1, bytes.size(), pFile);
        fclose(pFile);
    });
    BOOL bWhole = FALSE;
    double dLoad = Best([&] {
        CBCGXMLSettings::CurrentUser().DeleteAllChildren();
        bWhole = LoadXMLSettings(strPath);
        PutFile(strPath, text); // a damaged file went aside: the next run finds it again
    });
    double dOptions = Best([] { g_Options.Load(); });
    double dSave = Best([&] { SaveXMLSettings(strFolder + _T("\\saved.xml")); });
    printf("%-28s %6.2f MB  %s  load %7.3f s (%5.1f MB/s; the bytes alone %6.3f s)  options %6.3f s  save %6.3f s\n",
           pszName, text.size() / 1048576.0, bWhole ? "whole  " : "damaged", dLoad, text.size() / 1048576.0 / dLoad,
           dBytes, dOptions, dSave);
    fflush(stdout);
    CBCGXMLSettings::CurrentUser().DeleteAllChildren();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: settingsbench <work folder>\n");
        return 1;
    }
    DbgSetTraceLevel(DBG_CRASH_CHANNEL);
    CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CBCGXMLSettings));
    CBenchApp app;
    g_Options.Init();
    CString strFolder = argv[1];
    Measure("100,000 keys", strFolder, ManyKeys(100000));
    Measure("nested 100,000 levels deep", strFolder, Nested(100000));
    Measure("one 4 MB value", strFolder, BigValue(4 << 20));
    return 0;
}
