// CString: value semantics, extraction, searching, changes in place, formatting and the
// string table.
#include <afx.h>
#include <gtest/gtest.h>
#include <mbctype.h>
#include <string>
#include "testres.h"

namespace
{

// Runs CString through its operations on short literals, comparing mostly by the implicit
// conversion to a C string. Calls that change a string are checked by the contents left behind
// and, where they return one, by the count or new length. The tests share no CString objects, but
// the double-byte test switches the C runtime's multibyte code page, which is process-wide, and
// has to switch it back. The resource cases need the string table behind testres.h linked into the
// test program.
TEST(CString, CopiesAreIndependent)
{
    CString a("abc");
    CString b = a;
    b.SetAt(0, 'x');
    b += "def";
    EXPECT_STREQ(a, "abc");
    EXPECT_STREQ(b, "xbcdef");
    CString c;
    c = b;
    b.Empty();
    EXPECT_STREQ(c, "xbcdef");
    EXPECT_TRUE(b.IsEmpty());
    // The object is exactly one pointer wide, so the length and capacity cannot be kept in members
    // beside it.
    EXPECT_EQ(sizeof(CString), sizeof(char*));
}

TEST(CString, ConstructionForms)
{
    EXPECT_STREQ(CString('z', 3), "zzz");
    EXPECT_STREQ(CString('z', 0), "");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    // The cast selects the narrow-string constructor; a null pointer gives an empty string.
    EXPECT_STREQ(CString(static_cast<LPCSTR>(NULL)), "");
    EXPECT_STREQ(CString(L"wide text"), "wide text");
    EXPECT_STREQ(CString(L"wide text", 4), "wide");
    // MAKEINTRESOURCE packs the ID into a pointer value, which the constructor has to load from
    // the string table instead of reading as an address.
    EXPECT_STREQ(CString(MAKEINTRESOURCE(IDS_TEST_HELLO)), "Hello from the table");
}

TEST(CString, ConcatenationAndComparison)
{
    CString s("ab");
    EXPECT_STREQ(s + "cd", "abcd");
    EXPECT_STREQ("xy" + s, "xyab");
    EXPECT_STREQ(s + 'c', "abc");
    EXPECT_STREQ('c' + s, "cab");
    EXPECT_STREQ(s + s, "abab");
    // The source is the very buffer being extended, so growth must not lose it before it is
    // copied.
    s += s; // appending itself
    EXPECT_STREQ(s, "abab");
    EXPECT_TRUE(s == "abab");
    EXPECT_TRUE("abab" == s);
    EXPECT_TRUE(s != CString("abac"));
    EXPECT_TRUE(s < "abb");
    EXPECT_TRUE("abb" > s);
    EXPECT_LT(s.Compare("abac"), 0);
    EXPECT_EQ(s.CompareNoCase("ABAB"), 0);
    EXPECT_NE(s.Compare("ABAB"), 0);
}

TEST(CString, LongAppendsStayCorrect)
{
    CString s;
    std::string expected;
    // Appending one character at a time forces growth from empty to 5000, while the std::string
    // built alongside exposes any lost or misplaced character.
    for (int i = 0; i < 5000; ++i) {
        s += static_cast<TCHAR>('a' + i % 26);
        expected += static_cast<char>('a' + i % 26);
    }
    EXPECT_EQ(s.GetLength(), 5000);
    EXPECT_EQ(expected, static_cast<LPCTSTR>(s));
}

TEST(CString, ExtractionClampsToTheString)
{
    CString s("Hello");
    // The results are held by value, so they outlive the expressions that made them. A negative
    // start moves to 0 and keeps the count, so Mid(-3, 2) gives "He". SpanIncluding takes its
    // argument as a set: 'H', 'e', 'l', 'l' belong to "lHe" and 'o' ends the run.
    struct Case {
        CString got;
        const char* want;
    } cases[] = {
        {s.Left(2), "He"},
        {s.Left(-1), ""},
        {s.Left(99), "Hello"},
        {s.Right(3), "llo"},
        {s.Right(0), ""},
        {s.Right(99), "Hello"},
        {s.Mid(1), "ello"},
        {s.Mid(1, 2), "el"},
        {s.Mid(-3, 2), "He"},
        {s.Mid(3, 99), "lo"},
        {s.Mid(5), ""},
        {s.Mid(9, 2), ""},
        {s.Mid(2, -1), ""},
        {s.SpanIncluding("lHe"), "Hell"},
        {s.SpanExcluding("lo"), "He"},
        {s.SpanIncluding("x"), ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.got, c.want);
}

TEST(CString, Searching)
{
    CString s("a.b.c\\d");
    EXPECT_EQ(s.Find('.'), 1);
    // The start only limits the search; the result still counts from the beginning of the string,
    // hence 3 and not 1.
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 7), -1);
    EXPECT_EQ(s.Find('.', -1), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("b.c", 3), -1);
    EXPECT_EQ(s.Find(""), 0);
    // The length, 7, is a valid start, and an empty text matches there; a start of 8 lies past the
    // end and fails.
    EXPECT_EQ(s.Find("", 7), 7);
    EXPECT_EQ(s.Find("x", 8), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The order within the set does not matter: 'c' at 4 comes before the backslash at 5.
    EXPECT_EQ(s.FindOneOf("\\c"), 4);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CString, ChangesInPlace)
{
    CString s("  \tpadded text \r\n");
    s.Trim();
    EXPECT_STREQ(s, "padded text");
    CString t("xxaxbxx");
    // The trims change the object they are called on, so each call works on a copy and t keeps its
    // text.
    EXPECT_STREQ(CString(t).TrimLeft('x'), "axbxx");
    EXPECT_STREQ(CString(t).TrimRight('x'), "xxaxb");
    EXPECT_STREQ(CString(t).Trim("xa"), "b");
    EXPECT_STREQ(CString("  a  ").TrimLeft(), "a  ");
    EXPECT_STREQ(CString("  a  ").TrimRight(), "  a");
    EXPECT_STREQ(CString("   ").Trim(), "");

    CString r("one two one two");
    EXPECT_EQ(r.Replace("one", "three"), 2);
    EXPECT_STREQ(r, "three two three two");
    // An empty replacement deletes the match but leaves the spaces around it, hence the double
    // space and the one at the end.
    EXPECT_EQ(r.Replace("two", ""), 2);
    EXPECT_STREQ(r, "three  three ");
    // An empty search text counts as no match, so the string stays as it is.
    EXPECT_EQ(r.Replace("", "x"), 0);
    EXPECT_EQ(r.Replace('e', 'E'), 4);
    EXPECT_STREQ(r, "thrEE  thrEE ");
    EXPECT_EQ(r.Remove(' '), 3);
    EXPECT_STREQ(r, "thrEEthrEE");

    CString d("abcdef");
    // Delete and Insert return the new length, not the number of characters moved: 6 - 2 = 4.
    EXPECT_EQ(d.Delete(1, 2), 4);
    EXPECT_STREQ(d, "adef");
    // The count is cut at the end of the string: only 'f' follows index 3 in "adef".
    EXPECT_EQ(d.Delete(3, 10), 3);
    EXPECT_STREQ(d, "ade");
    EXPECT_EQ(d.Insert(1, "XY"), 5);
    EXPECT_STREQ(d, "aXYde");
    // An index past the end appends, and a negative one, as below, inserts at the front.
    EXPECT_EQ(d.Insert(99, '!'), 6);
    EXPECT_STREQ(d, "aXYde!");
    EXPECT_EQ(d.Insert(-5, '<'), 7);
    EXPECT_STREQ(d, "<aXYde!");
    EXPECT_STREQ(CString("MiXeD").MakeLower(), "mixed");
    EXPECT_STREQ(CString("MiXeD").MakeUpper(), "MIXED");
}

// Under a double-byte code page the second byte of a character may look like a letter; it
// is never matched, trimmed or case-mapped on its own.
TEST(CString, DoubleByteCharactersStayWhole)
{
    // In code page 932 the byte 0x83 leads a two-byte character, so the 0x41 or 0x61 after it is
    // not a letter.
    ASSERT_EQ(_setmbcp(932), 0);
    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // the 'A' would become part of \x41.
    const char* text = "\x83\x41"
                       "A\x83\x61"; // katakana, 'A', katakana
    CString s(text);
    // Positions count bytes: the match is the real 'A' at 2, not the trail byte 0x41 at 1.
    EXPECT_EQ(s.Find('A'), 2);
    EXPECT_EQ(s.ReverseFind('a'), -1);
    EXPECT_EQ(s.FindOneOf("a"), -1);
    EXPECT_STREQ(CString(s).MakeLower(), "\x83\x41"
                                         "a\x83\x61");
    EXPECT_STREQ(CString(s).MakeUpper(), "\x83\x41"
                                         "A\x83\x61");
    CString removed(s);
    EXPECT_EQ(removed.Remove('A'), 1);
    EXPECT_STREQ(removed, "\x83\x41\x83\x61");
    CString replaced(s);
    EXPECT_EQ(replaced.Replace('A', 'B'), 1);
    EXPECT_STREQ(replaced, "\x83\x41"
                           "B\x83\x61");
    // The last byte equals 'a' but belongs to the katakana, so nothing is trimmed.
    EXPECT_STREQ(CString("x\x83\x61").TrimRight('a'), "x\x83\x61");
    // Later tests in the same process would otherwise run with the double-byte rules.
    _setmbcp(_MB_CP_ANSI);
}

TEST(CString, BufferAccess)
{
    CString s("abc");
    // Ten characters and the terminator fit: the three already there are kept, and seven more are
    // copied behind them.
    LPTSTR p = s.GetBuffer(10);
    strcpy(p + 3, "defghij");
    // Without an argument the length is taken from the terminator, so the buffer must be
    // terminated before this call.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "abcdefghij");
    p = s.GetBuffer(0);
    p[2] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 2);
    // The length becomes 4 at once, so the two added characters have to be filled in before the
    // string is read.
    p = s.GetBufferSetLength(4);
    p[2] = 'y', p[3] = 'z';
    EXPECT_STREQ(s, "abyz");
    s.ReleaseBuffer(1);
    EXPECT_STREQ(s, "a");
    CString e;
    e.GetBuffer(0);
    e.ReleaseBuffer();
    EXPECT_TRUE(e.IsEmpty());
}

