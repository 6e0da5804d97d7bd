// The run-time class switch: every registry object the kit makes is of the chosen class.
#include <map>
#include <string>
#include <vector>
#include "bcgtest.h"

namespace
{

// Keeps values in memory and records every call it receives.
class CRecordingRegistry : public CBCGRegistry
{
    // The macro gives the class a CreateObject that calls the default constructor, so an object
    // can be made from the CRuntimeClass pointer alone. CNotCreatable below has no such function.
    DECLARE_DYNCREATE(CRecordingRegistry)
public:
    // Calls and values are static because the kit makes and deletes its registry objects itself. A
    // value written through one object must still be found by the next, and the test reads the log
    // after they are gone.
    static std::vector<std::string> s_calls;
    static std::map<std::string, std::string> s_values;
    static int s_nLive;

    CRecordingRegistry() { ++s_nLive; }
    ~CRecordingRegistry() override { --s_nLive; }

    // Fails on a read-only object, so a write that asked for the wrong access would show up as a
    // failed write. Open, by contrast, accepts any path, and a missing entry shows only in Read.
    BOOL CreateKey(LPCTSTR pszPath) override
    {
        Record("CreateKey", pszPath);
        // Key() builds its map key from this path, so it has to be set before a Read or Write.
        m_sPath = pszPath;
        return !m_bReadOnly;
    }
    BOOL Open(LPCTSTR pszPath) override
    {
        Record("Open", pszPath);
        m_sPath = pszPath;
        return TRUE;
    }
    BOOL Write(LPCTSTR pszKey, int iVal) override
    {
        Record("WriteInt", pszKey);
        // Numbers are kept as decimal text: -3 is stored as "-3" and std::stoi turns it back. The
        // three kinds share one map, so a later write under the same path and name replaces the
        // earlier one whatever its kind.
        s_values[Key(pszKey)] = std::to_string(iVal);
        return TRUE;
    }
    BOOL Write(LPCTSTR pszKey, LPCTSTR pszVal) override
    {
        Record("WriteString", pszKey);
        s_values[Key(pszKey)] = pszVal;
        return TRUE;
    }
    BOOL Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes) override
    {
        Record("WriteBinary", pszKey);
        // The length is passed because the data may hold zeros: {1, 0, 2} is kept as three bytes,
        // where a plain C string would end after the first.
        s_values[Key(pszKey)] = std::string(reinterpret_cast<char*>(pData), nBytes);
        return TRUE;
    }
    BOOL Read(LPCTSTR pszKey, int& iVal) override
    {
        Record("ReadInt", pszKey);
        auto found = s_values.find(Key(pszKey));
        // iVal keeps the caller's value when the entry is missing.
        if (found == s_values.end())
            return FALSE;
        iVal = std::stoi(found->second);
        return TRUE;
    }
    BOOL Read(LPCTSTR pszKey, CString& sVal) override
    {
        Record("ReadString", pszKey);
        auto found = s_values.find(Key(pszKey));
        // A missing string empties sVal, unlike the number above, so the "dflt" expected below
        // cannot come from this class.
        sVal = found == s_values.end() ? "" : found->second.c_str();
        return found != s_values.end();
    }
    // On success the caller owns the buffer and frees it with delete[]. When the entry is missing,
    // neither output is touched.
    BOOL Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes) override
    {
        Record("ReadBinary", pszKey);
        auto found = s_values.find(Key(pszKey));
        if (found == s_values.end())
            return FALSE;
        *pBytes = static_cast<UINT>(found->second.size());
        *ppData = new BYTE[*pBytes + 1];
        // The buffer is one byte longer than the data, but that byte is neither set nor counted in
        // *pBytes.
        memcpy(*ppData, found->second.data(), *pBytes);
        return TRUE;
    }

private:
    // Joins path and name, so equal names in different sections stay separate entries.
    std::string Key(LPCTSTR pszKey) const { return std::string(m_sPath) + "|" + pszKey; }
    // Adds the object's access to each call, as in "ReadInt(Count) ro", so comparing the log also
    // checks how each object was made.
    void Record(const char* op, LPCTSTR arg)
    {
        s_calls.push_back(std::string(op) + "(" + arg + ")" + (m_bAdmin ? " admin" : "") +
                          (m_bReadOnly ? " ro" : " rw"));
    }
};
IMPLEMENT_DYNCREATE(CRecordingRegistry, CBCGRegistry)
std::vector<std::string> CRecordingRegistry::s_calls;
std::map<std::string, std::string> CRecordingRegistry::s_values;
int CRecordingRegistry::s_nLive = 0;

class CNotCreatable : public CBCGRegistry
{
    // Gives run-time type information, enough for IsKindOf, but no CreateObject function.
    DECLARE_DYNAMIC(CNotCreatable)
};
IMPLEMENT_DYNAMIC(CNotCreatable, CBCGRegistry)

