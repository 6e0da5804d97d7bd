// The XML settings store: keys and values, structured values, the file layout byte for
// byte, escaping, and what happens to files that cannot be read, kept aside or replaced.
#include "XMLSettings.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestFolder.h"

namespace
{

// The two settings trees are shared by the whole process, so they are emptied before and after
// each test, and files go to a scratch folder of the test's own.
class XmlStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CBCGXMLSettings names; // names the two roots
        CBCGXMLSettings::CurrentUser().DeleteAllChildren();
        CBCGXMLSettings::LocalMachine().DeleteAllChildren();
    }
    void TearDown() override { SetUp(); }

    // Saves the tree and returns the file's bytes.
    std::string Saved()
    {
        // An EXPECT, since an ASSERT can be used only in functions that return nothing.
        EXPECT_TRUE(SaveXMLSettings(m_folder.File(_T("user.xml"))));
        return ReadFileBytes(m_folder.File(_T("user.xml")));
    }
    // Loads the bytes as the file into a fresh tree.
    BOOL Reload(const std::string& text, XMLSettingsLoad* pResult = nullptr)
    {
        // The tree is emptied so that whatever is found afterwards came from the file. Settings
        // objects that had a key open have to open it again after this.
        m_folder.Touch(_T("user.xml"), text);
        CBCGXMLSettings::CurrentUser().DeleteAllChildren();
        return LoadXMLSettings(m_folder.File(_T("user.xml")), pResult);
    }
    bool Exists(LPCTSTR pszName) { return FileExists(m_folder.File(pszName)); }
    CString ReadText(LPCTSTR pszPath, LPCTSTR pszName)
    {
        // Each call uses a fresh read-only instance, so it depends on no key left open by the
        // test. A key that cannot be opened and a value that does not exist both give "<missing>".
        CBCGXMLSettings reg(FALSE, TRUE);
        CString strValue;
        if (!reg.Open(pszPath) || !reg.Read(pszName, strValue))
            return _T("<missing>");
        return strValue;
    }

    CScratchFolder m_folder;
};

TEST_F(XmlStore, FileLayoutIsOneElementPerLine)
{
    // The first argument picks the tree, TRUE for the administrator's; the second makes the
    // instance read-only.
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("A\\B")));
    ASSERT_TRUE(reg.Write(_T("v"), 1));
    EXPECT_EQ(Saved(), "<CURRENT_USER>\r\n<A>\r\n<B>\r\n<v>\"1\"</v>\r\n</B>\r\n</A>\r\n</CURRENT_USER>\r\n");

    ASSERT_TRUE(Reload(Saved()));
    EXPECT_STREQ(ReadText(_T("A\\B"), _T("v")), "1");
}

TEST_F(XmlStore, NamesLoseTheirBlanks)
{
    CBCGXMLSettings reg(FALSE, FALSE);
    // Blanks are dropped when keys are created or opened and when values are written or read, so
    // "My Key" and "MyKey" are the same key. The backslash at the end adds no further key.
    ASSERT_TRUE(reg.CreateKey(_T("My Key\\Sub Key\\")));
    ASSERT_TRUE(reg.Write(_T("my value"), _T("x")));
    EXPECT_NE(Saved().find("<MyKey>\r\n<SubKey>\r\n<myvalue>\"x\"</myvalue>"), std::string::npos);
    EXPECT_STREQ(ReadText(_T("MyKey\\SubKey"), _T("myvalue")), "x");
    EXPECT_STREQ(ReadText(_T("My Key\\Sub Key"), _T("my value")), "x");
    // Deleting takes the name exactly as given.
    CBCGXMLSettings del(FALSE, FALSE);
    ASSERT_TRUE(del.Open(_T("MyKey\\SubKey")));
    // DeleteValue does not drop blanks, so a name that Write and Read accept finds nothing here. A
    // caller has to give the stored form, "myvalue".
    EXPECT_FALSE(del.DeleteValue(_T("my value")));
    EXPECT_TRUE(del.DeleteValue(_T("myvalue")));
    EXPECT_STREQ(ReadText(_T("MyKey\\SubKey"), _T("myvalue")), "<missing>");
}

