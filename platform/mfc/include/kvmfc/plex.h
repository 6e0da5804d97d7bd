// CPlex: the blocks of nodes that lists and maps allocate nBlockSize at a time.
#pragma once
#include "except.h"
#include <stdlib.h>

struct CPlex {
    CPlex* pNext;

    void* data() { return this + 1; }

    // Adds a block of nMax elements of cbElement bytes at the head of the chain.
    static CPlex* PASCAL Create(CPlex*& pHead, UINT_PTR nMax, UINT_PTR cbElement)
    {
        if (nMax == 0 || cbElement == 0 || nMax > (SIZE_MAX - sizeof(CPlex)) / cbElement)
            AfxThrowInvalidArgException();
        CPlex* p = static_cast<CPlex*>(malloc(sizeof(CPlex) + nMax * cbElement));
        if (p == NULL)
            AfxThrowMemoryException();
        p->pNext = pHead;
        pHead = p;
        return p;
    }

    // Frees this block and all that follow it.
    void FreeDataChain()
    {
        CPlex* p = this;
        while (p != NULL) {
            CPlex* pNextBlock = p->pNext;
            free(p);
            p = pNextBlock;
        }
    }
};
