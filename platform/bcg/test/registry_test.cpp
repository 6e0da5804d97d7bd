// The default registry class on the prefix's real registry, and the workspace on top of it.
#include <string>
#include "bcgtest.h"

namespace
{

// A minimal serializable object: its content is a single DWORD, so the tests can tell the four
// content bytes from whatever the archive adds around them.
class CKitValue : public CObject
{
    DECLARE_SERIAL(CKitValue)
public:
    // The default argument also makes this the default constructor, which DECLARE_SERIAL needs to
    // create an object while reading.
    explicit CKitValue(DWORD dw = 0) : m_dw(dw) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_dw;
        else
            ar >> m_dw;
    }
    DWORD m_dw;
};
// The schema number 1 ends up in the bytes stored for an object pointer, so changing it breaks the
// expected "ObjectPtr" value.
IMPLEMENT_SERIAL(CKitValue, CObject, 1)

std::string Hex(const BYTE* p, UINT n)
{
    std::string s;
    // Two hex digits and the terminating zero; a BYTE never needs more.
    char sz[3];
    for (UINT i = 0; i < n; ++i) {
        sprintf(sz, "%02x", p[i]);
        s += sz;
    }
    return s;
}

class RegistryTest : public KitTest
{
protected:
    // The raw bytes of a value of the open key.
    std::string RawHex(CBCGRegistry& reg, LPCTSTR pszName)
    {
        BYTE* pData = NULL;
        UINT nBytes = 0;
        // "missing" cannot be mistaken for data, as it is not made of hex digits.
        if (!reg.Read(pszName, &pData, &nBytes))
            return "missing";
        std::string hex = Hex(pData, nBytes);
        delete[] pData;
        return hex;
    }
};