TEST_F(XmlStore, NumbersAsDecimalText)
{
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("N")));
    reg.Write(_T("minus"), -1);
    // Numbers are written as signed decimals: 4294967295 has the same 32 bits as -1 and is stored
    // as "-1". Read into a DWORD it becomes 4294967295 again.
    reg.Write(_T("big"), static_cast<DWORD>(4294967295u));
    EXPECT_NE(Saved().find("<minus>\"-1\"</minus>\r\n<big>\"-1\"</big>"), std::string::npos);
    int nValue = 0;
    DWORD dwValue = 0;
    EXPECT_TRUE(reg.Read(_T("minus"), nValue));
    EXPECT_EQ(nValue, -1);
    EXPECT_TRUE(reg.Read(_T("big"), dwValue));
    EXPECT_EQ(dwValue, 4294967295u);
    // The failed reads differ by type: a number variable keeps its 5, while a CString is emptied.
    nValue = 5;
    EXPECT_FALSE(reg.Read(_T("absent"), nValue));
    EXPECT_EQ(nValue, 5);
    CString strValue = _T("keep");
    EXPECT_FALSE(reg.Read(_T("absent"), strValue));
    EXPECT_TRUE(strValue.IsEmpty());
}

TEST_F(XmlStore, TextValuesSurviveAReload)
{
    // In "ctrl\x1az" the escape ends before the z, which is no hexadecimal digit, so the text
    // holds the byte 0x1a followed by a z.
    const char* texts[] = {
        "say \"hi\"",
        "two\r\nlines",
        "cut </t> short",
        "<t>nested</t>",
        "Tom & Jerry",
        "&lt; stays",
        "  blanks  ",
        "",
        "a>b",
        "ctrl\x1az ends a text file",
        "bell\x07 and\ttab",
    };
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("T")));
    for (const char* pszText : texts) {
        SCOPED_TRACE(pszText);
        ASSERT_TRUE(reg.Write(_T("t"), pszText));
        // The second value shows that the first one ended where it should: a value that ran on
        // would swallow this element.
        reg.Write(_T("after"), _T("still here"));
        ASSERT_TRUE(Reload(Saved()));
        EXPECT_STREQ(ReadText(_T("T"), _T("t")), pszText);
        EXPECT_STREQ(ReadText(_T("T"), _T("after")), "still here");
        // Reload has deleted the node reg was working on, so the key is opened again before the
        // next round writes to it.
        ASSERT_TRUE(reg.Open(_T("T")));
    }
    // What must not end the element is escaped; nothing else changes.
    reg.Write(_T("t"), _T("a<b>&c\r\n\"q\""));
    // The characters <, > and & and the line break are escaped. Quotes inside the value stay as
    // they are, so the value's end cannot be told from a quote alone.
    EXPECT_NE(Saved().find("<t>\"a&lt;b&gt;&amp;c&#13;&#10;\"q\"\"</t>"), std::string::npos);
    // Control characters are written as decimal references, 0x1a as &#26;, but the tab goes in
    // unchanged.
    reg.Write(_T("t"), _T("\x1a\x01\t"));
    EXPECT_NE(Saved().find("<t>\"&#26;&#1;\t\"</t>"), std::string::npos);
}

TEST_F(XmlStore, FilesWrittenBeforeEscapingReadAsBefore)
{
    ASSERT_TRUE(Reload("<CURRENT_USER>\r\n<K>\r\n<path>\"C:\\Tom & Jerry\\a>b&c&#65;\"</path>\r\n<q>\"\"x\"\"</q>\r\n"
                       "</K>\r\n</CURRENT_USER>\r\n"));
    // A lone & and the text &#65; stay as typed, although &#26; from the writer is turned back
    // into its character. Decoding more than the writer produces would change what older files
    // say.
    EXPECT_STREQ(ReadText(_T("K"), _T("path")), "C:\\Tom & Jerry\\a>b&c&#65;");
    // One quote is taken off at each end; the inner pair belongs to the value.
    EXPECT_STREQ(ReadText(_T("K"), _T("q")), "\"x\"");
}

