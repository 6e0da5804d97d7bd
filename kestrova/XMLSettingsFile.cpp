// XMLSettingsFile.cpp: the settings tree as the text of user.xml and back. The text is read
// in one pass, the open elements on a list of their own instead of the call stack; a file
// that cannot be read whole is kept aside, and the save replaces the file only once the new
// one is complete.
#include "XMLSettings.h"

#include <cstring>
#include <new>
#include <vector>

#include "dbg_util.h"

namespace
{

// Keys within keys, deepest: far more than the kit and the options use, and little enough
// for the tree's writing and deleting, which go one call deeper each level.
const size_t MAX_DEPTH = 256;

// The copies of a settings file: kept aside when damaged, while it is read, while the save
// writes its successor.
const TCHAR BAD_COPY[] = _T(".bad");
const TCHAR READING_COPY[] = _T(".reading");
const TCHAR NEW_COPY[] = _T(".tmp");

// ---- Escaping ----

// "&", "<" and ">" are written as entities, so that no name or value can end its element
// early, and the control characters other than the tab as "&#<code>;": a line break would
// end the line, and Ctrl+Z ends a file that is read in text mode. A name that begins with
// "/" would read as an end tag: that "/" is written as "&#47;".
struct Entity {
    char ch;
    const char* pszEntity;
};
const Entity NAMED_ENTITIES[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}};
const unsigned SLASH = '/';

bool IsEscapedControl(unsigned nChar)
{
    return nChar > 0 && nChar < 0x20 && nChar != '\t';
}

const char* NamedEntity(char ch)
{
    for (const Entity& e : NAMED_ENTITIES)
        if (e.ch == ch)
            return e.pszEntity;
    return nullptr;
}

bool NeedsEntity(char ch)
{
    return NamedEntity(ch) || IsEscapedControl(static_cast<unsigned char>(ch));
}

// Appends the text with its entities to strOut.
void AppendEscaped(CString& strOut, const CString& strText, bool bName)
{
    int nLength = strText.GetLength(), nPlain = 0;
    LPCTSTR psz = strText;
    if (bName && nLength > 0 && psz[0] == '/') {
        strOut += _T("&#47;");
        ++psz;
        --nLength;
    }
    while (nPlain < nLength && !NeedsEntity(psz[nPlain]))
        ++nPlain;
    if (nPlain == nLength) {
        strOut.Append(psz, nLength);
        return;
    }
    strOut.Append(psz, nPlain);
    for (int i = nPlain; i < nLength; ++i) {
        char ch = psz[i];
        if (const char* pszEntity = NamedEntity(ch))
            strOut += pszEntity;
        else if (IsEscapedControl(static_cast<unsigned char>(ch)))
            strOut.AppendFormat(_T("&#%u;"), static_cast<unsigned>(static_cast<unsigned char>(ch)));
        else
            strOut += ch;
    }
}

// Reads the entity at p (which points at "&", nLeft characters to the end) into ch; its
// length, or 0 for any other "&", which stays as it is, as in files written before names
// and values were escaped.
size_t ReadEntity(const char* p, size_t nLeft, bool bName, char& ch)
{
    for (const Entity& e : NAMED_ENTITIES) {
        size_t nLength = strlen(e.pszEntity);
        if (nLeft >= nLength && memcmp(p, e.pszEntity, nLength) == 0) {
            ch = e.ch;
            return nLength;
        }
    }
    if (nLeft < 4 || p[1] != '#')
        return 0;
    unsigned nChar = 0;
    size_t nLength = 2;
    for (; nLength < 4 && nLength < nLeft && p[nLength] >= '0' && p[nLength] <= '9'; ++nLength)
        nChar = nChar * 10 + (p[nLength] - '0');
    if (nLength == 2 || nLength >= nLeft || p[nLength] != ';' ||
        !(IsEscapedControl(nChar) || (bName && nChar == SLASH)))
        return 0;
    ch = static_cast<char>(nChar);
    return nLength + 1;
}

CString Unescaped(const char* p, size_t nLength, bool bName)
{
    const char* pAmp = static_cast<const char*>(memchr(p, '&', nLength));
    if (!pAmp)
        return CString(p, static_cast<int>(nLength));
    CString strOut(p, static_cast<int>(pAmp - p));
    for (const char *q = pAmp, *pEnd = p + nLength; q < pEnd;) {
        char ch = *q;
        size_t nEntity = ch == '&' ? ReadEntity(q, static_cast<size_t>(pEnd - q), bName, ch) : 0;
        strOut += ch;
        q += nEntity ? nEntity : 1;
    }
    return strOut;
}

// ---- Reading ----

// What CString trims: the white space that may stand around an element's content.
bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

// One pass over the text of a settings file.
class CSettingsText
{
public:
    CSettingsText(const char* pszText, size_t nLength) : m_p(pszText), m_pEnd(pszText + nLength) {}