class SwitchTest : public KitTest
{
};

TEST_F(SwitchTest, WorkspaceEntriesGoThroughTheChosenClass)
{
    // An ASSERT, since with the switch refused the writes below would go to another registry
    // class.
    ASSERT_TRUE(CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CRecordingRegistry)));
    EXPECT_EQ(CBCGRegistrySP::GetRuntimeClass(), RUNTIME_CLASS(CRecordingRegistry));
    CRecordingRegistry::s_calls.clear();
    CRecordingRegistry::s_values.clear();

    CBCGWorkspace workspace;
    EXPECT_TRUE(workspace.WriteInt("Count", -3));
    EXPECT_TRUE(workspace.WriteString("Name", "text"));
    BYTE data[3] = {1, 0, 2};
    EXPECT_TRUE(workspace.WriteBinary("Block", data, sizeof(data)));
    EXPECT_EQ(workspace.GetInt("Count", 9), -3);
    EXPECT_EQ(workspace.GetInt("Missing", 9), 9);
    EXPECT_STREQ(workspace.GetString("Name"), "text");
    EXPECT_STREQ(workspace.GetString("None", "dflt"), "dflt");
    LPBYTE pRead = NULL;
    UINT nRead = 0;
    ASSERT_TRUE(workspace.GetBinary("Block", &pRead, &nRead));
    ASSERT_EQ(nRead, 3u);
    EXPECT_EQ(pRead[2], 2);
    delete[] pRead;
    // pRead still holds the freed address here, so the nullptr check shows that GetBinary resets
    // it even when it fails.
    EXPECT_FALSE(workspace.GetBinary("Nothing", &pRead, &nRead));
    EXPECT_EQ(pRead, nullptr);
    EXPECT_EQ(workspace.WriteSectionInt("Sub", "Deep", 1), TRUE);

    // Writes create the key on a read-write object; reads open it on a read-only one.
    std::string app = std::string(AppPath());
    std::vector<std::string> expected = {
        "CreateKey(" + app + ") rw", "WriteInt(Count) rw",     "CreateKey(" + app + ") rw",      "WriteString(Name) rw",
        "CreateKey(" + app + ") rw", "WriteBinary(Block) rw",  "Open(" + app + ") ro",           "ReadInt(Count) ro",
        "Open(" + app + ") ro",      "ReadInt(Missing) ro",    "Open(" + app + ") ro",           "ReadString(Name) ro",
        "Open(" + app + ") ro",      "ReadString(None) ro",    "Open(" + app + ") ro",           "ReadBinary(Block) ro",
        "Open(" + app + ") ro",      "ReadBinary(Nothing) ro", "CreateKey(" + app + "Sub\\) rw", "WriteInt(Deep) rw",
    };
    // The ten workspace calls give twenty entries, a key call and a value call each. Comparing
    // whole vectors also catches an extra or reordered call.
    EXPECT_EQ(CRecordingRegistry::s_calls, expected);
    EXPECT_EQ(CRecordingRegistry::s_nLive, 0); // every object made was deleted again

    // Nothing reached the real registry.
    CBCGRegistrySP::SetRuntimeClass(NULL);
    CBCGRegistrySP regSP;
    EXPECT_TRUE(regSP.Create(FALSE, TRUE).IsKindOf(RUNTIME_CLASS(CBCGRegistry)));
    // The check above would also pass for CRecordingRegistry, which derives from CBCGRegistry, so
    // this one is needed to show that NULL brought the default back.
    EXPECT_FALSE(regSP.Create(FALSE, TRUE).IsKindOf(RUNTIME_CLASS(CRecordingRegistry)));
    EXPECT_FALSE(regSP.Create(FALSE, TRUE).VerifyKey(AppPath()));
}

TEST_F(SwitchTest, OnlyCreatableRegistryClassesAreAccepted)
{
    EXPECT_FALSE(CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CObject)));
    CNotCreatable notCreatable; // a registry class, but the kit could not create it
    EXPECT_TRUE(notCreatable.IsKindOf(RUNTIME_CLASS(CBCGRegistry)));
    EXPECT_FALSE(CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CNotCreatable)));
    // The two refused classes have left the default choice in place.
    EXPECT_EQ(CBCGRegistrySP::GetRuntimeClass(), RUNTIME_CLASS(CBCGRegistry));
    ASSERT_TRUE(CBCGRegistrySP::SetRuntimeClass(RUNTIME_CLASS(CRecordingRegistry)));
    CBCGRegistrySP regSP;
    // The arguments are admin and read-only, in that order, as the checks below show.
    CBCGRegistry& reg = regSP.Create(TRUE, FALSE);
    EXPECT_TRUE(reg.IsKindOf(RUNTIME_CLASS(CRecordingRegistry)));
    EXPECT_TRUE(reg.IsAdmin());
    EXPECT_FALSE(reg.IsReadOnly());
}

} // namespace
