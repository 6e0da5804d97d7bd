// CArchive: object records with their class records and back-references.
#include <afx.h>
#include <string.h>

#include "archmaps.h"

namespace
{
// Stores object graphs as tagged records in which a repeated object or class becomes an index.
// Classes and objects share one numbering from 1, with 0 for NULL, and writer and reader must
// assign numbers in the same order: class, object, then whatever its Serialize adds. The first
// object of a new class thus makes the class 1 and itself 2; a second object of that class is
// written with tag 0x8001 and becomes 3, and storing the first again writes just 2.
const WORD wNullTag = 0;          // a NULL object
const WORD wNewClassTag = 0xFFFF; // a class record follows
const WORD wClassTag = 0x8000;    // a class written before: 0x8000 | index
const DWORD dwBigClassTag = 0x80000000;
const WORD wBigObjectTag = 0x7FFF; // a 32-bit index follows
const DWORD nMaxMapCount = 0x3FFFFFFE;
const UINT nMaxClassName = 64;
// Objects within objects (a list that holds a list ...): each one read is a few calls deep
// on the stack; no stored form nests this far.
const UINT nMaxObjectDepth = 256;
} // namespace

void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLen = static_cast<WORD>(strlen(m_lpszClassName));
    // The WORD cast drops the VERSIONABLE_SCHEMA flag, so the stream holds the plain number that
    // ReadClass compares with the masked one.
    ar << static_cast<WORD>(m_wSchema);
    ar << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* AFXAPI CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema;
    WORD nLen;
    ar >> wSchema;
    ar >> nLen;
    *pwSchemaNum = wSchema;
    char szClassName[nMaxClassName];
    // The limit leaves room for the terminator, which the stream does not hold, so names of up to
    // 63 characters can be read back. ReadClass reports a NULL result as badClass.
    if (nLen >= nMaxClassName || ar.Read(szClassName, nLen) != nLen)
        return NULL;
    szClassName[nLen] = '\0';
    return FromName(szClassName);
}

// Gives an object the next index without writing or reading a record, so later references to it
// resolve. With NULL it only makes sure the maps exist, which is why the other methods call it
// before touching m_pMaps.
void CArchive::MapObject(const CObject* pOb)
{
    if (m_pMaps == NULL) {
        m_pMaps = new AFX_ARCHIVE_MAPS;
        if (IsStoring())
            m_pMaps->storeMap[NULL] = wNullTag;
        else
            m_pMaps->loadArray.push_back(NULL), m_pMaps->loadIsClass.push_back(false);
    }
    if (pOb == NULL)
        return;
    if (IsStoring()) {
        // An object already in the map keeps its first index, and the counter moves only for a new
        // one.
        if (m_pMaps->storeMap.emplace(pOb, m_pMaps->nMapCount).second)
            ++m_pMaps->nMapCount;
    } else {
        m_pMaps->AddLoaded(const_cast<CObject*>(pOb), false);
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // not a serialisable class
    MapObject(NULL);
    auto found = m_pMaps->storeMap.find(pClassRef);
    if (found != m_pMaps->storeMap.end()) {
        DWORD nClassIndex = found->second;
        // Index 0x7FFF must take the long form, since 0x8000 | 0x7FFF would equal wNewClassTag.
        if (nClassIndex < wBigObjectTag) {
            *this << static_cast<WORD>(wClassTag | nClassIndex);
        } else {
            *this << wBigObjectTag;
            *this << (dwBigClassTag | nClassIndex);
        }
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    m_pMaps->storeMap[pClassRef] = m_pMaps->nMapCount++;
    if (m_pMaps->nMapCount > nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
}

void CArchive::WriteObject(const CObject* pOb)
{
    MapObject(NULL);
    if (pOb == NULL) {
        *this << wNullTag;
        return;
    }
    auto found = m_pMaps->storeMap.find(pOb);
    if (found != m_pMaps->storeMap.end()) {
        DWORD nObIndex = found->second;
        if (nObIndex < wBigObjectTag) {
            *this << static_cast<WORD>(nObIndex);
        } else {
            *this << wBigObjectTag;
            *this << nObIndex;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    // Registered before Serialize, so an object that refers back to itself, directly or through
    // others, is written as an index instead of recursing without end.
    m_pMaps->storeMap[pOb] = m_pMaps->nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    if (pClassRefRequested != NULL && pClassRefRequested->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    MapObject(NULL);

    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        // An object index (or NULL), not a class.
        if (pObTag == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (pClassRef == NULL)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        UINT nOwnSchema = pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
        if (nOwnSchema != nSchema) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
            // Remembered per class because later objects carry only the class index, and they must
            // be given the same stored schema as the first.
            m_pMaps->schemaMap[pClassRef] = nSchema;
        }
        if (m_pMaps->nMapCount >= nMaxMapCount)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        m_pMaps->AddLoaded(pClassRef, true);
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // Slot 0 is marked as an object, so a class tag with index 0 is refused here too.
        if (nClassIndex >= m_pMaps->loadArray.size() || !m_pMaps->loadIsClass[nClassIndex])
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = static_cast<CRuntimeClass*>(m_pMaps->loadArray[nClassIndex]);
        auto found = m_pMaps->schemaMap.find(pClassRef);
        nSchema = found != m_pMaps->schemaMap.end() ? found->second : pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA;
    }

    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    // A caller that passes no pSchema finds the number through GetObjectSchema.
    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema;
    DWORD obTag;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (pClassRef == NULL) {
        // A back-reference to an object read before, or NULL.
        if (obTag >= m_pMaps->loadArray.size() || m_pMaps->loadIsClass[obTag])
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = static_cast<CObject*>(m_pMaps->loadArray[obTag]);
        // The record has no class of its own here, so the type is checked on the object itself.
        if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }
    if (m_nObjectDepth >= nMaxObjectDepth)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowMemoryException();
    if (m_pMaps->nMapCount >= nMaxMapCount) {
        // The object is not in the map yet, so nothing else would free it.
        delete pOb;
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    }
    // Added before Serialize, matching WriteObject, so that references back to this object from
    // its own contents find it.
    m_pMaps->AddLoaded(pOb, false);
    // Objects read inside Serialize set their own schema; restoring this one lets the enclosing
    // object's Serialize still ask for its number after reading a member.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    // Kept now because nested reads append more entries. On failure the slot is set to NULL rather
    // than removed, so the other indexes do not shift.
    size_t nIndex = m_pMaps->loadArray.size() - 1;
    ++m_nObjectDepth;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The half-read object is nobody's; forget it and pass the error on.
        m_pMaps->loadArray[nIndex] = NULL;
        delete pOb;
        m_nObjectSchema = nSchemaSave;
        --m_nObjectDepth;
        throw;
    }
    --m_nObjectDepth;
    m_nObjectSchema = nSchemaSave;
    return pOb;
}