TEST_F(RegistryTest, WorkspaceEntriesAreRegistryValues)
{
    CBCGWorkspace workspace;
    EXPECT_TRUE(workspace.WriteInt("TraceLevel", 9));
    EXPECT_TRUE(workspace.WriteString("FileTemplate", "C:\\Clips\\rec"));
    double rate = 15.0;
    EXPECT_TRUE(workspace.WriteBinary("RecordRate", reinterpret_cast<LPBYTE>(&rate), sizeof(rate)));
    // From here entries land under "Workspace" in the application's key, while the three written
    // before stay directly in that key.
    workspace.SetRegistryBase("Workspace");
    EXPECT_TRUE(workspace.WriteSectionInt("Bars", "Visible", 1));
    EXPECT_STREQ(workspace.GetRegSectionPath("Bars"), AppPath() + "Workspace\\Bars\\");

    HKEY hKey;
    CString strPath = AppPath();
    strPath.TrimRight('\\');
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, strPath, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    // With no data buffer, RegQueryValueExA only reports type and size. Each call overwrites cb,
    // so the check for 8 belongs to "RecordRate", the size of a double.
    DWORD dwType = 0, cb = 0;
    EXPECT_EQ(RegQueryValueExA(hKey, "TraceLevel", NULL, &dwType, NULL, &cb), ERROR_SUCCESS);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(RegQueryValueExA(hKey, "FileTemplate", NULL, &dwType, NULL, &cb), ERROR_SUCCESS);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(RegQueryValueExA(hKey, "RecordRate", NULL, &dwType, NULL, &cb), ERROR_SUCCESS);
    EXPECT_EQ(dwType, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(cb, 8u);
    RegCloseKey(hKey);

    // Drops the base again, so the first entries are found by name and the one under it needs the
    // full "Workspace\Bars".
    workspace.SetRegistryBase();
    EXPECT_EQ(workspace.GetInt("TraceLevel", 0), 9);
    EXPECT_STREQ(workspace.GetString("FileTemplate"), "C:\\Clips\\rec");
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(workspace.GetBinary("RecordRate", &pData, &nBytes));
    ASSERT_EQ(nBytes, 8u);
    // Exact comparison is fine here: the bytes are copied unchanged and 15.0 has an exact binary
    // form.
    EXPECT_EQ(*reinterpret_cast<double*>(pData), 15.0);
    delete[] pData;
    EXPECT_EQ(workspace.GetSectionInt("Workspace\\Bars", "Visible", 0), 1);
    EXPECT_EQ(workspace.GetInt("Nothing", 4), 4);
    EXPECT_STREQ(workspace.GetString("Nothing", "d"), "d");

    CKitValue value(77), back;
    EXPECT_TRUE(workspace.WriteObject("Object", value));
    EXPECT_TRUE(workspace.GetObject("Object", back));
    EXPECT_EQ(back.m_dw, 77u);
}

TEST_F(RegistryTest, StructuredValuesAndTheirBytes)
{
    CBCGRegistry reg(FALSE, FALSE);
    ASSERT_TRUE(reg.CreateKey(AppPath() + "Values\\"));
    EXPECT_STREQ(reg.GetPath(), AppPath() + "Values\\");

    CPoint point(10, 20);
    CRect rect(1, -2, 300, 400);
    CWordArray words;
    words.Add(0x1234);
    words.Add(0xFFFF);
    CStringList list;
    list.AddTail("a");
    list.AddTail("bc");
    CKitValue value(0x01020304);
    EXPECT_TRUE(reg.Write("Point", point));
    EXPECT_TRUE(reg.Write("Rect", rect));
    EXPECT_TRUE(reg.Write("Words", words));
    EXPECT_TRUE(reg.Write("List", list));
    // The casts choose the overload. Through a reference just the object's content is stored;
    // through a pointer its class is stored too, so that reading can create the object.
    EXPECT_TRUE(reg.Write("ObjectRef", static_cast<CObject&>(value)));
    EXPECT_TRUE(reg.Write("ObjectPtr", static_cast<CObject*>(&value)));
    EXPECT_TRUE(reg.Write("Int", -1));
    EXPECT_TRUE(reg.Write("UInt", static_cast<DWORD>(4294967295u)));

    EXPECT_EQ(RawHex(reg, "Point"), "05000a00000014000000000000000000000000000000");
    // Four little-endian LONGs: -2 is feffffff, 300 (0x12c) is 2c010000 and 400 (0x190) is
    // 90010000.
    EXPECT_EQ(RawHex(reg, "Rect"), "01000000feffffff2c01000090010000");
    // A four-byte count of 2, then each word with its low byte first, so 0x1234 is stored as 3412.
    EXPECT_EQ(RawHex(reg, "Words"), "020000003412ffff");
    // A two-byte count of 2, then each string after its length: 01 61 is "a" and 02 62 63 is "bc".
    EXPECT_EQ(RawHex(reg, "List"), "02000161026263");
    EXPECT_EQ(RawHex(reg, "ObjectRef"), "04030201");
    // The MFC archive form: ffff announces a new class, 0100 is schema 1, 0900 the length of the
    // name, then "CKitValue" in ASCII and last the same four content bytes as above.
    EXPECT_EQ(RawHex(reg, "ObjectPtr"), "ffff01000900434b697456616c756504030201");

    // Everything reads back, through an instance that only reads.
    CBCGRegistry reader(FALSE, TRUE);
    ASSERT_TRUE(reader.Open(AppPath() + "Values"));
    CPoint pointBack;
    CRect rectBack;
    CWordArray wordsBack;
    CStringList listBack;
    // An old entry shows that reading replaces the list: with appending the count would be 3.
    listBack.AddTail("old");
    CKitValue valueBack;
    CObject* pObject = NULL;
    int nInt = 0;
    DWORD dwUInt = 0;
    EXPECT_TRUE(reader.Read("Point", pointBack));
    EXPECT_EQ(pointBack, point);
    EXPECT_TRUE(reader.Read("Rect", rectBack));
    EXPECT_EQ(rectBack, rect);
    EXPECT_TRUE(reader.Read("Words", wordsBack));
    ASSERT_EQ(wordsBack.GetSize(), 2);
    EXPECT_EQ(wordsBack[1], 0xFFFF);
    EXPECT_TRUE(reader.Read("List", listBack));
    ASSERT_EQ(listBack.GetCount(), 2);
    EXPECT_STREQ(listBack.GetTail(), "bc");
    EXPECT_TRUE(reader.Read("ObjectRef", static_cast<CObject&>(valueBack)));
    EXPECT_EQ(valueBack.m_dw, 0x01020304u);
    // The read creates the object and hands it over, hence the delete below.
    ASSERT_TRUE(reader.Read("ObjectPtr", pObject));
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CKitValue)));
    EXPECT_EQ(static_cast<CKitValue*>(pObject)->m_dw, 0x01020304u);
    delete pObject;
    EXPECT_TRUE(reader.Read("Int", nInt));
    EXPECT_EQ(nInt, -1);
    EXPECT_TRUE(reader.Read("UInt", dwUInt));
    EXPECT_EQ(dwUInt, 4294967295u);

    // Values of the wrong form or size are refused and leave the variable alone.
    EXPECT_FALSE(reader.Read("Point", wordsBack)); // its count would need far more bytes
    EXPECT_FALSE(reader.Read("Int", rectBack));
    EXPECT_EQ(rectBack, rect);
    CString text("x");
    // The string differs from the other variables here: a refused read leaves it empty.
    EXPECT_FALSE(reader.Read("Int", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(reader.Read("Point", nInt));
    EXPECT_EQ(nInt, -1);
    // Eight bytes are half of the sixteen a rectangle takes.
    BYTE shortRect[8] = {};
    EXPECT_TRUE(reg.Write("Short", shortRect, sizeof(shortRect)));
    EXPECT_FALSE(reader.Read("Short", rectBack));
    EXPECT_FALSE(reader.Read("Short", pointBack));
    // Three bytes are too few for the four-byte count of a word array. Read as an object, the
    // leading 5 refers back to an earlier object in an archive that has none.
    BYTE badCount[3] = {0x05, 0x00, 0x01};
    EXPECT_TRUE(reg.Write("BadCount", badCount, sizeof(badCount)));
    CDWordArray dwords;
    EXPECT_FALSE(reader.Read("BadCount", dwords));
    EXPECT_FALSE(reader.Read("BadCount", wordsBack));
    EXPECT_FALSE(reader.Read("BadCount", pObject)); // object index 5 was never read
}

TEST_F(RegistryTest, KeysValuesAndTheReadOnlyFlag)
{
    CBCGRegistry reg(FALSE, FALSE);
    // One call makes both levels, "Tree" and "Leaf" below it.
    ASSERT_TRUE(reg.CreateKey(AppPath() + "Tree\\Leaf"));
    EXPECT_TRUE(reg.Write("One", 1));
    EXPECT_TRUE(reg.Write("Two", "2"));
    CStringArray names;
    EXPECT_TRUE(reg.ReadKeyValues(names));
    EXPECT_EQ(names.GetSize(), 2);
    EXPECT_TRUE(reg.VerifyValue("One"));
    EXPECT_TRUE(reg.DeleteValue("One"));
    EXPECT_FALSE(reg.VerifyValue("One"));
    EXPECT_FALSE(reg.DeleteValue("One"));
    // The same instance moves to the parent key, so the subkeys listed next are those of "Tree".
    ASSERT_TRUE(reg.Open(AppPath() + "Tree"));
    CStringArray subKeys;
    EXPECT_TRUE(reg.ReadSubKeys(subKeys));
    ASSERT_EQ(subKeys.GetSize(), 1);
    EXPECT_STREQ(subKeys[0], "Leaf");

    CBCGRegistry readOnly(FALSE, TRUE);
    // The flag makes the instance itself refuse changes: the same user has just written under this
    // path through reg.
    EXPECT_FALSE(readOnly.CreateKey(AppPath() + "Other"));
    EXPECT_TRUE(readOnly.Open(AppPath() + "Tree\\Leaf"));
    EXPECT_FALSE(readOnly.Write("Three", 3));
    EXPECT_FALSE(readOnly.DeleteValue("Two"));
    EXPECT_FALSE(readOnly.DeleteKey(AppPath() + "Tree"));
    CString two;
    EXPECT_TRUE(readOnly.Read("Two", two));
    EXPECT_STREQ(two, "2");
    EXPECT_FALSE(readOnly.Open(AppPath() + "Missing"));
    EXPECT_FALSE(readOnly.Read("Two", two)); // the failed open left no key

    // VerifyKey and DeleteKey take a full path, so they work with no key open.
    reg.Close();
    EXPECT_TRUE(reg.VerifyKey(AppPath() + "Tree\\Leaf"));
    // "Tree" still holds "Leaf", so this also checks that subkeys are deleted with it; the plain
    // Windows call RegDeleteKey refuses a key that has any.
    EXPECT_TRUE(reg.DeleteKey(AppPath() + "Tree"));
    EXPECT_FALSE(reg.VerifyKey(AppPath() + "Tree"));
    EXPECT_FALSE(reg.DeleteKey(""));
}

} // namespace
