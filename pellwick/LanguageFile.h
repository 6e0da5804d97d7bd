// LanguageFile.h: translations of the user interface from a ".lan" text file: string-table
// texts, dialog captions and control texts, menu item texts. The one object is reached
// through g_pLanguage; every string the program loads passes its string table first.
//
// A file holds blocks between a keyword line and "[End]" (keywords without regard to
// case; lines starting with "#" and empty lines are skipped):
//   [Strings]   lines "id, text" ("\n" in the text is a line break)
//   [Dialog]    the dialog id, the caption ("*" keeps the dialog's own), lines "control, text"
//   [Menu]      the menu id, lines "position, command, text" ("\t" is a tab); a [Menu] line
//               inside opens the popup of the item read just before it
// A backslash before a comma puts the comma into the field.
#pragma once
#include <afxwin.h>

#include <map>
#include <memory>
#include <vector>

class BCMenu;

class CLanguageFile
{
public:
    enum { OK = 0, OUT_OF_MEMORY = -1, NO_NAME_OR_PARENT = -2, CANT_OPEN = -3, FORMAT_ERROR = -4 };

    struct MenuItem {
        int nPosition;
        int nCommand;
        CString strText;
        std::vector<MenuItem> children;
    };
    struct DialogEntry {
        CString strCaption;
        std::vector<std::pair<int, CString>> controls;
    };

    // Reads a file (emptying the tables first); on an error the tables stay empty.
    int Load(LPCTSTR pszPath);
    // The same from text in memory (the mutation drivers and the tests use it).
    int Parse(const char* pText, size_t nLength);
    void Clear();
    int GetLineCount() const { return m_nLine; }

    // The translated text of a string id, when there is one (and it may stand in for the
    // built-in text: a format keeps the built-in text's conversions).
    bool GetString(UINT nID, CString& strText) const;
    void TranslateDialog(CWnd* pWnd, UINT nDialogId) const;
    bool TranslateMenu(BCMenu& menu, UINT nMenuId) const;

    const std::map<int, CString>& Strings() const { return m_Strings; }
    const std::map<int, DialogEntry>& Dialogs() const { return m_Dialogs; }
    const std::map<int, std::vector<MenuItem>>& Menus() const { return m_Menus; }

    // Drops translated strings whose printf conversions differ from the built-in texts'.
    void CheckFormats(bool (*pfnBuiltIn)(UINT nID, CString& strText));

private:
    std::map<int, CString> m_Strings;
    std::map<int, DialogEntry> m_Dialogs;
    std::map<int, std::vector<MenuItem>> m_Menus;
    int m_nLine = 0;

    class Reader;
    int ParseStrings(Reader& reader);
    int ParseDialog(Reader& reader);
    int ParseMenu(Reader& reader, std::vector<MenuItem>& items, int nDepth);
};

extern CLanguageFile* g_pLanguage;

// The printf conversions of a text, in order ("%%" is none); false when it holds "%n" or an
// unfinished conversion.
bool FormatConversions(const CString& strText, CString& strConversions);
// A translated text may stand in for a built-in format when both convert alike.
bool SameFormat(const CString& strBuiltIn, const CString& strTranslated);

// Installs the string loader that consults the language table (start-up, before anything
// loads a string).
void InstallLanguageStringLoader();
// Loads "<Language>.lan" from the program's folder and shows what went wrong.
int LoadLanguageFile();
// "english.lan" -> "English".
void LanguageNameFromFile(CString& strName, LPCTSTR pszFileName);
