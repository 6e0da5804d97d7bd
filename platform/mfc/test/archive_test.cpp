// CArchive: the byte layouts of values, strings, counts and object records, and their errors.
#include <afxcoll.h>
#include <atltypes.h>
#include <gtest/gtest.h>
#include <string>
#include "archtest.h"
#include "testitem.h"

namespace
{

// Pins down the exact bytes an archive writes, checks that they read back, and checks the
// exception cause that damaged bytes lead to. Store turns a lambda's output into bytes, Load runs
// a lambda over given bytes and LoadFailure reports the cause thrown; B, Cat and ClassRecord build
// the byte strings to compare or feed in. The archive numbers classes and objects in one sequence
// as they appear, and many expected values depend on that numbering. CArchDot, derived from
// CTestItem, and CArchVersioned provide classes with their own names and schemas for these
// records.
class CArchDot : public CTestItem
{
    DECLARE_SERIAL(CArchDot)
public:
    CArchDot() = default;
};
// Schema 1 differs from the 2 that CTestItem records carry, so mixing up the two classes would
// show in the bytes. The data is inherited: the two bytes of m_w.
IMPLEMENT_SERIAL(CArchDot, CTestItem, 1)

// Stores schema 5, reads 3 to 5 and reports what it saw.
class CArchVersioned : public CObject
{
    DECLARE_SERIAL(CArchVersioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // Writes a constant and not m_by, so the stored form is one known byte.
            ar << static_cast<BYTE>(7);
        } else {
            // Asked for once, at the start of loading, as MFC expects of a versionable class.
            m_nSchemaSeen = ar.GetObjectSchema();
            ar >> m_by;
        }
    }
    UINT m_nSchemaSeen = 0;
    BYTE m_by = 0;
};
// The flag only permits other schemas on loading; the record itself stores plain 5.
IMPLEMENT_SERIAL(CArchVersioned, CObject, 5 | VERSIONABLE_SCHEMA)

Bytes B(std::initializer_list<int> values)
{
    Bytes bytes;
    // The values come in as int so that character literals, shifts and hex numbers can be mixed in
    // one list; each is cut to its low byte.
    for (int v : values)
        bytes.push_back(static_cast<BYTE>(v));
    return bytes;
}

// Takes the first argument by value, so the caller's bytes stay unchanged unless the result is
// assigned back.
Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Archive, ValuesAreTheirLittleEndianBytes)
{
    Bytes bytes = Store([](CArchive& ar) {
        // The static type picks the overload and with it the width: the casts give 1, 2 or 4 bytes
        // here, while plain 7 and 8u take four each.
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0x89ABCDEF) << 7 << 8u << static_cast<short>(-1) << 'c' << 1.5f << 2.0
           << static_cast<LONGLONG>(-1);
    });
    // These are the first 34 bytes. 1.5f is 0x3FC00000, hence 00 00 C0 3F, and 2.0 is
    // 0x4000000000000000, so just its last byte is non-zero. The LONGLONG -1 follows as eight
    // 0xFF.
    Bytes expected = B({0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 7, 0, 0, 0, 8, 0,
                        0,    0,    0xFF, 0xFF, 'c',  0x00, 0x00, 0xC0, 0x3F, 0,    0,    0, 0, 0, 0, 0, 0x40});
    expected = Cat(expected, Bytes(8, 0xFF));
    EXPECT_EQ(bytes, expected);

    BYTE by;
    WORD w;
    LONG l;
    DWORD dw;
    int i;
    unsigned u;
    short s;
    char ch;
    float f;
    double d;
    LONGLONG ll;
    // A result of 0 bytes left shows that reading used the same widths as writing.
    EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> by >> w >> l >> dw >> i >> u >> s >> ch >> f >> d >> ll; }), 0u);
    EXPECT_EQ(by, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(dw, 0x89ABCDEFu);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(u, 8u);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(ch, 'c');
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.0);
    EXPECT_EQ(ll, -1);

    CRect rect(1, 2, 3, 4);
    // The cast selects the RECT overload. A rectangle is four LONGs in the order left, top, right,
    // bottom, and a point is x, then y.
    Bytes rectBytes = Store([&](CArchive& ar) { ar << static_cast<const RECT&>(rect) << CPoint(5, 6); });
    EXPECT_EQ(rectBytes, B({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0}));
}

