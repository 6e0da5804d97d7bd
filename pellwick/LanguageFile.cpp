// LanguageFile.cpp: the language-file parser and the translations it feeds.
#include "LanguageFile.h"

#include <cstring>

#include "BCMenu.h"

CLanguageFile* g_pLanguage = NULL;

namespace
{

// The stand-in for a comma inside a field while the line is split (a control character
// that no text holds, so a '^' of the text stays what it is).
const char COMMA_MARK = '\x01';

bool KeywordIs(const CString& strLine, const char* pszKeyword)
{
    CString s = strLine;
    s.TrimRight();
    return s.CompareNoCase(pszKeyword) == 0;
}

} // namespace

// Lines of the file: blanks and tabs at the start skipped, empty and comment lines passed
// over, the backslash-comma pairs marked.
class CLanguageFile::Reader
{
public:
    Reader(const char* p, size_t n, int& nLine) : m_p(p), m_n(n), m_nAt(0), m_nLine(nLine) {}

    // The next line that counts, at most nMax characters (the rest of a longer line is
    // dropped); false at the end of the text.
    bool Next(CString& strLine, int nMax)
    {
        for (;;) {
            if (m_nAt >= m_n)
                return false;
            size_t nStart = m_nAt;
            while (m_nAt < m_n && m_p[m_nAt] != '\r' && m_p[m_nAt] != '\n')
                ++m_nAt;
            size_t nEnd = m_nAt;
            // CR LF, LF or CR ends a line.
            if (m_nAt < m_n && m_p[m_nAt] == '\r')
                ++m_nAt;
            if (m_nAt < m_n && m_p[m_nAt] == '\n')
                ++m_nAt;
            ++m_nLine;
            while (nStart < nEnd && (m_p[nStart] == ' ' || m_p[nStart] == '\t'))
                ++nStart;
            if (nEnd - nStart > (size_t)nMax)
                nEnd = nStart + nMax;
            if (nStart == nEnd || m_p[nStart] == '#')
                continue;
            strLine.Empty();
            for (size_t i = nStart; i < nEnd; ++i) {
                char c = m_p[i];
                if (c == '\0' || c == COMMA_MARK)
                    c = ' ';
                if (c == '\\' && i + 1 < nEnd) {
                    if (m_p[i + 1] == ',') {
                        strLine += COMMA_MARK;
                    } else {
                        strLine += c;
                        strLine += m_p[i + 1];
                    }
                    ++i;
                    continue;
                }
                strLine += c;
            }
            return true;
        }
    }

private:
    const char* m_p;
    size_t m_n, m_nAt;
    int& m_nLine;
};

namespace
{

// Splits into nFields fields (the last takes the rest); blanks before a field skipped.
bool Split(const CString& strLine, int nFields, std::vector<CString>& fields)
{
    fields.clear();
    int nAt = 0;
    for (int k = 0; k < nFields; ++k) {
        while (nAt < strLine.GetLength() && (strLine[nAt] == ' ' || strLine[nAt] == '\t'))
            ++nAt;
        int nComma = k + 1 < nFields ? strLine.Find(',', nAt) : -1;
        if (k + 1 < nFields && nComma < 0)
            return false;
        CString strField = nComma >= 0 ? strLine.Mid(nAt, nComma - nAt) : strLine.Mid(nAt);
        strField.Replace(COMMA_MARK, ',');
        fields.push_back(strField);
        nAt = nComma + 1;
    }
    return true;
}

bool ToNumber(const CString& strField, int& nValue)
{
    CString s = strField;
    s.TrimLeft();
    if (s.IsEmpty() || s[0] < '0' || s[0] > '9')
        return false;
    long long n = 0;
    for (int i = 0; i < s.GetLength() && s[i] >= '0' && s[i] <= '9'; ++i) {
        n = n * 10 + (s[i] - '0');
        if (n > 0x7FFFFFFF)
            return false;
    }
    nValue = (int)n;
    return true;
}

CString Unescape(const CString& strText, char cWhat, char cBecomes)
{
    CString strOut;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] == '\\' && i + 1 < strText.GetLength() && strText[i + 1] == cWhat) {
            strOut += cBecomes;
            ++i;
        } else {
            strOut += strText[i];
        }
    }
    return strOut;
}

} // namespace

