// The named collections: run-time classes and the serialisation of object collections.
#include <afxcoll.h>

// Gives the collections their run-time classes and saves and loads those that hold objects. Each
// format is a count followed by that many elements, so the loading half must read in exactly the
// order the storing half writes. Collections of raw pointers are only dynamic, since an address
// has no meaning in a file.
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

void CObArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_nSize);
        for (INT_PTR i = 0; i < m_nSize; ++i)
            ar << m_pData[i];
    } else {
        DWORD_PTR nNewSize = ar.ReadCount();
        // Drops the old elements first, so loading replaces the array's contents.
        SetSize(0);
        // The callback reads one batch of nStep slots at a time into the storage it is handed.
        LoadInSteps(nNewSize, [&ar](CObject** pElements, INT_PTR nStep) {
            for (INT_PTR i = 0; i < nStep; ++i)
                ar >> pElements[i];
        });
    }
}

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_nCount);
        for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
            ar << pNode->data;
    } else {
        DWORD_PTR nNewCount = ar.ReadCount();
        // The count is unsigned and tested before it is lowered, so 0 reads nothing. New objects
        // go to the tail, which keeps the stored order and leaves existing nodes in place.
        while (nNewCount-- > 0) {
            CObject* newData;
            ar >> newData;
            AddTail(newData);
        }
    }
}

void CMapStringToOb::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(m_nCount);
        ForEach([&ar](CString& key, CObject*& value) {
            ar << key;
            ar << value;
        });
    } else {
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount-- > 0) {
            CString newKey;
            CObject* newValue;
            ar >> newKey;
            ar >> newValue;
            // Entries are added to those already in the map; an equal key gets the loaded value.
            SetAt(newKey, newValue);
        }
    }
}
