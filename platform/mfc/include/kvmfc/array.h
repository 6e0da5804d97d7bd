// CArray<TYPE, ARG_TYPE>: a growable array. SetSize's grow-by (0: an eighth of the size,
// between 4 and 1024 elements) decides how much room each growth adds. Indices out of range
// throw CInvalidArgException*.
#pragma once
#include "collhelp.h"
#include "object.h"
#include <new>
#include <stdlib.h>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject
{
public:
    CArray() : m_pData(NULL), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    ~CArray() override
    {
        DestroyRange(0, m_nSize);
        free(m_pData);
    }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }

    // Grows with default-constructed elements or shrinks; nGrowBy -1 keeps the step.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nNewSize < 0)
            AfxThrowInvalidArgException();
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            DestroyRange(0, m_nSize);
            free(m_pData);
            m_pData = NULL;
            m_nSize = m_nMaxSize = 0;
            return;
        }
        if (nNewSize > m_nMaxSize) {
            INT_PTR nStep = m_nGrowBy;
            if (nStep == 0) {
                nStep = m_nSize / 8;
                nStep = nStep < 4 ? 4 : (nStep > 1024 ? 1024 : nStep);
            }
            // The first block holds the size asked for or a whole step; later ones add a step.
            INT_PTR nNewMax = m_pData == NULL ? m_nGrowBy : m_nMaxSize + nStep;
            if (nNewMax < nNewSize)
                nNewMax = nNewSize;
            Reallocate(nNewMax);
        }
        if (nNewSize > m_nSize) {
            for (INT_PTR i = m_nSize; i < nNewSize; ++i)
                ::new (static_cast<void*>(m_pData + i)) TYPE();
        } else {
            DestroyRange(nNewSize, m_nSize);
        }
        m_nSize = nNewSize;
    }
    void FreeExtra()
    {
        if (m_nSize != m_nMaxSize)
            Reallocate(m_nSize);
    }
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return GetAt(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            AfxThrowInvalidArgException();
        if (nIndex >= m_nSize) {
            TYPE copy(newElement); // the element may live in this array
            SetSize(nIndex + 1, -1);
            m_pData[nIndex] = std::move(copy);
            return;
        }
        m_pData[nIndex] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    INT_PTR Append(const CArray& src)
    {
        INT_PTR nOldSize = m_nSize;
        INT_PTR nCount = src.m_nSize;
        SetSize(m_nSize + nCount, -1);
        for (INT_PTR i = 0; i < nCount; ++i)
            m_pData[nOldSize + i] = src.m_pData[i];
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        if (this == &src)
            return;
        SetSize(src.m_nSize, -1);
        for (INT_PTR i = 0; i < m_nSize; ++i)
            m_pData[i] = src.m_pData[i];
    }

    // Inserts nCount copies before nIndex (at the end or beyond it: the array grows).
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0) {
            if (nIndex < 0 || nCount < 0)
                AfxThrowInvalidArgException();
            return;
        }
        TYPE copy(newElement);
        if (nIndex >= m_nSize) {
            SetSize(nIndex + nCount, -1);
        } else {
            INT_PTR nOldSize = m_nSize;
            SetSize(m_nSize + nCount, -1);
            for (INT_PTR i = nOldSize - 1; i >= nIndex; --i)
                m_pData[i + nCount] = std::move(m_pData[i]);
        }
        for (INT_PTR i = 0; i < nCount; ++i)
            m_pData[nIndex + i] = copy;
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (pNewArray == NULL || nStartIndex < 0)
            AfxThrowInvalidArgException();
        if (pNewArray->GetSize() == 0)
            return;
        CArray copy;
        copy.Copy(*pNewArray);
        InsertAt(nStartIndex, copy.GetAt(0), copy.GetSize());
        for (INT_PTR i = 0; i < copy.GetSize(); ++i)
            SetAt(nStartIndex + i, copy.GetAt(i));
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount < 0 || nCount > m_nSize - nIndex)
            AfxThrowInvalidArgException();
        for (INT_PTR i = nIndex; i + nCount < m_nSize; ++i)
            m_pData[i] = std::move(m_pData[i + nCount]);
        DestroyRange(m_nSize - nCount, m_nSize);
        m_nSize -= nCount;
    }

    // A count (WriteCount), then the elements through SerializeElements. Loading grows the
    // array in steps as the elements arrive, so that a damaged count fails at the end of
    // the data instead of asking for all the memory first.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount(m_nSize);
            SerializeElements<TYPE>(ar, m_pData, m_nSize);
            return;
        }
        DWORD_PTR nCount = ar.ReadCount();
        SetSize(0, -1);
        LoadInSteps(nCount, [&ar](TYPE* pElements, INT_PTR nStep) { SerializeElements<TYPE>(ar, pElements, nStep); });
    }

protected:
    // Appends nCount elements that load(first, count) fills, a step at a time; each step is
    // as long as the array before it, so that the copies add up to a linear cost.
    template <class Load> void LoadInSteps(DWORD_PTR nCount, Load load)
    {
        const DWORD_PTR nFirstStep = 4096;
        for (DWORD_PTR nDone = 0; nDone < nCount;) {
            DWORD_PTR nStep = nDone < nFirstStep ? nFirstStep : nDone;
            if (nStep > nCount - nDone)
                nStep = nCount - nDone;
            INT_PTR nOldSize = m_nSize;
            SetSize(nOldSize + static_cast<INT_PTR>(nStep), -1);
            load(m_pData + nOldSize, static_cast<INT_PTR>(nStep));
            nDone += nStep;
        }
    }
    INT_PTR CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    void DestroyRange(INT_PTR nFrom, INT_PTR nTo)
    {
        for (INT_PTR i = nFrom; i < nTo; ++i)
            m_pData[i].~TYPE();
    }
    void Reallocate(INT_PTR nNewMax)
    {
        if (nNewMax < 0 || static_cast<UINT_PTR>(nNewMax) > SIZE_MAX / sizeof(TYPE))
            AfxThrowMemoryException();
        TYPE* pNewData = static_cast<TYPE*>(malloc(nNewMax * sizeof(TYPE)));
        if (pNewData == NULL)
            AfxThrowMemoryException();
        for (INT_PTR i = 0; i < m_nSize; ++i) {
            ::new (static_cast<void*>(pNewData + i)) TYPE(std::move(m_pData[i]));
            m_pData[i].~TYPE();
        }
        free(m_pData);
        m_pData = pNewData;
        m_nMaxSize = nNewMax;
    }

    TYPE* m_pData;
    INT_PTR m_nSize;
    INT_PTR m_nMaxSize;
    INT_PTR m_nGrowBy;
};
