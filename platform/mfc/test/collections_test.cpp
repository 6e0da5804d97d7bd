// Arrays, lists and maps: growth, positions, iteration order and serialisation.
#include <afxtempl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "archtest.h"
#include "testitem.h"

namespace
{

// Checks the growth, order and editing of arrays, lists and maps, then the bytes they serialise
// to. CProbeArray exposes the allocated size, which the growth test compares with a table of
// steps. The serialisation tests use Store, Load and LoadFailure; collections written through one
// archive share its table of objects and must be loaded in the order they were stored. The object
// collections hold bare pointers, so the tests free loaded objects themselves, once for each
// distinct object.
template <class TYPE, class ARG_TYPE> class CProbeArray : public CArray<TYPE, ARG_TYPE>
{
public:
    // m_nMaxSize is a member of a base that depends on the template arguments, so it is found only
    // through this->.
    INT_PTR Capacity() const { return this->m_nMaxSize; }
};

TEST(Array, GrowthFollowsTheGrowBy)
{
    CProbeArray<int, int> a;
    std::vector<INT_PTR> capacities;
    // Records a capacity only when it changes. An eighth first exceeds 4 at size 41: 41/8 is 5,
    // giving 46, and later 91/8 is 11, giving 102, enough for the 100 elements.
    for (int i = 0; i < 100; ++i) {
        a.Add(i);
        if (capacities.empty() || capacities.back() != a.Capacity())
            capacities.push_back(a.Capacity());
    }
    // The first block fits what is asked; then steps of an eighth of the size, 4 at least.
    EXPECT_EQ(capacities,
              (std::vector<INT_PTR>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 46, 51, 57, 64, 72, 81, 91, 102}));
    CProbeArray<int, int> b;
    // With a grow-by of 50 the first block already has 50 slots although one is needed, and size
    // 51 adds one step of 50.
    b.SetSize(0, 50);
    b.Add(1);
    EXPECT_EQ(b.Capacity(), 50);
    b.SetSize(51);
    EXPECT_EQ(b.Capacity(), 100);
    // Setting the size to 0 releases the block instead of keeping it for reuse.
    b.SetSize(0);
    EXPECT_EQ(b.Capacity(), 0);
}

TEST(Array, InsertRemoveAndRanges)
{
    CArray<CString, LPCTSTR> a;
    a.Add("b");
    a.InsertAt(0, "a");
    // Index 2 equals the size at this point, so this insertion appends.
    a.InsertAt(2, "d");
    a.InsertAt(2, "c", 2);
    // Growing from 5 elements to reach index 7 leaves 5 and 6 as empty strings.
    a.SetAtGrow(7, "h");
    ASSERT_EQ(a.GetSize(), 8);
    std::string joined;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        joined += std::string(a[i]) + ",";
    EXPECT_EQ(joined, "a,b,c,c,d,,,h,");
    // Removes three elements from index 2 on, both "c" and the "d", so the empty strings move up
    // to index 2.
    a.RemoveAt(2, 3);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_STREQ(a[2], "");
    EXPECT_STREQ(a.GetAt(a.GetUpperBound()), "h");

    // An element of the array itself can be added while the array grows.
    for (int i = 0; i < 50; ++i)
        a.Add(a[0]);
    EXPECT_STREQ(a[54], "a");

    CArray<CString, LPCTSTR> copy;
    copy.Copy(a);
    copy.Append(a);
    EXPECT_EQ(copy.GetSize(), 110);
    // Inserts the 55 elements of a at index 1: they occupy 1 to 55, and the former element 1 moves
    // to 56.
    copy.InsertAt(1, &a);
    EXPECT_EQ(copy.GetSize(), 165);
    EXPECT_STREQ(copy[2], "b");  // the inserted copy starts at 1
    EXPECT_STREQ(copy[56], "b"); // the old second element follows it

    // The nearest invalid index at either end; 165 is the size itself.
    for (auto bad : {-1, 165}) {
        bool thrown = false;
        try {
            copy.GetAt(bad);
        } catch (CInvalidArgException* e) {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown) << bad;
    }
}