void CLanguageFile::Clear()
{
    m_Strings.clear();
    m_Dialogs.clear();
    m_Menus.clear();
}

int CLanguageFile::Load(LPCTSTR pszPath)
{
    Clear();
    m_nLine = 0;
    if (!pszPath || !*pszPath)
        return NO_NAME_OR_PARENT;
    HANDLE hFile = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return CANT_OPEN;
    DWORD nSize = GetFileSize(hFile, NULL);
    if (nSize == INVALID_FILE_SIZE || nSize > (16u << 20)) {
        CloseHandle(hFile);
        return nSize == INVALID_FILE_SIZE ? CANT_OPEN : OUT_OF_MEMORY;
    }
    std::vector<char> text(nSize + 1);
    DWORD nRead = 0;
    BOOL bRead = ReadFile(hFile, &text[0], nSize, &nRead, NULL);
    CloseHandle(hFile);
    if (!bRead)
        return CANT_OPEN;
    return Parse(&text[0], nRead);
}

int CLanguageFile::Parse(const char* pText, size_t nLength)
{
    Clear();
    m_nLine = 0;
    Reader reader(pText, nLength, m_nLine);
    CString strLine;
    int nResult = OK;
    try {
        while (nResult == OK && reader.Next(strLine, 1023)) {
            if (KeywordIs(strLine, "[Menu]")) {
                CString strId;
                int nId = 0;
                if (!reader.Next(strId, 1023) || !ToNumber(strId, nId)) {
                    nResult = FORMAT_ERROR;
                    break;
                }
                nResult = ParseMenu(reader, m_Menus[nId], 0);
            } else if (KeywordIs(strLine, "[Dialog]")) {
                nResult = ParseDialog(reader);
            } else if (KeywordIs(strLine, "[Strings]")) {
                nResult = ParseStrings(reader);
            }
        }
    } catch (...) {
        nResult = OUT_OF_MEMORY;
    }
    if (nResult != OK)
        Clear();
    return nResult;
}

int CLanguageFile::ParseStrings(Reader& reader)
{
    CString strLine;
    std::vector<CString> fields;
    while (reader.Next(strLine, 2047)) {
        if (KeywordIs(strLine, "[End]"))
            return OK;
        int nId = 0;
        if (!Split(strLine, 2, fields) || !ToNumber(fields[0], nId))
            return FORMAT_ERROR;
        m_Strings[nId] = Unescape(fields[1], 'n', '\n');
    }
    return FORMAT_ERROR;
}

int CLanguageFile::ParseDialog(Reader& reader)
{
    CString strId, strCaption, strLine;
    int nId = 0;
    if (!reader.Next(strId, 1023) || !ToNumber(strId, nId) || !reader.Next(strCaption, 1023))
        return FORMAT_ERROR;
    DialogEntry entry;
    strCaption.TrimRight();
    strCaption.Replace(COMMA_MARK, ',');
    entry.strCaption = strCaption;
    std::vector<CString> fields;
    while (reader.Next(strLine, 1023)) {
        if (KeywordIs(strLine, "[End]")) {
            m_Dialogs[nId] = entry;
            return OK;
        }
        int nControl = 0;
        if (!Split(strLine, 2, fields) || !ToNumber(fields[0], nControl))
            return FORMAT_ERROR;
        entry.controls.push_back(std::make_pair(nControl, fields[1]));
    }
    return FORMAT_ERROR;
}

