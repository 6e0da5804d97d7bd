// CList<TYPE, ARG_TYPE>: a doubly linked list walked by POSITION; nodes are allocated
// nBlockSize at a time and all given back when the list becomes empty.
#pragma once
#include "collhelp.h"
#include "object.h"
#include "plex.h"
#include <new>

// Keeps elements in a chain of nodes linked both ways, with a second, singly linked chain of spare
// nodes to reuse. Every insertion takes a node from NewNode and then hooks it to its neighbours;
// the single removals unhook a node first and then hand it to FreeNode. A POSITION is the node's
// own address, so it stays good while other elements come and go, until its element is removed or
// RemoveAll runs. Reading or removing an end of an empty list, and using a NULL position in GetAt,
// GetNext, GetPrev, SetAt or RemoveAt, throws through NonEmpty or Node.
template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject
{
protected:
    // data holds a live TYPE only while the node is in the list. In a spare node it is raw
    // storage, and only pNext has a meaning, as the link to the next spare.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10)
        : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0), m_pNodeFree(NULL), m_pBlocks(NULL),
          m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
    {
    }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }

    TYPE RemoveHead()
    {
        CNode* pOldNode = NonEmpty(m_pNodeHead);
        // The copy must come before FreeNode, which destroys the element and, for the last one,
        // gives back the memory of the node too.
        TYPE returnValue = pOldNode->data;
        m_pNodeHead = pOldNode->pNext;
        if (m_pNodeHead != NULL)
            m_pNodeHead->pPrev = NULL;
        else
            m_pNodeTail = NULL;
        FreeNode(pOldNode);
        return returnValue;
    }
    TYPE RemoveTail()
    {
        CNode* pOldNode = NonEmpty(m_pNodeTail);
        TYPE returnValue = pOldNode->data;
        m_pNodeTail = pOldNode->pPrev;
        if (m_pNodeTail != NULL)
            m_pNodeTail->pNext = NULL;
        else
            m_pNodeHead = NULL;
        FreeNode(pOldNode);
        return returnValue;
    }

    POSITION AddHead(ARG_TYPE newElement)
    {
        CNode* pNewNode = NewNode(NULL, m_pNodeHead, newElement);
        if (m_pNodeHead != NULL)
            m_pNodeHead->pPrev = pNewNode;
        else
            m_pNodeTail = pNewNode;
        m_pNodeHead = pNewNode;
        return Pos(pNewNode);
    }
    POSITION AddTail(ARG_TYPE newElement)
    {
        CNode* pNewNode = NewNode(m_pNodeTail, NULL, newElement);
        if (m_pNodeTail != NULL)
            m_pNodeTail->pNext = pNewNode;
        else
            m_pNodeHead = pNewNode;
        m_pNodeTail = pNewNode;
        return Pos(pNewNode);
    }
    void AddHead(CList* pNewList)
    {
        if (pNewList == NULL)
            AfxThrowInvalidArgException();
        // Walks the source backwards so that its order survives: putting {1, 2} in front of {3}
        // adds 2, then 1, and gives {1, 2, 3}.
        for (POSITION pos = pNewList->GetTailPosition(); pos != NULL;)
            AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(CList* pNewList)
    {
        if (pNewList == NULL)
            AfxThrowInvalidArgException();
        for (POSITION pos = pNewList->GetHeadPosition(); pos != NULL;)
            AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll()
    {
        // Only listed nodes are destroyed here; spare ones hold no element.
        for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
            pNode->data.~TYPE();
        m_nCount = 0;
        // The spare chain is dropped as well, because its nodes lie in the blocks released next.
        m_pNodeHead = m_pNodeTail = m_pNodeFree = NULL;
        if (m_pBlocks != NULL)
            m_pBlocks->FreeDataChain();
        m_pBlocks = NULL;
    }

    POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
    POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = Node(rPosition);
        // The position moves on before the element is handed out, and becomes NULL after the tail.
        // A caller that kept the old position may therefore remove that element and go on walking.
        rPosition = Pos(pNode->pNext);
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = Pos(pNode->pNext);
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = Node(rPosition);
        rPosition = Pos(pNode->pPrev);
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = Node(rPosition);
        rPosition = Pos(pNode->pPrev);
        return pNode->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }

    void RemoveAt(POSITION position)
    {
        CNode* pOldNode = Node(position);
        // The head and tail tests are separate because a sole node is both; then both pointers
        // become NULL.
        if (pOldNode == m_pNodeHead)
            m_pNodeHead = pOldNode->pNext;
        else
            pOldNode->pPrev->pNext = pOldNode->pNext;
        if (pOldNode == m_pNodeTail)
            m_pNodeTail = pOldNode->pPrev;
        else
            pOldNode->pNext->pPrev = pOldNode->pPrev;
        FreeNode(pOldNode);
    }
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // With no position to insert at, the element becomes the new head; InsertAfter makes it
        // the new tail.
        if (position == NULL)
            return AddHead(newElement);
        CNode* pOldNode = Node(position);
        CNode* pNewNode = NewNode(pOldNode->pPrev, pOldNode, newElement);
        if (pOldNode->pPrev != NULL)
            pOldNode->pPrev->pNext = pNewNode;
        else
            m_pNodeHead = pNewNode;
        pOldNode->pPrev = pNewNode;
        return Pos(pNewNode);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == NULL)
            return AddTail(newElement);
        CNode* pOldNode = Node(position);
        CNode* pNewNode = NewNode(pOldNode, pOldNode->pNext, newElement);
        if (pOldNode->pNext != NULL)
            pOldNode->pNext->pPrev = pNewNode;
        else
            m_pNodeTail = pNewNode;
        pOldNode->pNext = pNewNode;
        return Pos(pNewNode);
    }

    // The first element equal to searchValue after startAfter (NULL: from the head).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const
    {
        // The search starts behind startAfter, so passing the last result back in finds the next
        // match.
        CNode* pNode = startAfter == NULL ? m_pNodeHead : Node(startAfter)->pNext;
        for (; pNode != NULL; pNode = pNode->pNext) {
            if (CompareElements<TYPE, typename std::remove_reference<ARG_TYPE>::type>(&pNode->data, &searchValue))
                return Pos(pNode);
        }
        return NULL;
    }
    // The position of the element nIndex from the head, or NULL.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return NULL;
        CNode* pNode = m_pNodeHead;
        // Takes nIndex steps from the head: index 2 moves twice and stops at the third node.
        while (nIndex-- > 0)
            pNode = pNode->pNext;
        return Pos(pNode);
    }

    // A count (WriteCount), then each element through SerializeElements.
    void Serialize(CArchive& ar) override
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount(m_nCount);
            for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
                SerializeElements<TYPE>(ar, &pNode->data, 1);
        } else {
            DWORD_PTR nNewCount = ar.ReadCount();
            while (nNewCount-- > 0) {
                TYPE newData[1];
                SerializeElements<TYPE>(ar, newData, 1);
                // Loading appends, so elements already in the list stay in front of the ones read.
                AddTail(newData[0]);
            }
        }
    }