TEST(CString, IndexedAccess)
{
    CString s("abc");
    EXPECT_EQ(s[1], 'b');
    EXPECT_EQ(s.GetAt(3), '\0');
    s.SetAt(2, 'C');
    EXPECT_STREQ(s, "abC");
    bool thrown = false;
    try {
        // Index 3 is the terminator: GetAt may read it, but SetAt refuses to overwrite it.
        s.SetAt(3, 'x');
    } catch (CInvalidArgException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(CString, FormatOfAnyLength)
{
    CString s;
    // %05.1f rounds to 3.1 and pads with zeros to five characters, giving 003.1.
    s.Format("%d-%s-%05.1f-%I64d", 42, "x", 3.14159, 1234567890123LL);
    EXPECT_STREQ(s, "42-x-003.1-1234567890123");
    std::string big(70000, 'q');
    s.Format("[%s]", big.c_str());
    EXPECT_EQ(s.GetLength(), 70002);
    EXPECT_EQ(s[70001], ']');
    // The arguments may come from the string being formatted.
    s = "abc";
    // Both arguments point into the buffer of s, so the result must be complete before the old
    // text is given up.
    s.Format("%s%s", (LPCTSTR)s, (LPCTSTR)s);
    EXPECT_STREQ(s, "abcabc");
    s.AppendFormat(" %u", 7u);
    EXPECT_STREQ(s, "abcabc 7");
    s.Format(IDS_TEST_FORMAT, 3, "five");
    EXPECT_STREQ(s, "Value 3 of five");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, LoadStringFromTheTable)
{
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_TEST_HELLO));
    EXPECT_STREQ(s, "Hello from the table");
    EXPECT_TRUE(s.LoadString(IDS_TEST_LONG));
    // Checking the length and the final "end" shows that a long entry is not cut at 255
    // characters.
    EXPECT_GT(s.GetLength(), 255);
    EXPECT_EQ(s.Right(3), "end");
    s = "unchanged";
    // A missing ID is reported by the return value alone, and the previous text is kept.
    EXPECT_FALSE(s.LoadString(IDS_TEST_MISSING));
    EXPECT_STREQ(s, "unchanged");
}

TEST(CString, SystemStrings)
{
    CString s("sys string");
    // The caller owns the BSTR and has to release it with SysFreeString.
    BSTR b = s.AllocSysString();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 10u);
    EXPECT_STREQ(b, L"sys string");
    SysFreeString(b);
    CString w;
    w = L"from wide";
    EXPECT_STREQ(w, "from wide");
}

} // namespace