// A length up to 254 takes one byte. From 255 on, 0xFF announces a WORD, and a WORD of 0xFFFF
// announces a DWORD. 0xFFFE already needs the DWORD, because FF FE FF is the mark of a
// wide-character string.
TEST(Archive, StringLengthPrefixes)
{
    struct Case {
        int nLen;
        Bytes prefix;
    } cases[] = {
        {0, B({0x00})},
        {1, B({0x01})},
        {254, B({0xFE})},
        {255, B({0xFF, 0xFF, 0x00})},
        {0xFFFD, B({0xFF, 0xFD, 0xFF})},
        {0xFFFE, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x12345, B({0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        CString s('x', c.nLen);
        Bytes bytes = Store([&](CArchive& ar) { ar << s; });
        // An assertion, since the next line would run past the end of a result that is too short.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.nLen) << c.nLen;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.nLen;
        // Starts non-empty so that loading the empty string has to clear it.
        CString back("old");
        EXPECT_EQ(Load(bytes, [&](CArchive& ar) { ar >> back; }), 0u);
        EXPECT_EQ(back.GetLength(), c.nLen);
        EXPECT_TRUE(back == s);
    }
    EXPECT_EQ(Store([](CArchive& ar) { ar << CString("ab"); }), B({2, 'a', 'b'}));
}

TEST(Archive, StringsStoredAsWideCharactersAreRead)
{
    CString back;
    // After the mark FF FE FF comes the length 3, counted in characters, not bytes, so six bytes
    // follow. The character 0x00E9 becomes the single byte E9, as in the Western ANSI code page.
    Load(B({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 0xE9, 0}), [&](CArchive& ar) { ar >> back; });
    EXPECT_STREQ(back, "ab\xE9");
}

TEST(Archive, Counts)
{
    // A count is a WORD up to 0xFFFE. 0xFFFF serves as the escape to a DWORD, so the count 0xFFFF
    // itself needs six bytes. 70000 is 0x11170, stored as 70 11 01 00 after the escape.
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0); }), B({0, 0}));
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0xFFFE); }), B({0xFE, 0xFF}));
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0xFFFF); }), B({0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(70000); }), B({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
    DWORD_PTR n = 0;
    Load(B({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}), [&](CArchive& ar) { n = ar.ReadCount(); });
    EXPECT_EQ(n, 70000u);
}

// The record that introduces a class: the tag 0xFFFF, the schema, the name length and the name
// without a terminating zero. The high byte of the length is fixed at 0, so names must stay below
// 256 characters.
Bytes ClassRecord(WORD wSchema, const char* name)
{
    Bytes bytes = B({0xFF, 0xFF, wSchema & 0xFF, wSchema >> 8, static_cast<int>(strlen(name)), 0});
    bytes.insert(bytes.end(), name, name + strlen(name));
    return bytes;
}

TEST(Archive, ObjectRecordsWithClassesAndBackReferences)
{
    CTestItem a1(0x1111), a2(0x2222);
    CArchDot d1;
    d1.m_w = 0x3333;
    // Objects are recognised by address: the second &a1 and &d1 write only an index, without class
    // or data.
    Bytes bytes = Store([&](CArchive& ar) { ar << &a1 << &d1 << &a2 << &a1 << static_cast<CObject*>(NULL) << &d1; });
    // Index 1 class CTestItem, 2 a1, 3 class CArchDot, 4 d1, 5 a2.
    Bytes expected = ClassRecord(2, "CTestItem");
    expected = Cat(expected, B({0x11, 0x11}));
    expected = Cat(expected, ClassRecord(1, "CArchDot"));
    expected = Cat(expected, B({0x33, 0x33}));
    // A class seen before is its index with the top bit set: 1 becomes 0x8001. Without that bit an
    // index means an object.
    expected = Cat(expected, B({0x01, 0x80, 0x22, 0x22})); // class 1 again, a2's data
    // In order: a1 as index 2, the null pointer as 0, and d1 as index 4.
    expected = Cat(expected, B({0x02, 0x00, 0x00, 0x00, 0x04, 0x00}));
    EXPECT_EQ(bytes, expected);

    CObject* obs[6] = {};
    EXPECT_EQ(Load(bytes,
                   [&](CArchive& ar) {
                       for (CObject*& pOb : obs)
                           ar >> pOb;
                   }),
              0u);
    ASSERT_NE(obs[0], nullptr);
    EXPECT_TRUE(obs[0]->IsKindOf(RUNTIME_CLASS(CTestItem)));
    EXPECT_FALSE(obs[0]->IsKindOf(RUNTIME_CLASS(CArchDot)));
    EXPECT_EQ(static_cast<CTestItem*>(obs[0])->m_w, 0x1111);
    EXPECT_TRUE(obs[1]->IsKindOf(RUNTIME_CLASS(CArchDot)));
    EXPECT_EQ(static_cast<CTestItem*>(obs[1])->m_w, 0x3333);
    EXPECT_EQ(static_cast<CTestItem*>(obs[2])->m_w, 0x2222);
    // A back-reference yields the very same object, not an equal copy.
    EXPECT_EQ(obs[3], obs[0]);
    EXPECT_EQ(obs[4], nullptr);
    EXPECT_EQ(obs[5], obs[1]);
    // The six slots hold three distinct objects and a null. Slots 3 and 5 repeat slots 0 and 1, so
    // deleting them too would free those objects twice.
    delete obs[0];
    delete obs[1];
    delete obs[2];

    // The typed extraction checks the class.
    CTestItem* pShape = NULL;
    // A CArchDot is accepted for a CTestItem pointer because it derives from it; the opposite case
    // below fails with badClass.
    Load(Cat(ClassRecord(1, "CArchDot"), B({5, 0})), [&](CArchive& ar) { ar >> pShape; });
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->m_w, 5);
    delete pShape;
    EXPECT_EQ(LoadFailure(Cat(ClassRecord(2, "CTestItem"), B({5, 0})),
                          [&](CArchive& ar) {
                              CArchDot* pDot;
                              ar >> pDot;
                          }),
              CArchiveException::badClass);
}