TEST(List, PositionsAndEditing)
{
    // Nodes are allocated in blocks of four, so the 25 strings added further down need seven
    // blocks.
    CStringList list(4);
    list.AddTail("b");
    list.AddHead("a");
    // The position stays valid while neighbours are inserted or removed, which the rest of the
    // test relies on.
    POSITION posC = list.AddTail("c");
    list.InsertBefore(posC, "b2");
    list.InsertAfter(posC, "d");
    auto contents = [&list] {
        std::string s;
        // GetNext returns the current element and moves pos on; pos becomes NULL after the last
        // one.
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
            s += std::string(list.GetNext(pos)) + ",";
        return s;
    };
    EXPECT_EQ(contents(), "a,b,b2,c,d,");
    std::string backwards;
    for (POSITION pos = list.GetTailPosition(); pos != NULL;)
        backwards += std::string(list.GetPrev(pos));
    EXPECT_EQ(backwards, "dcb2ba");
    EXPECT_EQ(list.Find("c"), posC);
    // The search starts after the given position, so the head itself is not found.
    EXPECT_EQ(list.Find("a", list.GetHeadPosition()), nullptr);
    EXPECT_EQ(list.FindIndex(3), posC);
    // Indices start at 0, so 5 is one past the last of the five elements.
    EXPECT_EQ(list.FindIndex(5), nullptr);
    list.SetAt(posC, "C");
    list.RemoveAt(list.Find("b2"));
    EXPECT_STREQ(list.RemoveHead(), "a");
    EXPECT_STREQ(list.RemoveTail(), "d");
    EXPECT_EQ(contents(), "b,C,");
    EXPECT_EQ(list.GetCount(), 2);

    // Emptied and filled again past several blocks.
    list.RemoveAll();
    for (int i = 0; i < 25; ++i)
        list.AddTail(CString('x', i));
    EXPECT_EQ(list.GetCount(), 25);
    EXPECT_EQ(list.GetTail().GetLength(), 24);
    while (!list.IsEmpty())
        list.RemoveHead();
    bool thrown = false;
    try {
        list.GetHead();
    } catch (CInvalidArgException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

class CListNode : public CObject
{
public:
    explicit CListNode(int n) : m_n(n) {}
    int m_n;
};

TEST(TypedCollections, PointersOfTheirOwnType)
{
    CTypedPtrList<CObList, CListNode*> nodes(10);
    // These live on the stack: the collections store the pointers and must not delete them.
    CListNode one(1), two(2);
    nodes.AddTail(&one);
    nodes.AddTail(&two);
    int sum = 0;
    for (POSITION pos = nodes.GetHeadPosition(); pos != NULL;)
        sum += nodes.GetNext(pos)->m_n;
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(nodes.RemoveHead()->m_n, 1);

    CTypedPtrArray<CPtrArray, CListNode*> array;
    array.Add(&two);
    array.Add(&one);
    EXPECT_EQ(array[1]->m_n, 1);
    array[0] = &one;
    EXPECT_EQ(array.GetAt(0), &one);

    CTypedPtrMap<CMapStringToPtr, CString, CListNode*> map;
    map.SetAt("two", &two);
    map["one"] = &one;
    CListNode* pFound = NULL;
    EXPECT_TRUE(map.Lookup("two", pFound));
    EXPECT_EQ(pFound, &two);
    EXPECT_FALSE(map.Lookup("three", pFound));
    int nSeen = 0;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        CString key;
        CListNode* pNode;
        map.GetNextAssoc(pos, key, pNode);
        // Looks the node up by key, since the test makes no assumption about the iteration order.
        EXPECT_EQ(key == "one" ? &one : &two, pNode);
        ++nSeen;
    }
    EXPECT_EQ(nSeen, 2);
}

TEST(Map, BucketOrderAndEditing)
{
    CMapStringToString map;
    const char* keys[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
    for (const char* key : keys)
        map[key] = CString(key).MakeUpper();
    EXPECT_EQ(map.GetCount(), 8);
    EXPECT_EQ(map.GetHashTableSize(), 17u);

    // Iteration runs bucket by bucket; within a bucket the newest key comes first.
    std::vector<std::string> expected;
    // The expected order is computed with HashKey instead of being written out, so it stays right
    // if the hash changes. 17 has to match the table size checked above.
    for (UINT bucket = 0; bucket < 17; ++bucket) {
        // Counts down because new entries go to the front of their bucket.
        for (int i = 7; i >= 0; --i) {
            if (HashKey(keys[i]) % 17 == bucket)
                expected.push_back(keys[i]);
        }
    }
    std::vector<std::string> seen;
    for (POSITION pos = map.GetStartPosition(); pos != NULL;) {
        CString key, value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, CString(key).MakeUpper());
        seen.push_back(std::string(key));
    }
    EXPECT_EQ(seen, expected);

    CString value;
    EXPECT_TRUE(map.Lookup("gamma", value));
    EXPECT_STREQ(value, "GAMMA");
    EXPECT_TRUE(map.RemoveKey("gamma"));
    EXPECT_FALSE(map.RemoveKey("gamma"));
    EXPECT_FALSE(map.Lookup("gamma", value));
    map.SetAt("alpha", "first");
    EXPECT_STREQ(map["alpha"], "first");
    // Replacing the value of "alpha" adds no entry: 8 keys less "gamma" are 7.
    EXPECT_EQ(map.GetCount(), 7);
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // The table size is set while the map is empty, before the next insertion allocates the table.
    map.InitHashTable(101);
    map["x"] = "y";
    EXPECT_EQ(map.GetHashTableSize(), 101u);

    CMap<int, int, double, double> numbers;
    // Indexing creates a missing entry; the second use finds it, so 0.5 + 1 gives 1.5.
    numbers[3] = 0.5;
    numbers[3] += 1;
    double d = 0;
    EXPECT_TRUE(numbers.Lookup(3, d));
    EXPECT_EQ(d, 1.5);
}

TEST(CollectionSerialization, CountThenElements)
{
    CDWordArray dwords;
    for (DWORD v : {10u, 20u, 0u, 0u, 0u})
        dwords.Add(v);
    Bytes bytes = Store([&](CArchive& ar) { dwords.Serialize(ar); });
    Bytes expected = {5, 0, 10, 0, 0, 0, 20, 0, 0, 0};
    // Pads to 2 bytes of count and 5 times 4 of elements, 22 in all; the added zeros are the upper
    // half of nothing but the three zero elements.
    expected.resize(22, 0);
    EXPECT_EQ(bytes, expected);
    CDWordArray back;
    // Loading must replace this element, not append to it: the size below is 5, not 6.
    back.Add(99);
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 5);
    EXPECT_EQ(back[1], 20u);

    CStringArray strings;
    strings.Add("ab");
    strings.Add("");
    CStringList list;
    list.AddTail("xyz");
    Bytes text = Store([&](CArchive& ar) {
        strings.Serialize(ar);
        list.Serialize(ar);
    });
    // Arrays and lists share one layout: a WORD count, then strings with a length byte. The empty
    // string is the lone 0 before the second count.
    EXPECT_EQ(text, (Bytes{2, 0, 2, 'a', 'b', 0, 1, 0, 3, 'x', 'y', 'z'}));
    CStringArray stringsBack;
    CStringList listBack;
    Load(text, [&](CArchive& ar) {
        stringsBack.Serialize(ar);
        listBack.Serialize(ar);
    });
    EXPECT_EQ(stringsBack.GetSize(), 2);
    EXPECT_STREQ(stringsBack[0], "ab");
    EXPECT_STREQ(listBack.GetHead(), "xyz");

    CMapStringToString map;
    map["k"] = "v";
    // A map writes its count, then the key and value of each entry.
    EXPECT_EQ(Store([&](CArchive& ar) { map.Serialize(ar); }), (Bytes{1, 0, 1, 'k', 1, 'v'}));

    CWordArray words;
    words.Add(0x1234);
    CByteArray bytesArray;
    bytesArray.Add(0xAB);
    EXPECT_EQ(Store([&](CArchive& ar) {
                  words.Serialize(ar);
                  bytesArray.Serialize(ar);
              }),
              (Bytes{1, 0, 0x34, 0x12, 1, 0, 0xAB}));

    // A count that promises more than there is fails at the end of the data, also a count
    // whose elements would not fit in memory or in a signed size: the arrays grow with the
    // elements that arrive.
    const Bytes counts[] = {{3, 0, 1},
                            {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1},
                            {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 1},
                            {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 1}};
    // After the 0xFFFF escape the large counts are 0xFFFFFFFF, 0x3FFFFFFF and 0x10000000. The one
    // byte behind them is too short for a DWORD, a WORD or an object tag, and for a string it
    // promises a character that is not there.
    for (const Bytes& count : counts) {
        EXPECT_EQ(LoadFailure(count, [](CArchive& ar) { CDWordArray().Serialize(ar); }), CArchiveException::endOfFile);
        EXPECT_EQ(LoadFailure(count, [](CArchive& ar) { CWordArray().Serialize(ar); }), CArchiveException::endOfFile);
        EXPECT_EQ(LoadFailure(count, [](CArchive& ar) { CStringArray().Serialize(ar); }), CArchiveException::endOfFile);
        EXPECT_EQ(LoadFailure(count, [](CArchive& ar) { CObArray().Serialize(ar); }), CArchiveException::endOfFile);
    }
}