    const char* Position() const { return m_p; }
    bool At(char ch) const { return m_p < m_pEnd && *m_p == ch; }
    void SkipBlanks()
    {
        while (m_p < m_pEnd && IsBlank(*m_p))
            ++m_p;
    }

    // "<name>" of a start tag (the name runs to the first ">"; an end tag is none).
    bool StartTag(const char*& pName, size_t& nName)
    {
        if (!At('<') || (m_p + 1 < m_pEnd && m_p[1] == '/'))
            return false;
        const char* pClose = static_cast<const char*>(memchr(m_p + 1, '>', static_cast<size_t>(m_pEnd - m_p - 1)));
        if (!pClose)
            return false;
        pName = m_p + 1;
        nName = static_cast<size_t>(pClose - pName);
        m_p = pClose + 1;
        return true;
    }

    // "</name>" here.
    bool EndTag(const char* pName, size_t nName)
    {
        if (!IsEndTag(m_p, pName, nName))
            return false;
        m_p += nName + 3;
        return true;
    }

    // A value's content, from its '"' here to the element's end tag: the text between the
    // first and the last character of the content, without the blanks at its end.
    bool Value(const char* pName, size_t nName, CString& strValue)
    {
        const char* pStart = m_p;
        for (const char* p = pStart; (p = static_cast<const char*>(memchr(p, '<', static_cast<size_t>(m_pEnd - p))));
             ++p) {
            if (!IsEndTag(p, pName, nName))
                continue;
            const char* pEnd = p;
            while (pEnd > pStart + 1 && IsBlank(pEnd[-1]))
                --pEnd;
            size_t nContent = static_cast<size_t>(pEnd - pStart);
            strValue = nContent >= 2 ? Unescaped(pStart + 1, nContent - 2, false) : CString();
            m_p = p + nName + 3;
            return true;
        }
        return false;
    }

private:
    bool IsEndTag(const char* p, const char* pName, size_t nName) const
    {
        return static_cast<size_t>(m_pEnd - p) >= nName + 3 && p[0] == '<' && p[1] == '/' &&
               memcmp(p + 2, pName, nName) == 0 && p[2 + nName] == '>';
    }

    const char* m_p;
    const char* m_pEnd;
};

// An element whose end tag has not come yet, with its name as the file writes it.
struct OpenElement {
    CBCGXMLNode* pNode;
    const char* pName;
    size_t nName;
};

// ---- Files ----

// Settings files are some kilobytes; one far beyond this is not read at all.
const DWORD MAX_FILE = 256 << 20;

// The whole file; false with the system's error when it cannot be opened or read.
bool ReadWholeFile(LPCTSTR pszPath, std::vector<char>& bytes, DWORD& nError)
{
    HANDLE hFile = CreateFile(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        nError = GetLastError();
        return false;
    }
    DWORD nHigh = 0, nSize = GetFileSize(hFile, &nHigh), nRead = 0;
    bool bRead = nSize != INVALID_FILE_SIZE && nHigh == 0 && nSize <= MAX_FILE;
    nError = bRead ? 0 : ERROR_FILE_TOO_LARGE;
    if (bRead) {
        try {
            bytes.resize(nSize);
            bRead = nSize == 0 || (ReadFile(hFile, bytes.data(), nSize, &nRead, nullptr) && nRead == nSize);
            nError = bRead ? 0 : (GetLastError() ? GetLastError() : ERROR_READ_FAULT);
        } catch (const std::bad_alloc&) {
            bRead = false;
            nError = ERROR_NOT_ENOUGH_MEMORY;
        }
    }
    CloseHandle(hFile);
    return bRead;
}

bool WriteWholeFile(HANDLE hFile, const std::vector<char>& bytes)
{
    DWORD nWritten = 0;
    return bytes.empty() || (WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr) &&
                             nWritten == bytes.size());
}

// The file's lines joined without their ends (LF, or CR LF), as the parser reads them. A
// zero byte, which no settings file holds, ends the text.
std::vector<char> JoinedLines(const char* pBytes, size_t nBytes)
{
    std::vector<char> text;
    text.reserve(nBytes);
    for (size_t i = 0; i < nBytes && pBytes[i]; ++i) {
        char ch = pBytes[i];
        if (ch == '\n' || (ch == '\r' && i + 1 < nBytes && pBytes[i + 1] == '\n'))
            continue;
        text.push_back(ch);
    }
    return text;
}

