// The objects and classes an archive has written or read, by index.
#pragma once
#include <afx.h>
#include <unordered_map>
#include <vector>

struct AFX_ARCHIVE_MAPS {
    // Storing: index of each object or class written (NULL is index 0).
    std::unordered_map<const void*, DWORD> storeMap;
    // Loading: object or class of each index read (index 0 is NULL).
    std::vector<void*> loadArray;
    // Loading: whether each index holds a class (else an object), so that a damaged stream
    // cannot use one for the other.
    std::vector<bool> loadIsClass;
    // Loading: the schema a versionable class was stored with, when not its own.
    std::unordered_map<const CRuntimeClass*, UINT> schemaMap;
    DWORD nMapCount = 1;

    void AddLoaded(void* p, bool bIsClass)
    {
        loadArray.push_back(p);
        loadIsClass.push_back(bIsClass);
        ++nMapCount;
    }
};