TEST(CollectionSerialization, ObjectCollectionsWriteObjectRecords)
{
    CTestItem a(7), b(8);
    CObArray array;
    array.Add(&a);
    array.Add(&b);
    array.Add(&a);
    CObList list;
    list.AddTail(&b);
    CMapStringToOb map;
    map["n"] = NULL;
    Bytes bytes = Store([&](CArchive& ar) {
        array.Serialize(ar);
        list.Serialize(ar);
        map.Serialize(ar);
    });
    // Class CTestItem is index 1, a is 2 and b is 3. The array's third element is thus just 02 00,
    // and the list, in the same archive, writes b as 03 00. The map's null value is 00 00.
    Bytes expected = {3, 0,    0xFF, 0xFF, 2, 0, 9, 0, 'C', 'T', 'e', 's', 't', 'I', 't', 'e', 'm', 7,
                      0, 0x01, 0x80, 8,    0, 2, 0, 1, 0,   3,   0,   1,   0,   1,   'n', 0,   0};
    EXPECT_EQ(bytes, expected);

    CObArray arrayBack;
    CObList listBack;
    CMapStringToOb mapBack;
    Load(bytes, [&](CArchive& ar) {
        arrayBack.Serialize(ar);
        listBack.Serialize(ar);
        mapBack.Serialize(ar);
    });
    ASSERT_EQ(arrayBack.GetSize(), 3);
    EXPECT_EQ(arrayBack[0], arrayBack[2]);
    EXPECT_EQ(static_cast<CTestItem*>(arrayBack[1])->m_w, 8);
    EXPECT_EQ(listBack.GetHead(), arrayBack[1]);
    // Starts as a valid pointer, so a NULL afterwards proves that Lookup wrote the stored value.
    CObject* pNull = &a;
    EXPECT_TRUE(mapBack.Lookup("n", pNull));
    EXPECT_EQ(pNull, nullptr);
    // Two objects were created; the third array element and the list's head point to the same
    // ones.
    delete arrayBack[0];
    delete arrayBack[1];
}

} // namespace