TEST_F(XmlStore, KeyWithoutValuesIsWrittenAsAnEmptyValue)
{
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("Empty")));
    std::string text = Saved();
    EXPECT_EQ(text, "<CURRENT_USER>\r\n<Empty>\"\"</Empty>\r\n</CURRENT_USER>\r\n");
    ASSERT_TRUE(Reload(text));
    // In the file an empty key looks just like an empty value, so the reload gives a node with
    // neither children nor text.
    CBCGXMLNode* pEmpty = CBCGXMLSettings::CurrentUser().FindChild(_T("Empty"));
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_TRUE(pEmpty->m_lstChildren.IsEmpty());
    EXPECT_TRUE(pEmpty->m_strValue.IsEmpty());
}

TEST_F(XmlStore, UnreadableFileKeepsWhatParsedAndIsKeptAside)
{
    // The reader accepts only the layout the writer makes: the blanks in front of <B> end the
    // reading. A was complete by then and is kept.
    const std::string bad = "<CURRENT_USER>\r\n<A>\"1\"</A>\r\n  <B>\"2\"</B>\r\n</CURRENT_USER>\r\n";
    EXPECT_FALSE(Reload(bad));
    EXPECT_STREQ(ReadText(_T(""), _T("A")), "1");
    EXPECT_STREQ(ReadText(_T(""), _T("B")), "<missing>");
    EXPECT_EQ(ReadFileBytes(m_folder.File(_T("user.xml.bad"))), bad);

    // Three more forms that are refused: an XML declaration before the root, a root that is not
    // closed, and a value without quotes.
    EXPECT_FALSE(Reload("<?xml version=\"1.0\"?>\r\n<CURRENT_USER>\r\n</CURRENT_USER>\r\n"));
    EXPECT_FALSE(Reload("<CURRENT_USER>\r\n<A>\"1\"</A>\r\n"));
    EXPECT_FALSE(Reload("<CURRENT_USER>\r\n<A>1</A>\r\n</CURRENT_USER>\r\n"));
}

TEST_F(XmlStore, MissingFileIsNotKeptAside)
{
    // No user.xml has been made in the folder. This is the outcome of a first start: nothing was
    // lost, so nothing is kept aside and saving is allowed.
    XMLSettingsLoad result;
    EXPECT_FALSE(LoadXMLSettings(m_folder.File(_T("user.xml")), &result));
    EXPECT_EQ(result.nOutcome, XMLSettingsLoad::NotFound);
    EXPECT_TRUE(result.MaySave());
    EXPECT_FALSE(Exists(_T("user.xml.bad")));
    EXPECT_FALSE(Exists(_T("user.xml.reading")));
}

