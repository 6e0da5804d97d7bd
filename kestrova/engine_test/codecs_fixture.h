// What the codec catalogue's tests share: COM for the test thread, the test prefix's
// compressors found in a loaded catalogue, state blocks taken out as byte vectors and
// built by hand, and the test codecs' switches.
#pragma once

#include "DSAudioCodecs.h"
#include "DSVideoCodecs.h"

#include "testcodecs.h"

#include <string>
#include <vector>

typedef std::vector<BYTE> Bytes;

// COM (apartment-threaded) for the lifetime of the object.
class ComScope
{
public:
    ComScope() : m_hr(CoInitialize(nullptr)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_hr;
};

// The first entry of that name (exact) and, when nType is not -1, of that kind; -1 when none.
int IndexOf(const CDSVideoCodecs& codecs, const char* pszName, int nType = -1);
int IndexOf(const CDSAudioCodecs& codecs, const char* pszName);

// The catalogue's state block of an entry; empty when SaveState fails (a block is never
// empty: it holds at least the name's header).
Bytes SaveBlock(DSCodecs& codecs, int nIndex);

// A counted-string header and its characters, as the writers make them (flag 0).
Bytes NameBlock(const std::string& name);
// A header with any flag, padding and count, followed by raw bytes.
Bytes Header(BYTE flag, DWORD count, BYTE padding = 0);
Bytes operator+(Bytes a, const Bytes& b);
Bytes Dword(DWORD value);
Bytes GuidBytes(const GUID& guid);

// A test driver's whole state for a quality (see testcodecs.h).
Bytes DriverState(DWORD size, LONG quality);

// The persist codec's filter of a loaded entry: its quality, -1 when it cannot be asked.
LONG PersistQuality(IBaseFilter* pFilter);
// Binds the entry's filter (the persist codec) and gives it that quality.
HRESULT SetPersistQuality(CDSVideoCodecs& codecs, int nIndex, LONG quality);
// The class a filter reports.
CLSID FilterClassOf(IBaseFilter* pFilter);

// Sets an environment variable of this process for the lifetime of the object, such as
// the test drivers' configuration answer.
class ScopedEnv
{
public:
    ScopedEnv(const char* pszName, const char* pszValue);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
};
