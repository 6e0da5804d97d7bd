// The language files: their format, the errors with their lines, the checks that keep a
// translation from changing what a format does.
#include <gtest/gtest.h>

#include "LanguageFile.h"

namespace
{

int Parse(CLanguageFile& file, const char* pszText)
{
    return file.Parse(pszText, strlen(pszText));
}

TEST(LanguageFile, StringsDialogsAndMenus)
{
    CLanguageFile file;
    const char* pszText = "# a comment\r\n"
                          "\t[Strings]\r\n"
                          "59217, Bild kann nicht geladen werden\\, leider\n"
                          "59213,Zwei\\nZeilen ^ bleibt\n"
                          "[End]\n"
                          "[DIALOG]\r"
                          "211\r"
                          "*\r"
                          "1255, Sprache:\r"
                          "[end]\r"
                          "[Menu]\n"
                          "128\n"
                          "0, 0, &Datei\n"
                          "[Menu]\n"
                          "0, 57601, \\u00d6ffnen\\tStrg+O\n"
                          "[End]\n"
                          "[End]\n"
                          "stray text at the top level\n";
    ASSERT_EQ(Parse(file, pszText), CLanguageFile::OK);
    CString strText;
    ASSERT_TRUE(file.GetString(59217, strText));
    EXPECT_STREQ(strText, "Bild kann nicht geladen werden, leider");
    ASSERT_TRUE(file.GetString(59213, strText));
    EXPECT_STREQ(strText, "Zwei\nZeilen ^ bleibt");
    ASSERT_EQ(file.Dialogs().count(211), 1u);
    EXPECT_STREQ(file.Dialogs().at(211).strCaption, "*");
    EXPECT_STREQ(file.Dialogs().at(211).controls[0].second, "Sprache:");
    const auto& menu = file.Menus().at(128);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_STREQ(menu[0].strText, "&Datei");
    ASSERT_EQ(menu[0].children.size(), 1u);
    EXPECT_EQ(menu[0].children[0].nCommand, 57601);
    EXPECT_STREQ(menu[0].children[0].strText, "\\u00d6ffnen\tStrg+O");
}

TEST(LanguageFile, ErrorsEmptyTheTablesAndCountLines)
{
    struct Case {
        const char* pszText;
        int nResult;
        int nLine;
    } cases[] = {
        {"[Strings]\n1, one\n2, two\n", CLanguageFile::FORMAT_ERROR, 3},
        {"[Strings]\nx, not a number\n[End]\n", CLanguageFile::FORMAT_ERROR, 2},
        {"[Strings]\n12 no comma\n[End]\n", CLanguageFile::FORMAT_ERROR, 2},
        {"[Dialog]\nabc\n*\n[End]\n", CLanguageFile::FORMAT_ERROR, 2},
        {"[Menu]\n128\n[Menu]\n[End]\n[End]\n", CLanguageFile::NO_NAME_OR_PARENT, 3},
        {"[Menu]\n128\n0, 1\n[End]\n", CLanguageFile::FORMAT_ERROR, 3},
        {"", CLanguageFile::OK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        CLanguageFile file;
        EXPECT_EQ(Parse(file, c.pszText), c.nResult);
        EXPECT_EQ(file.GetLineCount(), c.nLine);
        EXPECT_TRUE(file.Strings().empty());
    }
    CLanguageFile missing;
    EXPECT_EQ(missing.Load("Z:\\no\\such\\file.lan"), CLanguageFile::CANT_OPEN);
}

TEST(LanguageFile, TranslatedFormatsMustConvertAlike)
{
    struct Case {
        const char* pszBuiltIn;
        const char* pszTranslated;
        bool bSame;
    } cases[] = {
        {"Can't register %s hotkey.", "Kann %s nicht anmelden.", true},
        {"Can't register %s hotkey.", "Kann %d nicht anmelden.", false},
        {"Can't register %s hotkey.", "Kann %s %s nicht", false},
        {"Selection: %d,%d:%d,%d", "Auswahl: %d,%d:%d,%d (100%%)", true},
        {"Plain text", "Text mit %n", false},
        {"Plain text", "Text mit %s", false},
        {"Plain text", "Text 100%%", true},
        {"Version: %s", "Version: %", false},
        {"%ld bytes", "%ld Bytes", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFormat(c.pszBuiltIn, c.pszTranslated), c.bSame) << c.pszTranslated;

    CLanguageFile file;
    ASSERT_EQ(Parse(file, "[Strings]\n1, %s is fine\n2, %n is not\n3, plain\n[End]\n"), CLanguageFile::OK);
    file.CheckFormats([](UINT nID, CString& strText) {
        strText = nID == 3 ? "plain" : "%s here";
        return true;
    });
    CString strText;
    EXPECT_TRUE(file.GetString(1, strText));
    EXPECT_FALSE(file.GetString(2, strText));
    EXPECT_TRUE(file.GetString(3, strText));
}

TEST(LanguageFile, NamesOfLanguageFiles)
{
    CString strName;
    LanguageNameFromFile(strName, "deutsch.lan");
    EXPECT_STREQ(strName, "Deutsch");
    LanguageNameFromFile(strName, "english.v2.lan");
    EXPECT_STREQ(strName, "English");
}

} // namespace