// Damaged files and files other programs wrote: what was read whole before the damage stays,
// the file is kept aside as it was, and the tree is written out whole again.
TEST_F(XmlStore, HostileFilesKeepWhatWasReadWhole)
{
    const std::string head = "<CURRENT_USER>\r\n<K>\r\n<kept>\"1\"</kept>\r\n";
    const std::string tail = "</K>\r\n</CURRENT_USER>\r\n";
    // Builds nLevels opening tags, a value and as many closing tags: nested(2) is
    // <d><d>"bottom"</d></d>.
    auto nested = [](int nLevels) {
        std::string text;
        for (int i = 0; i < nLevels; ++i)
            text += "<d>";
        text += "\"bottom\"";
        for (int i = 0; i < nLevels; ++i)
            text += "</d>";
        return text;
    };
    std::string random(4096, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. The bytes come
    // from bit 16 upwards because the low bits of such a generator repeat after a short cycle; the
    // unsigned overflow is well defined.
    uint32_t nState = 12345;
    for (char& ch : random)
        ch = static_cast<char>((nState = nState * 1103515245 + 12345) >> 16);
    std::string utf16;
    for (char ch : std::string("\xff\xfe") + head + tail)
        utf16 += std::string(1, ch) + '\0';
    // bWhole decides the expected outcome and whether user.xml.bad must exist. bKept is false too
    // for files that hold no K\kept at all, such as the one with 256 levels, which reads whole.
    // The root does not count towards that limit: 256 levels below it are read, 257 are not.
    struct Case {
        const char* pszName;
        std::string text;
        bool bWhole; // read whole
        bool bKept;  // the value before the damage reads back
    } cases[] = {
        {"100,000 levels deep", head + nested(100000) + tail, false, true},
        {"keys as deep as they may be", "<CURRENT_USER>" + nested(256) + "</CURRENT_USER>", true, false},
        {"one level deeper", "<CURRENT_USER>" + nested(257) + "</CURRENT_USER>", false, false},
        {"empty", "", false, false},
        {"cut inside a tag", head + "<cu", false, true},
        {"cut inside a value", head + "<half>\"12", false, true},
        {"cut inside a key", head + "<sub>\r\n<a>\"1\"</a>\r\n", false, true},
        {"a zero byte", head + "<z>\"a" + std::string(1, '\0') + "b\"</z>\r\n" + tail, false, true},
        {"random bytes", random, false, false},
        {"UTF-16", utf16, false, false},
        {"a 4 MB value", head + "<big>\"" + std::string(4 << 20, 'x') + "\"</big>\r\n" + tail, true, true},
        {"markup in a value, unescaped", head + "<m>\"<b>bold</b>\"</m>\r\n" + tail, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        XMLSettingsLoad result;
        EXPECT_EQ(Reload(c.text, &result), c.bWhole);
        EXPECT_EQ(result.nOutcome, c.bWhole ? XMLSettingsLoad::Read : XMLSettingsLoad::KeptAside);
        EXPECT_STREQ(ReadText(_T("K"), _T("kept")), c.bKept ? "1" : "<missing>");
        // A value cut off in the middle is dropped, not stored with the part that was there.
        EXPECT_STREQ(ReadText(_T("K"), _T("half")), "<missing>");
        EXPECT_FALSE(Exists(_T("user.xml.reading")));
        if (c.bWhole) {
            EXPECT_FALSE(Exists(_T("user.xml.bad")));
        } else {
            EXPECT_EQ(result.strKeptAs, m_folder.File(_T("user.xml.bad")));
            // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text.
            EXPECT_TRUE(ReadFileBytes(m_folder.File(_T("user.xml.bad"))) == c.text);
            // Removed so that the next case starts without a kept file; otherwise a file read
            // whole would fail the check that none exists.
            DeleteFile(m_folder.File(_T("user.xml.bad")));
        }
        // What was read is written whole and reads back whole.
        std::string saved = Saved();
        EXPECT_TRUE(Reload(saved));
        // Saving what was just loaded has to give the same bytes, so the tree a damaged file
        // leaves behind is itself in a form the reader takes completely.
        EXPECT_TRUE(Saved() == saved);
    }
}

// The copy a start makes before it reads the file: a start that ends while reading leaves
// it behind, and the next start keeps those bytes aside instead of reading them again.
TEST_F(XmlStore, FileIsKeptAsideBeforeItIsRead)
{
    const std::string text = "<CURRENT_USER>\r\n<v>\"1\"</v>\r\n</CURRENT_USER>\r\n";
    // A leftover copy equal to the file means that an earlier start ended while reading these very
    // bytes. The file is therefore not read, even though its text is in order.
    m_folder.Touch(_T("user.xml.reading"), text);
    XMLSettingsLoad result;
    EXPECT_FALSE(Reload(text, &result));
    EXPECT_EQ(result.nOutcome, XMLSettingsLoad::KeptAside);
    EXPECT_STREQ(ReadText(_T(""), _T("v")), "<missing>");
    EXPECT_TRUE(ReadFileBytes(m_folder.File(_T("user.xml.bad"))) == text);
    EXPECT_FALSE(Exists(_T("user.xml.reading")));

    // The file has been changed since that start: the old copy goes aside, the file is read.
    m_folder.Touch(_T("user.xml.reading"), "<old");
    // Now the copy and the file differ, so the file gets its chance. The copy takes the place of
    // the user.xml.bad made above, which holds "<old" afterwards.
    EXPECT_TRUE(Reload(text, &result));
    EXPECT_EQ(result.nOutcome, XMLSettingsLoad::Read);
    EXPECT_STREQ(ReadText(_T(""), _T("v")), "1");
    EXPECT_EQ(ReadFileBytes(m_folder.File(_T("user.xml.bad"))), "<old");
    EXPECT_FALSE(Exists(_T("user.xml.reading")));
}

// When no copy can be kept, the save must not write over the only copy of the settings.
TEST_F(XmlStore, DamagedFileThatCannotBeKeptAsideMayNotBeReplaced)
{
    // A folder with the name of the kept file stands in the way, so the damaged file cannot be put
    // there.
    ASSERT_TRUE(CreateDirectory(m_folder.File(_T("user.xml.bad")), nullptr));
    XMLSettingsLoad result;
    EXPECT_FALSE(Reload("<CURRENT_USER>\r\n<v>\"1\"</v>\r\n<cut", &result));
    EXPECT_EQ(result.nOutcome, XMLSettingsLoad::NotKept);
    // MaySave is what a caller has to ask before saving: the damaged file is still the one copy of
    // the settings.
    EXPECT_FALSE(result.MaySave());
    EXPECT_NE(result.nError, 0u);
    // What was read before the damage can be used for this run, even though it may not be saved.
    EXPECT_STREQ(ReadText(_T(""), _T("v")), "1");
    EXPECT_FALSE(Exists(_T("user.xml.reading")));
    // The folder has to go, or the last check of this test would find something under that name.
    RemoveDirectory(m_folder.File(_T("user.xml.bad")));

    // A file that is there but cannot be read at all (another program holds it).
    CString strFile = m_folder.File(_T("user.xml"));
    // A share mode of 0 makes every further attempt to open the file fail until the handle is
    // closed.
    HANDLE hHold = CreateFile(strFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHold, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(LoadXMLSettings(strFile, &result));
    CloseHandle(hHold);
    EXPECT_EQ(result.nOutcome, XMLSettingsLoad::NotKept);
    EXPECT_FALSE(Exists(_T("user.xml.bad")));
}

TEST_F(XmlStore, NamesAreEscapedLikeValues)
{
    // Each name is also written as its own value, so one list tests both. The name "&amp;" must
    // come back as those five characters, not as a single &.
    const char* names[] = {"a>b", "<x>", "Tom&Jerry", "/slash", "mid/slash", "ctrl\x01", "tab\there", "&amp;", ""};
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("K>ey\\/Sub")));
    for (const char* pszName : names)
        ASSERT_TRUE(reg.Write(pszName, pszName));
    std::string text = Saved();
    // A slash at the start of a name is written as &#47;, because "</Sub>" would read as a closing
    // tag.
    EXPECT_NE(text.find("<K&gt;ey>\r\n<&#47;Sub>\r\n<a&gt;b>\"a&gt;b\"</a&gt;b>\r\n"), std::string::npos) << text;
    // Further inside a name a slash cannot be mistaken for that and stays as it is.
    EXPECT_NE(text.find("<mid/slash>"), std::string::npos);
    ASSERT_TRUE(Reload(text));
    for (const char* pszName : names) {
        SCOPED_TRACE(pszName);
        EXPECT_STREQ(ReadText(_T("K>ey\\/Sub"), pszName), pszName);
    }
    EXPECT_TRUE(Saved() == text);
}

// Structured values whose bytes do not hold what their form says are no value: FALSE, the
// variable as it was, nothing thrown, nothing allocated for a count the bytes cannot hold.
TEST_F(XmlStore, DamagedStructuredValuesReadAsNoValue)
{
    std::string nested = "0100ffff00000700434f624c697374";
    for (int i = 0; i < 300; ++i)
        nested += "01000180";
    nested += "0000";
    enum Form { POINT, RECT, WORDS, STRINGS, OBJECTS, OBJECT };
    // nForm picks the overload of Read that gets the bytes. In "020000000100" the first four
    // bytes, low byte first, announce two words, but just one follows.
    struct Case {
        const char* pszName;
        std::string hex;
        Form nForm;
    } cases[] = {
        {"word array count ffffffff", "ffffffff", WORDS},
        {"word array count beyond the bytes", "ffffff7f01000200", WORDS},
        {"word array one word short", "020000000100", WORDS},
        {"point count ffffffff", "ffffffffffff", POINT},
        {"point count 0x10000000", "ffff00000010", POINT},
        {"point cut short", "0500010000000200", POINT},
        {"point of odd length", "0500a", POINT},
        {"rectangle cut short", "01000000020000000300", RECT},
        {"string list count ffffffff", "ffffffffffff0141", STRINGS},
        {"lists nested deeper than any stored form", nested, OBJECTS},
        {"object of no class", "ffff0000050043586978790000", OBJECT},
        {"object record cut short", "ffff00000b0043537472696e674c", OBJECT},
    };
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("S")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(reg.Write(_T("v"), c.hex.c_str()));
        // The variables are made anew for each case and the point and rectangle get values of
        // their own, so a read that fails half way and has already stored something is noticed.
        CPoint pt(3, 4);
        CRect rc(1, 2, 3, 4);
        CWordArray words;
        words.Add(9);
        CStringList strings;
        strings.AddTail(_T("kept"));
        CObList objects;
        CObject* pObject = nullptr;
        switch (c.nForm) {
        case POINT:
            EXPECT_FALSE(reg.Read(_T("v"), pt));
            EXPECT_EQ(pt, CPoint(3, 4));
            break;
        case RECT:
            EXPECT_FALSE(reg.Read(_T("v"), rc));
            EXPECT_EQ(rc, CRect(1, 2, 3, 4));
            break;
        case WORDS:
            EXPECT_FALSE(reg.Read(_T("v"), words));
            ASSERT_EQ(words.GetSize(), 1);
            break;
        case STRINGS:
            EXPECT_FALSE(reg.Read(_T("v"), strings));
            break;
        case OBJECTS:
            EXPECT_FALSE(reg.Read(_T("v"), objects));
            EXPECT_TRUE(objects.IsEmpty());
            break;
        case OBJECT:
            EXPECT_FALSE(reg.Read(_T("v"), pObject));
            // On failure no object is handed out, so there is nothing for the caller to delete.
            EXPECT_EQ(pObject, nullptr);
            break;
        }
    }
}