// In a 16-bit tag the top bit marks a class and 0x7FFF announces a 32-bit tag, so 0x7FFE is the
// last index that fits. The 32-bit form marks a class with its own top bit: class 0x8001 is
// written as 0x80008001.
TEST(Archive, IndicesFrom0x7FFFTakeThirtyTwoBits)
{
    CObArray obs;
    // Class CTestItem takes index 1, so object i gets index i + 2 and the last one, i = 0x7FFE,
    // gets 0x8000.
    for (int i = 0; i < 0x7FFF; ++i)
        obs.Add(new CTestItem(static_cast<WORD>(i)));
    CArchDot dot, other;
    Bytes bytes = Store([&](CArchive& ar) {
        for (INT_PTR i = 0; i < obs.GetSize(); ++i)
            ar << obs[i];
        ar << obs[obs.GetSize() - 1] << &dot << &dot << &other;
    });
    // 0x7FFF objects take indices 2 to 0x8000; CArchDot is class 0x8001 and dot object 0x8002.
    size_t nTail = 6 + 14 + 2 + 6 + 6 + 2;
    ASSERT_GT(bytes.size(), nTail);
    Bytes tail(bytes.end() - nTail, bytes.end());
    Bytes expected = B({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00}); // back-reference to index 0x8000
    expected = Cat(expected, ClassRecord(1, "CArchDot"));
    expected = Cat(expected, B({0x00, 0x00}));                               // dot's data
    expected = Cat(expected, B({0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00}));       // dot again
    expected = Cat(expected, B({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80, 0, 0})); // class 0x8001, data
    EXPECT_EQ(tail, expected);

    std::vector<CObject*> loaded;
    Load(bytes, [&](CArchive& ar) {
        // The four extra reads are the repeated last item at 0x7FFF, dot at 0x8000, dot again at
        // 0x8001 and other at 0x8002.
        for (int i = 0; i < 0x7FFF + 4; ++i) {
            CObject* pOb;
            ar >> pOb;
            loaded.push_back(pOb);
        }
    });
    EXPECT_EQ(loaded[0x7FFF], loaded[0x7FFE]);
    EXPECT_EQ(loaded[0x8001], loaded[0x8000]);
    EXPECT_TRUE(loaded[0x8002]->IsKindOf(RUNTIME_CLASS(CArchDot)));
    for (int i = 0; i < 0x7FFF; ++i) {
        EXPECT_EQ(static_cast<CTestItem*>(loaded[i])->m_w, i);
        delete loaded[i];
    }
    // Entries 0x7FFF and 0x8001 are second pointers to objects deleted elsewhere, so they are left
    // out here.
    delete loaded[0x8000];
    delete loaded[0x8002];
    // CObArray holds bare pointers and does not delete its elements.
    for (INT_PTR i = 0; i < obs.GetSize(); ++i)
        delete obs[i];
}