protected:
    static POSITION Pos(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
    static CNode* Node(POSITION pos)
    {
        if (pos == NULL)
            AfxThrowInvalidArgException();
        return reinterpret_cast<CNode*>(pos);
    }
    static CNode* NonEmpty(CNode* pNode)
    {
        if (pNode == NULL)
            AfxThrowInvalidArgException();
        return pNode;
    }

    // Fills in only the new node's own links and the count. The caller must still update the
    // neighbours, or the head and tail.
    CNode* NewNode(CNode* pPrev, CNode* pNext, ARG_TYPE newElement)
    {
        if (m_pNodeFree == NULL) {
            CPlex* pNewBlock = CPlex::Create(m_pBlocks, m_nBlockSize, sizeof(CNode));
            // Chain the new nodes into the free list, first node first.
            CNode* pNode = static_cast<CNode*>(pNewBlock->data()) + m_nBlockSize - 1;
            // Runs from the last node of the block to the first: with a block size of 10, i goes
            // from 9 to 0, node 9 ends the chain with NULL and node 0 is handed out first.
            for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i, --pNode) {
                pNode->pNext = m_pNodeFree;
                m_pNodeFree = pNode;
            }
        }
        CNode* pNode = m_pNodeFree;
        ::new (static_cast<void*>(&pNode->data)) TYPE(newElement);
        // The node leaves the spare chain only after the element is constructed, so a copy
        // constructor that throws leaves the list and its count unchanged.
        m_pNodeFree = pNode->pNext;
        pNode->pPrev = pPrev;
        pNode->pNext = pNext;
        ++m_nCount;
        return pNode;
    }
    // The node must already be unhooked: its pNext is overwritten here, and RemoveAll would
    // destroy its element a second time if the head still led to it.
    void FreeNode(CNode* pNode)
    {
        pNode->data.~TYPE();
        pNode->pNext = m_pNodeFree;
        m_pNodeFree = pNode;
        if (--m_nCount == 0)
            RemoveAll();
    }

    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    INT_PTR m_nCount;
    CNode* m_pNodeFree;
    CPlex* m_pBlocks;
    // Always above zero, since the constructor replaces 0 or a negative size with 10; NewNode
    // relies on this to get at least one node from a block.
    INT_PTR m_nBlockSize;
};