// An application object whose message boxes are written down instead of shown.
class CRecordingApp : public CWinApp
{
public:
    // AfxMessageBox ends up in this method of the application object, so keeping the text here
    // stops a box from waiting for a user during the test. IDOK is the answer such a user would
    // give.
    int DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) override
    {
        m_prompts.push_back(lpszPrompt);
        return IDOK;
    }
    std::vector<std::string> m_prompts;
};

TEST_F(XmlStore, SaveReplacesTheFileOnlyWhenComplete)
{
    // Constructing the object makes it the application that MFC asks for message boxes, so it has
    // to exist before the save that fails.
    CRecordingApp app;
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("S")));
    reg.Write(_T("v"), _T("old"));
    // Called for the file it writes: "old" is on disk before the value changes in memory.
    Saved();
    reg.Write(_T("v"), _T("new"));
    // While another program holds the file, the new text cannot take its place: the old
    // file stays whole and no temporary file is left behind.
    CString strFile = m_folder.File(_T("user.xml"));
    // FILE_SHARE_READ lets others read the file but not write, delete or replace it, so the save
    // fails at the point where the new text should take its place.
    HANDLE hHold = CreateFile(strFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHold, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(SaveXMLSettings(strFile));
    CloseHandle(hHold);
    EXPECT_NE(ReadFileBytes(strFile).find("\"old\""), std::string::npos);
    EXPECT_FALSE(FileExists(m_folder.File(_T("user.xml.tmp"))));
    // The user is told, as for a file that cannot be written.
    ASSERT_EQ(app.m_prompts.size(), 1u);
    EXPECT_NE(app.m_prompts[0].find("user.xml"), std::string::npos) << app.m_prompts[0];
    // The same tree can be saved once the handle is closed: the failed save has cost the settings
    // in memory nothing.
    EXPECT_NE(Saved().find("\"new\""), std::string::npos);
    EXPECT_FALSE(FileExists(m_folder.File(_T("user.xml.tmp"))));
}