TEST(Archive, SchemasOfLoadedObjects)
{
    // A versionable class reads an older schema and learns which one it was.
    CArchVersioned* pOb = NULL;
    // The record claims schema 3, although the class declares 5.
    Load(Cat(ClassRecord(3, "CArchVersioned"), B({7})), [&](CArchive& ar) { ar >> pOb; });
    ASSERT_NE(pOb, nullptr);
    EXPECT_EQ(pOb->m_nSchemaSeen, 3u);
    EXPECT_EQ(pOb->m_by, 7);
    delete pOb;
    EXPECT_EQ(Store([](CArchive& ar) {
                  CArchVersioned v;
                  ar << &v;
              }),
              Cat(ClassRecord(5, "CArchVersioned"), B({7})));
    // Other classes refuse any schema but their own.
    EXPECT_EQ(LoadFailure(Cat(ClassRecord(3, "CTestItem"), B({0, 0})),
                          [](CArchive& ar) {
                              CObject* p;
                              ar >> p;
                          }),
              CArchiveException::badSchema);
}

TEST(Archive, DamagedStreamsThrowArchiveExceptions)
{
    // The object is deleted at once, so two reads in a row leak nothing. When the read throws, the
    // delete is not reached and p is never used uninitialised.
    auto readObject = [](CArchive& ar) {
        CObject* p;
        ar >> p;
        delete p;
    };
    Bytes shortName = ClassRecord(2, "CTestItem");
    // The length still says 9 but one letter is missing. This counts as a bad class, not as an end
    // of file.
    shortName.pop_back();
    struct Case {
        Bytes bytes;
        int cause;
    } cases[] = {
        {B({0xFF}), CArchiveException::endOfFile},
        {shortName, CArchiveException::badClass},
        {ClassRecord(2, "CTestItem"), CArchiveException::endOfFile}, // no data after the class
        {ClassRecord(1, "CNoSuchClass"), CArchiveException::badClass},
        {B({0x05, 0x00}), CArchiveException::badIndex}, // object never read
        {B({0x01, 0x80}), CArchiveException::badIndex}, // class never read
        {B({0xFF, 0x7F, 0x09}), CArchiveException::endOfFile},
        // Index 2 is an object, index 1 a class: neither may stand for the other.
        {Cat(Cat(ClassRecord(2, "CTestItem"), B({0, 0})), B({0x02, 0x80})), CArchiveException::badIndex},
    };
    // Two reads because the last case gets through the first one and fails on the second; the
    // other cases already throw on the first.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadFailure(c.bytes,
                              [&](CArchive& ar) {
                                  readObject(ar);
                                  readObject(ar);
                              }),
                  c.cause);
    }
    // The reverse mix-up: 0x0001 refers to an object, but index 1 is the class.
    EXPECT_EQ(LoadFailure(Cat(Cat(ClassRecord(2, "CTestItem"), B({0, 0})), B({0x01, 0x00})),
                          [&](CArchive& ar) {
                              readObject(ar);
                              readObject(ar);
                          }),
              CArchiveException::badIndex);
    EXPECT_EQ(LoadFailure(B({0x05, 'a', 'b'}),
                          [](CArchive& ar) {
                              CString s;
                              ar >> s;
                          }),
              CArchiveException::endOfFile);
    // The prefix decodes to a length of 0x0FFFFFFF, about 268 million, with a single character
    // behind it. The expected outcome is the end of the data, not a memory error.
    EXPECT_EQ(LoadFailure(B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}),
                          [](CArchive& ar) {
                              CString s;
                              ar >> s;
                          }),
              CArchiveException::endOfFile);
}

