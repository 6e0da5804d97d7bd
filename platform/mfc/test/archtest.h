// Helpers of the archive tests: store into memory, load from bytes.
#pragma once
#include <afx.h>
#include <functional>
#include <vector>

typedef std::vector<BYTE> Bytes;

// The bytes that the store function writes through an archive of the given buffer size.
inline Bytes Store(const std::function<void(CArchive&)>& store, int nBufSize = 4096)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, nBufSize);
        store(ar);
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs the load function over an archive of the bytes; returns the bytes left unread.
inline size_t Load(const Bytes& bytes, const std::function<void(CArchive&)>& load, int nBufSize = 4096)
{
    Bytes copy(bytes);
    CMemFile file(copy.empty() ? NULL : copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load, nBufSize);
    load(ar);
    ar.Close();
    return static_cast<size_t>(file.GetLength() - file.GetPosition());
}

// The cause of the CArchiveException the load function throws, or -1 when it throws none.
inline int LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& load)
{
    try {
        Load(bytes, load);
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}