int CLanguageFile::ParseMenu(Reader& reader, std::vector<MenuItem>& items, int nDepth)
{
    if (nDepth > 16)
        return FORMAT_ERROR;
    CString strLine;
    std::vector<CString> fields;
    while (reader.Next(strLine, 1023)) {
        if (KeywordIs(strLine, "[End]"))
            return OK;
        if (KeywordIs(strLine, "[Menu]")) {
            if (items.empty())
                return NO_NAME_OR_PARENT;
            int nResult = ParseMenu(reader, items.back().children, nDepth + 1);
            if (nResult != OK)
                return nResult;
            continue;
        }
        MenuItem item;
        if (!Split(strLine, 3, fields) || !ToNumber(fields[0], item.nPosition) || !ToNumber(fields[1], item.nCommand))
            return FORMAT_ERROR;
        item.strText = Unescape(fields[2], 't', '\t');
        items.push_back(item);
    }
    return FORMAT_ERROR;
}

bool FormatConversions(const CString& strText, CString& strConversions)
{
    strConversions.Empty();
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] != '%')
            continue;
        if (i + 1 < strText.GetLength() && strText[i + 1] == '%') {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < strText.GetLength() && strchr("-+ #0123456789.*", strText[j]))
            ++j;
        CString strLength;
        while (j < strText.GetLength() && strchr("hlLqjztI6432", strText[j]))
            strLength += strText[j++];
        if (j >= strText.GetLength())
            return false;
        char c = strText[j];
        if (c == 'n' || !strchr("diouxXeEfgGcspaA", c))
            return false;
        strConversions += strLength + c + ";";
        i = j;
    }
    return true;
}

bool SameFormat(const CString& strBuiltIn, const CString& strTranslated)
{
    CString a, b;
    return FormatConversions(strBuiltIn, a) && FormatConversions(strTranslated, b) && a == b;
}

void CLanguageFile::CheckFormats(bool (*pfnBuiltIn)(UINT nID, CString& strText))
{
    for (auto it = m_Strings.begin(); it != m_Strings.end();) {
        CString strBuiltIn;
        pfnBuiltIn((UINT)it->first, strBuiltIn);
        if (SameFormat(strBuiltIn, it->second))
            ++it;
        else
            it = m_Strings.erase(it);
    }
}

bool CLanguageFile::GetString(UINT nID, CString& strText) const
{
    auto it = m_Strings.find((int)nID);
    if (it == m_Strings.end())
        return false;
    strText = it->second;
    return true;
}

void CLanguageFile::TranslateDialog(CWnd* pWnd, UINT nDialogId) const
{
    auto it = m_Dialogs.find((int)nDialogId);
    if (it == m_Dialogs.end() || !pWnd || !pWnd->m_hWnd)
        return;
    if (it->second.strCaption != "*")
        pWnd->SetWindowText(it->second.strCaption);
    for (const auto& control : it->second.controls)
        if (HWND hControl = ::GetDlgItem(pWnd->m_hWnd, control.first))
            ::SetWindowTextA(hControl, control.second);
}

namespace
{

void ApplyItems(BCMenu& menu, const std::vector<CLanguageFile::MenuItem>& items, bool bTopLevel, BCMenu& root)
{
    for (const auto& item : items) {
        HMENU hSub = ::GetSubMenu(menu.m_hMenu, item.nPosition);
        if (hSub) {
            if (BCMenu* pSub = menu.GetSubBCMenu(item.nPosition))
                ApplyItems(*pSub, item.children, false, root);
            menu.SetMenuText(item.nPosition, item.strText, MF_BYPOSITION);
        } else {
            root.ModifyODMenu(item.strText, (UINT)item.nCommand);
        }
    }
}

} // namespace

bool CLanguageFile::TranslateMenu(BCMenu& menu, UINT nMenuId) const
{
    auto it = m_Menus.find((int)nMenuId);
    if (it == m_Menus.end())
        return false;
    ApplyItems(menu, it->second, true, menu);
    return true;
}
