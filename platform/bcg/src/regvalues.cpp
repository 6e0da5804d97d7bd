// CBCGRegistry: structured values stored as bytes through the kit's own byte write and read,
// so that a replacement class that keeps bytes gets all of them.
#include "BCGRegistry.h"
#include <functional>

namespace
{
// The bytes that the store function writes through a framework archive.
bool StoreBytes(const std::function<void(CArchive&)>& store, CByteArray& bytes)
{
    // Archive and file errors are thrown as CException pointers. Catching them here turns a failed
    // store into false, so the callers' && stops before anything is written under the key.
    try {
        CMemFile file(1024);
        CArchive ar(&file, CArchive::store, 4096);
        store(ar);
        // Close flushes what is still in the archive's 4096-byte buffer. Without it GetLength
        // would miss the tail of the value, or all of a short one.
        ar.Close();
        bytes.SetSize(static_cast<INT_PTR>(file.GetLength()));
        // Writing left the position at the end of the file, so the read below would return nothing
        // without the rewind.
        file.SeekToBegin();
        if (bytes.GetSize() > 0)
            file.Read(bytes.GetData(), static_cast<UINT>(bytes.GetSize()));
        return true;
    } catch (CException* e) {
        TRACE("CBCGRegistry: a value could not be stored\n");
        e->Delete();
        return false;
    }
}

// Runs the load function over a framework archive of the bytes; false on any archive error.
bool LoadBytes(BYTE* pData, UINT nBytes, const std::function<void(CArchive&)>& load)
{
    try {
        // The file is attached to the caller's buffer and neither grows nor frees it, so pData
        // must outlive this call. Reading past nBytes throws and ends as false.
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load, 4096);
        load(ar);
        ar.Close();
        return true;
    } catch (CException* e) {
        TRACE("CBCGRegistry: a stored value could not be read\n");
        e->Delete();
        return false;
    }
}
} // namespace

// Operator << stores the object's class along with its contents, so the CObject*& reader can
// create the object itself. The CObject& overload stores contents alone and its reader must supply
// an object of the right class, so the two formats can't be mixed.
BOOL CBCGRegistry::Write(LPCTSTR pszKey, CObject* pObj)
{
    CByteArray bytes;
    return StoreBytes([pObj](CArchive& ar) { ar << pObj; }, bytes) &&
           Write(pszKey, bytes.GetData(), static_cast<UINT>(bytes.GetSize()));
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CObject& obj)
{
    CByteArray bytes;
    return StoreBytes([&obj](CArchive& ar) { obj.Serialize(ar); }, bytes) &&
           Write(pszKey, bytes.GetData(), static_cast<UINT>(bytes.GetSize()));
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CStringList& scStringList)
{
    // The cast picks the CObject& overload; without it this call would resolve to this same
    // function and never end. The other container overloads below depend on it too.
    return Write(pszKey, static_cast<CObject&>(scStringList));
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CPoint& point)
{
    CDWordArray dwcArray;
    // SetSize zeroes the elements that aren't assigned, so the point (3, 7) is stored as 3, 7, 0,
    // 0, 0. The reader asks for at least two elements and ignores the rest.
    dwcArray.SetSize(5);
    dwcArray[0] = static_cast<DWORD>(point.x);
    dwcArray[1] = static_cast<DWORD>(point.y);
    return Write(pszKey, static_cast<CObject&>(dwcArray));
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CRect& rect)
{
    // Stored raw, with no archive around it: 16 bytes in the order left, top, right, bottom, which
    // the CRect reader expects.
    LONG values[4] = {rect.left, rect.top, rect.right, rect.bottom};
    return Write(pszKey, reinterpret_cast<LPBYTE>(values), sizeof(values));
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CWordArray& wcArray)
{
    CByteArray bytes;
    return StoreBytes(
               [&wcArray](CArchive& ar) {
                   // This layout is the function's own, a DWORD count and then the words, so {5,
                   // 9} takes 4 + 2 * 2 = 8 bytes. The CWordArray reader parses the same layout,
                   // so change both together.
                   ar << static_cast<DWORD>(wcArray.GetSize());
                   for (INT_PTR i = 0; i < wcArray.GetSize(); ++i)
                       ar << wcArray[i];
               },
               bytes) &&
           Write(pszKey, bytes.GetData(), static_cast<UINT>(bytes.GetSize()));
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, CStringArray& scArray)
{
    return Write(pszKey, static_cast<CObject&>(scArray));
}
BOOL CBCGRegistry::Write(LPCTSTR pszKey, CByteArray& bcArray)
{
    return Write(pszKey, static_cast<CObject&>(bcArray));
}
BOOL CBCGRegistry::Write(LPCTSTR pszKey, CDWordArray& dwcArray)
{
    return Write(pszKey, static_cast<CObject&>(dwcArray));
}
BOOL CBCGRegistry::Write(LPCTSTR pszKey, CObList& list)
{
    return Write(pszKey, static_cast<CObject&>(list));
}
BOOL CBCGRegistry::Write(LPCTSTR pszKey, CMapStringToString& mpStrings)
{
    return Write(pszKey, static_cast<CObject&>(mpStrings));
}