TEST_F(XmlStore, BytesAsLowerCaseHex)
{
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("B")));
    // Each byte becomes two digits, leading zeros included: 00, 0a, ff, 7f gives "000aff7f".
    BYTE data[] = {0x00, 0x0a, 0xff, 0x7f};
    reg.Write(_T("bytes"), data, sizeof data);
    EXPECT_NE(Saved().find("<bytes>\"000aff7f\"</bytes>"), std::string::npos);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(reg.Read(_T("bytes"), &pData, &nBytes));
    ASSERT_EQ(nBytes, 4u);
    EXPECT_EQ(memcmp(pData, data, 4), 0);
    // Read allocates the array and the caller owns it; it must be released with delete[].
    delete[] pData;
    reg.Write(_T("odd"), _T("abc"));
    // Three digits do not make whole bytes, so the read fails and there is no new array to
    // release.
    EXPECT_FALSE(reg.Read(_T("odd"), &pData, &nBytes));
    reg.Write(_T("none"), _T(""));
    // An empty text is a valid value of zero bytes, not a failure, and the pointer is released
    // like any other.
    ASSERT_TRUE(reg.Read(_T("none"), &pData, &nBytes));
    EXPECT_EQ(nBytes, 0u);
    delete[] pData;
}

TEST_F(XmlStore, PointRectangleAndWordArrayLayouts)
{
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("S")));
    CPoint pt(10, 20);
    ASSERT_TRUE(reg.Write(_T("pt"), pt));
    CRect rect(1, 2, 300, 400);
    ASSERT_TRUE(reg.Write(_T("rc"), rect));
    CWordArray words;
    words.Add(1);
    words.Add(0xBEEF);
    ASSERT_TRUE(reg.Write(_T("words"), words));
    std::string text = Saved();
    // Numbers are stored low byte first: after the two leading bytes, 10 is 0a000000 and 20 is
    // 14000000. The rectangle is four such numbers, with 300 (0x12c) as 2c010000. The word array
    // has its count in four bytes, 02000000, then two bytes a word, so 0xBEEF is efbe.
    EXPECT_NE(text.find("<pt>\"05000a00000014000000000000000000000000000000\"</pt>"), std::string::npos) << text;
    EXPECT_NE(text.find("<rc>\"01000000020000002c01000090010000\"</rc>"), std::string::npos) << text;
    EXPECT_NE(text.find("<words>\"020000000100efbe\"</words>"), std::string::npos) << text;

    CPoint back;
    ASSERT_TRUE(reg.Read(_T("pt"), back));
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.y, 20);
    CRect rectBack;
    ASSERT_TRUE(reg.Read(_T("rc"), rectBack));
    EXPECT_EQ(rectBack, rect);
    CWordArray wordsBack;
    ASSERT_TRUE(reg.Read(_T("words"), wordsBack));
    ASSERT_EQ(wordsBack.GetSize(), 2);
    EXPECT_EQ(wordsBack[1], 0xBEEF);

    // Eight bytes where a rectangle needs sixteen. The read fails before it changes anything, so
    // rectBack still holds the rectangle read above.
    reg.Write(_T("short"), _T("0100000002000000"));
    EXPECT_FALSE(reg.Read(_T("short"), rectBack));
    EXPECT_EQ(rectBack, rect);
}