// Moves pszFrom over pszTo; also where MoveFileEx is missing (Windows 98 and Me).
BOOL ReplaceWith(LPCTSTR pszFrom, LPCTSTR pszTo)
{
    if (MoveFileEx(pszFrom, pszTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TRUE;
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return FALSE;
    if (GetFileAttributes(pszTo) != INVALID_FILE_ATTRIBUTES && !DeleteFile(pszTo))
        return FALSE;
    return MoveFile(pszFrom, pszTo);
}

bool SameBytes(LPCTSTR pszPath, const std::vector<char>& bytes)
{
    std::vector<char> other;
    DWORD nError;
    return ReadWholeFile(pszPath, other, nError) && other == bytes;
}

} // namespace

// ---- CBCGXMLNode: text ----

BOOL CBCGXMLNode::Parse(const char* pszText, size_t nLength)
{
    m_strValue.Empty();
    DeleteAllChildren();
    CSettingsText text(pszText, nLength);
    const char* pName;
    size_t nName;
    if (!text.StartTag(pName, nName))
        return FALSE;
    m_strName = Unescaped(pName, nName, true);

    std::vector<OpenElement> open(1, OpenElement{this, pName, nName});
    bool bAfterStartTag = true;
    for (;;) {
        OpenElement& element = open.back();
        bool bClosed;
        if (bAfterStartTag) {
            // Blanks may stand before the content: a value, nothing, or the first child.
            text.SkipBlanks();
            if (text.At('"')) {
                if (!text.Value(element.pName, element.nName, element.pNode->m_strValue))
                    break;
                bClosed = true;
            } else {
                bClosed = text.EndTag(element.pName, element.nName);
            }
        } else {
            // After a child: its parent's end tag, with blanks before it, or the next child
            // right away.
            const char* pChildEnd = text.Position();
            text.SkipBlanks();
            bClosed = text.EndTag(element.pName, element.nName);
            if (!bClosed && text.Position() != pChildEnd)
                break;
        }
        if (bClosed) {
            open.pop_back();
            if (open.empty())
                return TRUE;
            bAfterStartTag = false;
            continue;
        }
        if (open.size() > MAX_DEPTH || !text.StartTag(pName, nName))
            break;
        CBCGXMLNode* pChild = element.pNode->AddChild(Unescaped(pName, nName, true));
        open.push_back(OpenElement{pChild, pName, nName});
        bAfterStartTag = true;
    }

    // Damaged: what was read whole stays; the elements left open that hold nothing go, the
    // value cut short among them.
    for (; open.size() > 1; open.pop_back()) {
        CBCGXMLNode* pNode = open.back().pNode;
        if (pNode->m_lstChildren.IsEmpty())
            pNode->m_pParent->DeleteChild(pNode);
    }
    m_strValue.Empty();
    return FALSE;
}

BOOL CBCGXMLNode::ParseFile(const char* pBytes, size_t nBytes)
{
    std::vector<char> text = JoinedLines(pBytes, nBytes);
    return Parse(text.data(), text.size());
}

void CBCGXMLNode::Format(CString& strText, BOOL bRoot) const
{
    auto appendValue = [&strText](const CBCGXMLNode& node) {
        strText += '<';
        AppendEscaped(strText, node.m_strName, true);
        strText += _T(">\"");
        AppendEscaped(strText, node.m_strValue, false);
        strText += _T("\"</");
        AppendEscaped(strText, node.m_strName, true);
        strText += _T(">\n");
    };
    auto appendTag = [&strText](const CBCGXMLNode& node, bool bEnd) {
        strText += bEnd ? _T("</") : _T("<");
        AppendEscaped(strText, node.m_strName, true);
        strText += _T(">\n");
    };
    if (!bRoot && m_lstChildren.IsEmpty()) {
        appendValue(*this);
        return;
    }

    // The keys being written, each with the position of its next child.
    struct OpenKey {
        const CBCGXMLNode* pNode;
        POSITION pos;
    };
    std::vector<OpenKey> open(1, OpenKey{this, m_lstChildren.GetHeadPosition()});
    appendTag(*this, false);
    while (!open.empty()) {
        OpenKey& key = open.back();
        if (!key.pos) {
            appendTag(*key.pNode, true);
            open.pop_back();
            continue;
        }
        const CBCGXMLNode* pChild = key.pNode->m_lstChildren.GetNext(key.pos);
        if (pChild->m_lstChildren.IsEmpty()) {
            appendValue(*pChild);
        } else {
            appendTag(*pChild, false);
            open.push_back(OpenKey{pChild, pChild->m_lstChildren.GetHeadPosition()});
        }
    }
}

// ---- CBCGXMLSettings: the file ----

BOOL CBCGXMLSettings::LoadXMLSettings(LPCTSTR pszPath, XMLSettingsLoad* pResult)
{
    XMLSettingsLoad result;
    if (!pResult)
        pResult = &result;
    *pResult = XMLSettingsLoad();
    CString strBad = CString(pszPath) + BAD_COPY;
    CString strReading = CString(pszPath) + READING_COPY;

    std::vector<char> bytes;
    if (!ReadWholeFile(pszPath, bytes, pResult->nError)) {
        if (pResult->nError == ERROR_FILE_NOT_FOUND || pResult->nError == ERROR_PATH_NOT_FOUND) {
            DbgTrace(0, "File not found: %s", pszPath);
            pResult->nError = 0;
            return FALSE;
        }
        // There is a file, and what it holds is unknown: nothing may replace it.
        pResult->nOutcome = XMLSettingsLoad::NotKept;
        return FALSE;
    }

    // A start that ended while it read the file left its copy of it. Of these very bytes:
    // they are kept aside unread, and this start goes on with the defaults. Of other bytes
    // (the file has been changed since): that copy is kept aside, and the file is read.
    if (GetFileAttributes(strReading) != INVALID_FILE_ATTRIBUTES) {
        bool bSame = SameBytes(strReading, bytes);
        BOOL bKept = ReplaceWith(strReading, strBad);
        if (bSame) {
            pResult->nOutcome = bKept ? XMLSettingsLoad::KeptAside : XMLSettingsLoad::NotKept;
            pResult->strKeptAs = bKept ? strBad : CString();
            pResult->nError = bKept ? 0 : GetLastError();
            return FALSE;
        }
    }

    // The copy kept aside before the reading; held open (and so refused to another start
    // that looks for a copy left behind) until the reading is over.
    HANDLE hCopy = CreateFile(strReading, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool bCopied = hCopy != INVALID_HANDLE_VALUE && WriteWholeFile(hCopy, bytes);
    DWORD nCopyError = bCopied ? 0 : GetLastError();

    CBCGXMLSettings settings; // names the roots
    CString strRootName = CurrentUser().m_strName;
    BOOL bRead = FALSE;
    try {
        bRead = CurrentUser().ParseFile(bytes.data(), bytes.size());
    } catch (CMemoryException* e) {
        e->Delete(); // a file the memory cannot hold: what it holds so far stays
    } catch (const std::bad_alloc&) {
    }
    if (hCopy != INVALID_HANDLE_VALUE)
        CloseHandle(hCopy);
    if (bRead) {
        DeleteFile(strReading);
        pResult->nOutcome = XMLSettingsLoad::Read;
        return TRUE;
    }
    // The root keeps its own name: a file that could not be read does not rename it.
    CurrentUser().m_strName = strRootName;

    // What could not be read is kept for the user before the exit save writes over it.
    if (bCopied && ReplaceWith(strReading, strBad)) {
        pResult->nOutcome = XMLSettingsLoad::KeptAside;
        pResult->strKeptAs = strBad;
        return FALSE;
    }
    nCopyError = nCopyError ? nCopyError : GetLastError();
    DeleteFile(strReading);
    if (CopyFile(pszPath, strBad, FALSE)) {
        pResult->nOutcome = XMLSettingsLoad::KeptAside;
        pResult->strKeptAs = strBad;
        return FALSE;
    }
    pResult->nOutcome = XMLSettingsLoad::NotKept;
    pResult->nError = nCopyError ? nCopyError : GetLastError();
    return FALSE;
}

BOOL CBCGXMLSettings::SaveXMLSettings(LPCTSTR pszPath)
{
    CBCGXMLSettings settings; // names the roots
    CString strText;
    TRY
    {
        CurrentUser().Format(strText, TRUE);
    }
    CATCH(CMemoryException, e)
    {
        DbgTrace(0, "Memory exception while writing %s: it stays as it is", pszPath);
        return FALSE;
    }
    END_CATCH
    if (strText.IsEmpty())
        return FALSE;

    // The new file replaces the old one only once it is complete.
    CString strTemp = CString(pszPath) + NEW_COPY;
    TRY
    {
        CStdioFile file(strTemp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeText);
        file.WriteString(strText);
        file.Flush();
        file.Close();
    }
    CATCH(CFileException, e)
    {
        e->ReportError();
        DeleteFile(strTemp);
        return FALSE;
    }
    END_CATCH

    if (!ReplaceWith(strTemp, pszPath)) {
        // Reported like a failed write: the settings of this run are not in the file.
        DWORD nError = GetLastError();
        DbgTrace(0, "Could not replace %s, error %lu", pszPath, nError);
        DeleteFile(strTemp);
        CFileException error(CFileException::OsErrorToException(static_cast<LONG>(nError)), static_cast<LONG>(nError),
                             pszPath);
        error.ReportError();
        return FALSE;
    }
    return TRUE;
}

void CBCGXMLSettings::DeleteXMLSettings(LPCTSTR pszPath)
{
    for (LPCTSTR pszSuffix : {_T(""), BAD_COPY, READING_COPY, NEW_COPY})
        DeleteFile(CString(pszPath) + pszSuffix);
}