// Lists within lists, each a new object of a class read before: a list of one element
// that is the next list, and an empty list at the bottom.
Bytes NestedLists(int nDepth)
{
    // The outermost list has no class record, since the tests call Serialize on it directly. Its
    // only element introduces CObList as class 1, which the following levels refer to as 0x8001.
    // With nDepth 1 it holds one empty list.
    Bytes bytes = Cat(B({0x01, 0x00}), ClassRecord(0, "CObList"));
    for (int i = 1; i < nDepth; ++i)
        bytes = Cat(bytes, B({0x01, 0x00, 0x01, 0x80}));
    return Cat(bytes, B({0x00, 0x00}));
}

TEST(Archive, ObjectsNestedDeeperThanAnyStoredFormFail)
{
    CObList top;
    // The depth counts objects read through the archive, so the 256 lists inside top just fit, and
    // 257 fail below.
    EXPECT_EQ(Load(NestedLists(256), [&](CArchive& ar) { top.Serialize(ar); }), 0u);
    int nLists = 0;
    for (CObject* pObject = top.GetHead(); pObject; ++nLists) {
        CObList* pList = static_cast<CObList*>(pObject);
        // The next list is fetched before its owner is deleted; a CObList does not delete its
        // elements, so the chain survives each step.
        pObject = pList->IsEmpty() ? NULL : pList->GetHead();
        delete pList;
    }
    EXPECT_EQ(nLists, 256);
    // Far deeper than the stack would hold: a read error, not an overflow.
    EXPECT_EQ(LoadFailure(NestedLists(257), [](CArchive& ar) { CObList().Serialize(ar); }),
              CArchiveException::genericException);
    EXPECT_EQ(LoadFailure(NestedLists(100000), [](CArchive& ar) { CObList().Serialize(ar); }),
              CArchiveException::genericException);
}

TEST(Archive, WrongDirectionThrows)
{
    // LoadFailure always opens the archive for loading, so inserting a value hits the read-only
    // check.
    EXPECT_EQ(LoadFailure(B({0}), [](CArchive& ar) { ar << static_cast<BYTE>(1); }), CArchiveException::readOnly);
    bool thrown = false;
    // Store does not catch exceptions, so this direction needs its own handler, which must also
    // delete the exception.
    try {
        Store([](CArchive& ar) {
            BYTE by;
            ar >> by;
        });
    } catch (CArchiveException* e) {
        thrown = e->m_cause == CArchiveException::writeOnly;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(Archive, SmallBuffersAndLongBlocks)
{
    std::string big(10000, '\0');
    // The pattern repeats only after 256 bytes, so blocks of 128 that are swapped or lost would
    // show.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    Bytes bytes = Store(
        [&](CArchive& ar) {
            // The single byte in front puts the long block off the buffer boundary. With a
            // 128-byte buffer, the 10000 bytes cannot pass through it in one piece.
            ar << static_cast<BYTE>(1);
            ar.Write(big.data(), static_cast<UINT>(big.size()));
            ar << static_cast<DWORD>(0xDEADBEEF);
        },
        128);
    ASSERT_EQ(bytes.size(), 1 + big.size() + 4);
    EXPECT_EQ(memcmp(bytes.data() + 1, big.data(), big.size()), 0);
    std::string back(big.size(), ' ');
    DWORD dw = 0;
    Load(
        bytes,
        [&](CArchive& ar) {
            BYTE by;
            ar >> by;
            EXPECT_EQ(ar.Read(&back[0], static_cast<UINT>(back.size())), back.size());
            ar >> dw;
            // Read at the end of the data returns 0, unlike the extraction operators, which throw.
            EXPECT_EQ(ar.Read(&by, 1), 0u);
        },
        128);
    EXPECT_EQ(back, big);
    EXPECT_EQ(dw, 0xDEADBEEFu);
}

TEST(Archive, FlushGivesUnreadBytesBackToTheFile)
{
    Bytes bytes(100, 0x42);
    // The 4096-byte buffer can take in the whole file at once. Closing the archive moves the file
    // position back to just after the two bytes used, so 98 remain.
    size_t nLeft = Load(bytes, [](CArchive& ar) {
        WORD w;
        ar >> w;
    });
    EXPECT_EQ(nLeft, 98u);
}

} // namespace
