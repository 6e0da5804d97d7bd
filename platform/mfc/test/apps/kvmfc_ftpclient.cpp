// The internet classes as a small FTP client, for the tests against a real server:
//   kvmfc_ftpclient <report file> <server> <port> <user> <password> <step> [<step> ...]
// Each step is one argument, its words separated by "|":
//   cd|folder   pwd   mkdir|folder   rmdir|folder   rm|name   mv|old|new
//   put|local|remote|ascii or binary|block bytes      (OpenFile, Write in blocks, Close)
//   get|remote|local   lines|remote   find|pattern or *
//   putfile|local|remote   getfile|remote|local
// The report has one line per step: its result, or "exception <code>: <text>" for a
// CInternetException. Connecting is the first line ("connected" or the exception).
#include <afxinet.h>
#include <afxwin.h>
#include <stdlib.h>

#include <vector>

namespace
{

// Runs a list of FTP steps given on the command line and writes one report line for each.
// InitInstance opens the report and the connection, then passes the arguments from the sixth on to
// RunStep, which splits a step into words and picks the FTP call or helper by the first one. Calls
// that return FALSE are reported through Result, while a CInternetException passes up to
// InitInstance, where ErrorLine turns it into text. The steps share one connection, so a "cd"
// affects the relative names in the steps after it.
CString ErrorLine(CInternetException* e)
{
    CString strLine;
    strLine.Format("exception %lu: ", static_cast<unsigned long>(e->m_dwError));
    CString strText = e->GetErrorMessage();
    strText.Replace("\r\n", " / ");
    return strLine + strText;
}

// Keeps empty words: "cd|" gives "cd" and "", and an empty step gives one empty word, so args[0]
// exists for any input.
std::vector<CString> Split(const CString& strStep)
{
    std::vector<CString> parts;
    int nStart = 0;
    for (;;) {
        int nBar = strStep.Find('|', nStart);
        parts.push_back(nBar < 0 ? strStep.Mid(nStart) : strStep.Mid(nStart, nBar - nStart));
        if (nBar < 0)
            return parts;
        nStart = nBar + 1;
    }
}

// The number after "failed" is the thread's last error, so this must be called straight on the
// outcome of the FTP call, before other calls can change it.
CString Result(BOOL bOk)
{
    CString strLine = bOk ? "ok" : "failed";
    if (!bOk)
        strLine.AppendFormat(" %lu", static_cast<unsigned long>(GetLastError()));
    return strLine;
}

CString Put(CFtpConnection& ftp, const std::vector<CString>& args)
{
    // Opening the local file first means that a missing one throws before anything is created on
    // the server.
    CFile local(args[1], CFile::modeRead | CFile::shareDenyNone);
    // Any word other than "ascii" selects binary.
    DWORD dwType = args[3] == "ascii" ? FTP_TRANSFER_TYPE_ASCII : FTP_TRANSFER_TYPE_BINARY;
    UINT nBlock = static_cast<UINT>(atoi(args[4]));
    CInternetFile* pFile = ftp.OpenFile(args[2], GENERIC_WRITE, dwType);
    std::vector<BYTE> buffer(nBlock);
    ULONGLONG nTotal = 0;
    // A read of 0 bytes marks the end of the file. With 3000-byte blocks, 7000 bytes go out as
    // 3000, 3000 and 1000. The total counts local bytes, whatever an ASCII transfer makes of them
    // on the server.
    for (UINT n; (n = local.Read(buffer.data(), nBlock)) > 0; nTotal += n)
        pFile->Write(buffer.data(), n);
    // The connection handles one open remote file at a time, so the file is closed before the next
    // step runs.
    pFile->Close();
    delete pFile;
    CString strLine;
    strLine.Format("put %I64u", nTotal);
    return strLine;
}

CString Get(CFtpConnection& ftp, const std::vector<CString>& args)
{
    CInternetFile* pFile = ftp.OpenFile(args[1], GENERIC_READ, FTP_TRANSFER_TYPE_BINARY);
    // Created only after the remote file has opened, so a failing OpenFile leaves an existing
    // local file as it was.
    CFile local(args[2], CFile::modeCreate | CFile::modeWrite);
    BYTE buffer[3000];
    ULONGLONG nTotal = 0;
    for (UINT n; (n = pFile->Read(buffer, sizeof buffer)) > 0; nTotal += n)
        local.Write(buffer, n);
    pFile->Close();
    delete pFile;
    CString strLine;
    strLine.Format("get %I64u", nTotal);
    return strLine;
}

CString Lines(CFtpConnection& ftp, const std::vector<CString>& args)
{
    CInternetFile* pFile = ftp.OpenFile(args[1], GENERIC_READ, FTP_TRANSFER_TYPE_BINARY);
    CString strOut = "lines";
    CString strLine;
    // The lines are joined with "|", so an empty line in the file shows up as two bars in a row.
    while (pFile->ReadString(strLine))
        strOut += "|" + strLine;
    delete pFile;
    return strOut;
}

CString Find(CFtpConnection& ftp, const std::vector<CString>& args)
{
    CFtpFileFind find(&ftp);
    CString strOut = "find";
    BOOL bMore = find.FindFile(args[1] == "*" ? NULL : (LPCTSTR)args[1]);
    while (bMore) {
        // FindFile only starts the search; FindNextFile has to run before the entry can be read.
        // Its result tells whether another entry follows, so the last entry is still reported in
        // the round where it returns FALSE.
        bMore = find.FindNextFile();
        strOut.AppendFormat("|%s %I64u %s %s", (LPCTSTR)find.GetFileName(), find.GetLength(),
                            find.IsDirectory() ? "dir" : "file", (LPCTSTR)find.GetFileURL());
    }
    return strOut;
}

CString RunStep(CFtpConnection& ftp, const CString& strStep)
{
    std::vector<CString> args = Split(strStep);
    const CString& verb = args[0];
    CString strFolder;
    if (verb == "cd")
        return Result(ftp.SetCurrentDirectory(args[1]));
    if (verb == "pwd")
        return ftp.GetCurrentDirectory(strFolder) ? "pwd " + strFolder : Result(FALSE);
    if (verb == "mkdir")
        return Result(ftp.CreateDirectory(args[1]));
    if (verb == "rmdir")
        return Result(ftp.RemoveDirectory(args[1]));
    if (verb == "rm")
        return Result(ftp.Remove(args[1]));
    if (verb == "mv")
        return Result(ftp.Rename(args[1], args[2]));
    if (verb == "putfile")
        return Result(ftp.PutFile(args[1], args[2]));
    // FALSE lets an existing local file be overwritten.
    if (verb == "getfile")
        return Result(ftp.GetFile(args[1], args[2], FALSE));
    if (verb == "put")
        return Put(ftp, args);
    if (verb == "get")
        return Get(ftp, args);
    if (verb == "lines")
        return Lines(ftp, args);
    if (verb == "find")
        return Find(ftp, args);
    return "unknown step " + verb;
}

} // namespace

class CFtpClientApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        // Seven counts the program name, five connection arguments and at least one step. With
        // fewer, no report file is created.
        if (__argc < 7)
            return FALSE;
        // Declared outside the try block so that the handler for a failed connection can still
        // write to it.
        CStdioFile report(__argv[1], CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        try {
            CInternetSession session("kvmfc ftp test");
            // The command line has the port before the user, but GetFtpConnection takes it last,
            // hence the order 2, 4, 5, 3.
            CFtpConnection* pFtp =
                session.GetFtpConnection(__argv[2], __argv[4], __argv[5], static_cast<INTERNET_PORT>(atoi(__argv[3])));
            report.WriteString("connected\n");
            for (int i = 6; i < __argc; ++i) {
                try {
                    report.WriteString(RunStep(*pFtp, __argv[i]) + "\n");
                } catch (CInternetException* e) {
                    // Caught inside the loop, so a failed step costs one report line and the later
                    // steps still run.
                    report.WriteString(ErrorLine(e) + "\n");
                    e->Delete();
                }
            }
            // The connection goes before its session, which is destroyed at the end of the try
            // block.
            delete pFtp;
        } catch (CInternetException* e) {
            report.WriteString(ErrorLine(e) + "\n");
            e->Delete();
        }
        // The work is done by now; FALSE ends the program without a message loop.
        return FALSE;
    }
};

CFtpClientApp theApp;