class CSettingsThing : public CObject
{
    // Lets an archive record the class by name and create an object from that record, which
    // reading through a pointer relies on.
    DECLARE_SERIAL(CSettingsThing)
public:
    void Serialize(CArchive& ar) override
    {
        // Both directions must use the same order: the archive holds no field names, just the
        // bytes one after another.
        if (ar.IsStoring())
            ar << m_nValue << m_strName;
        else
            ar >> m_nValue >> m_strName;
    }
    int m_nValue = 0;
    CString m_strName;
};
IMPLEMENT_SERIAL(CSettingsThing, CObject, 1)

TEST_F(XmlStore, ObjectsThroughArchives)
{
    CBCGXMLSettings reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(_T("O")));
    CSettingsThing thing;
    thing.m_nValue = 7;
    thing.m_strName = _T("seven");
    // Writing by reference stores just what Serialize puts out: 07000000 for the 7, then the
    // length 05 and the letters of "seven". Nothing names the class, so the reader has to supply
    // an object of the right one.
    ASSERT_TRUE(reg.Write(_T("ref"), thing));
    // Writing by pointer goes through the overload that stores the class as well, so the value can
    // be read without an object at hand.
    ASSERT_TRUE(reg.Write(_T("ptr"), static_cast<CObject*>(&thing)));
    EXPECT_NE(Saved().find("<ref>\"0700000005736576656e\"</ref>"), std::string::npos);

    CSettingsThing back;
    ASSERT_TRUE(reg.Read(_T("ref"), back));
    EXPECT_EQ(back.m_nValue, 7);
    EXPECT_STREQ(back.m_strName, "seven");
    CObject* pObject = nullptr;
    ASSERT_TRUE(reg.Read(_T("ptr"), pObject));
    ASSERT_NE(pObject, nullptr);
    ASSERT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CSettingsThing)));
    EXPECT_STREQ(static_cast<CSettingsThing*>(pObject)->m_strName, "seven");
    // The object was created by Read and now belongs to the caller.
    delete pObject;

    // Two bytes are too few for the number that Serialize reads first. The archive's failure comes
    // out as FALSE and not as an exception.
    reg.Write(_T("broken"), _T("0700"));
    EXPECT_FALSE(reg.Read(_T("broken"), back));
}