namespace
{
// The value's bytes, freed when done.
struct StoredBytes {
    BYTE* pData = NULL;
    UINT nBytes = 0;
    // Deleting NULL does nothing, so a Read that fails before setting pData needs no special case.
    ~StoredBytes() { delete[] pData; }
};
} // namespace

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CObject*& pObj)
{
    StoredBytes stored;
    // Read into a local first, so the caller's pointer changes only on success. The old pointer is
    // overwritten, not deleted, and the new object is the caller's to delete; it can be NULL if a
    // null pointer was stored.
    CObject* pRead = NULL;
    if (!Read(pszKey, &stored.pData, &stored.nBytes) ||
        !LoadBytes(stored.pData, stored.nBytes, [&pRead](CArchive& ar) { ar >> pRead; }))
        return FALSE;
    pObj = pRead;
    return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CObject& obj)
{
    StoredBytes stored;
    return Read(pszKey, &stored.pData, &stored.nBytes) &&
           LoadBytes(stored.pData, stored.nBytes, [&obj](CArchive& ar) { obj.Serialize(ar); });
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CRect& rect)
{
    StoredBytes stored;
    LONG values[4];
    // A shorter value is refused before the copy and leaves rect as it was; bytes beyond the first
    // 16 are ignored.
    if (!Read(pszKey, &stored.pData, &stored.nBytes) || stored.nBytes < sizeof(values))
        return FALSE;
    memcpy(values, stored.pData, sizeof(values));
    rect.SetRect(values[0], values[1], values[2], values[3]);
    return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CPoint& point)
{
    CDWordArray dwcArray;
    if (!Read(pszKey, static_cast<CObject&>(dwcArray)) || dwcArray.GetSize() < 2)
        return FALSE;
    point.x = static_cast<LONG>(dwcArray[0]);
    point.y = static_cast<LONG>(dwcArray[1]);
    return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CWordArray& wcArray)
{
    // Cleared before anything can fail, so on FALSE the caller has an empty array and not its old
    // contents.
    wcArray.RemoveAll();
    StoredBytes stored;
    CWordArray words;
    if (!Read(pszKey, &stored.pData, &stored.nBytes) ||
        !LoadBytes(stored.pData, stored.nBytes, [&words, &stored](CArchive& ar) {
            DWORD nCount;
            ar >> nCount;
            // Checked before SetSize, so a damaged count can't ask for a huge array. The
            // subtraction can't wrap, because extracting nCount has already thrown if there were
            // fewer than 4 bytes. With 8 stored bytes the limit is (8 - 4) / 2 = 2 words.
            if (nCount > (stored.nBytes - sizeof(DWORD)) / sizeof(WORD))
                AfxThrowArchiveException(CArchiveException::endOfFile);
            words.SetSize(static_cast<INT_PTR>(nCount));
            for (DWORD i = 0; i < nCount; ++i)
                ar >> words[i];
        }))
        return FALSE;
    // Copied only once every word has been read, so a partial result never reaches the caller.
    wcArray.Copy(words);
    return TRUE;
}

namespace
{
template <class Container> BOOL ReadContainer(CBCGRegistry& reg, LPCTSTR pszKey, Container& container)
{
    // Lists and maps add to what they hold when they load, so old entries would otherwise mix with
    // the stored ones. For a CObList this drops the pointers without deleting the objects they
    // point to.
    container.RemoveAll();
    return reg.Read(pszKey, static_cast<CObject&>(container));
}
} // namespace

BOOL CBCGRegistry::Read(LPCTSTR pszKey, CMapStringToString& mpStrings)
{
    return ReadContainer(*this, pszKey, mpStrings);
}
BOOL CBCGRegistry::Read(LPCTSTR pszKey, CByteArray& bcArray)
{
    return ReadContainer(*this, pszKey, bcArray);
}
BOOL CBCGRegistry::Read(LPCTSTR pszKey, CStringList& scStringList)
{
    return ReadContainer(*this, pszKey, scStringList);
}
BOOL CBCGRegistry::Read(LPCTSTR pszKey, CStringArray& scArray)
{
    return ReadContainer(*this, pszKey, scArray);
}
BOOL CBCGRegistry::Read(LPCTSTR pszKey, CDWordArray& dwcArray)
{
    return ReadContainer(*this, pszKey, dwcArray);
}
BOOL CBCGRegistry::Read(LPCTSTR pszKey, CObList& list)
{
    return ReadContainer(*this, pszKey, list);
}