TEST_F(XmlStore, AdministratorTreeLivesInMemoryOnly)
{
    CBCGXMLSettings admin(TRUE, FALSE);
    ASSERT_TRUE(admin.CreateKey(_T("Machine")));
    ASSERT_TRUE(admin.Write(_T("v"), _T("m")));
    // A second, read-only instance sees what the first one wrote, since both work on the one
    // administrator tree in memory.
    CBCGXMLSettings adminRead(TRUE, TRUE);
    ASSERT_TRUE(adminRead.Open(_T("Machine")));
    CString strValue;
    EXPECT_TRUE(adminRead.Read(_T("v"), strValue));
    EXPECT_STREQ(strValue, "m");
    // The saved file has the user's root and nothing else: the administrator tree is not written,
    // so its values last only as long as the process.
    EXPECT_EQ(Saved(), "<CURRENT_USER>\r\n</CURRENT_USER>\r\n");
}

TEST_F(XmlStore, ReadOnlyAndMissingKeys)
{
    CBCGXMLSettings ro(FALSE, TRUE);
    // With no key created, Open fails as well and the instance has no key, so the Write below has
    // two reasons to be refused. The later Write, after a successful Open, tests the read-only
    // flag alone.
    EXPECT_FALSE(ro.CreateKey(_T("X")));
    EXPECT_FALSE(ro.Open(_T("X")));
    EXPECT_FALSE(ro.Write(_T("v"), 1));
    CBCGXMLSettings rw(FALSE, FALSE);
    ASSERT_TRUE(rw.CreateKey(_T("X\\Y")));
    ASSERT_TRUE(ro.Open(_T("X\\Y")));
    EXPECT_FALSE(ro.Write(_T("v"), 1));
    EXPECT_FALSE(ro.DeleteKey(_T("X")));
    // A read-only instance deletes no value either.
    ASSERT_TRUE(rw.Open(_T("X\\Y")));
    // The value has to exist first, or the refused delete could not be told from a name that was
    // not found.
    ASSERT_TRUE(rw.Write(_T("v"), 1));
    EXPECT_FALSE(ro.DeleteValue(_T("v")));
    int nValue = 0;
    EXPECT_TRUE(ro.Read(_T("v"), nValue));

    // An instance whose key goes with a deleted key has no key any more.
    CBCGXMLSettings inner(FALSE, FALSE);
    // inner stands on a key below the one rw deletes next. Its node goes with that branch, and
    // Write has to notice this and return FALSE instead of using the deleted node.
    ASSERT_TRUE(inner.CreateKey(_T("X\\Y\\Z")));
    ASSERT_TRUE(rw.DeleteKey(_T("X\\Y")));
    EXPECT_FALSE(inner.Write(_T("v"), 1));
    EXPECT_FALSE(ro.Open(_T("X\\Y")));
    // Y is made again so that the last DeleteKey has a branch with a child to remove.
    ASSERT_TRUE(rw.CreateKey(_T("X\\Y")));

    // An empty path would mean the root itself and is refused; a key that does not exist gives
    // FALSE as well.
    EXPECT_FALSE(rw.DeleteKey(_T("")));
    EXPECT_FALSE(rw.DeleteKey(_T("X\\Z")));
    EXPECT_TRUE(rw.DeleteKey(_T("X")));
    EXPECT_FALSE(ro.Open(_T("X")));
    // Deleting X takes its child along, so the user's root ends up with no children.
    EXPECT_EQ(CBCGXMLSettings::CurrentUser().m_lstChildren.GetCount(), 0);
}

} // namespace
