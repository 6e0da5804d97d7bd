/*
 * Stores counted strings on a COM stream and reads them back. Saving sends a fixed 8-byte header
 * and then the string's bytes; loading calls ReadStreamBytes twice, first for the header and then
 * for the number of bytes the header announces. ReadStreamBytes reports an early end of the stream
 * as success with a shorter buffer, so the loader compares sizes itself and turns a shortfall into
 * a failure. Neither direction rewinds: after a failure the stream stays where the last transfer
 * left it.
 */
#include "strstream.h"

#include "dbg_util.h"

namespace
{

const ULONG STRING_HEADER_SIZE = 8;
const BYTE FLAG_UTF16 = 1;

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

// What a read that came short of the announced size answers.
const HRESULT E_STREAM_ENDED = HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);

} // namespace

HRESULT ReadStreamBytes(IStream* pStream, ULONG nLimit, std::vector<BYTE>& bytes)
{
    const ULONG CHUNK = 4096;
    bytes.clear();
    while (bytes.size() < nLimit) {
        // The loop condition keeps the size below nLimit, so this cannot wrap. A limit of 10000 is
        // requested as 4096, 4096 and 1808 bytes.
        ULONG nWant = nLimit - static_cast<ULONG>(bytes.size());
        if (nWant > CHUNK)
            nWant = CHUNK;
        size_t nOld = bytes.size();
        bytes.resize(nOld + nWant);
        ULONG nRead = 0;
        HRESULT hr = pStream->Read(bytes.data() + nOld, nWant, &nRead);
        // Trims the buffer before the result is checked, so a failed read also leaves only
        // received bytes; a reported count above the request is taken as 0.
        bytes.resize(nOld + (nRead <= nWant ? nRead : 0));
        if (FAILED(hr))
            return hr;
        if (nRead < nWant)
            break;
    }
    return S_OK;
}

HRESULT SaveStringToStream(IStream* pStream, const CString& str)
{
    DbgTrace(3, "[SaveStringToStream]");
    const DWORD nCount = static_cast<DWORD>(str.GetLength());
    BYTE header[STRING_HEADER_SIZE] = {0,
                                       0,
                                       0,
                                       0,
                                       static_cast<BYTE>(nCount),
                                       static_cast<BYTE>(nCount >> 8),
                                       static_cast<BYTE>(nCount >> 16),
                                       static_cast<BYTE>(nCount >> 24)};
    HRESULT hr = pStream->Write(header, sizeof header, nullptr);
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not write control header: hr=0x%x", Hr(hr));
        return hr;
    }
    if (nCount != 0) {
        hr = pStream->Write(static_cast<LPCTSTR>(str), nCount, nullptr);
        if (FAILED(hr)) {
            DbgTrace(1, "  Could not write string to stream: hr=0x%x", Hr(hr));
            return hr;
        }
    }
    return S_OK;
}

HRESULT LoadStringFromStream(IStream* pStream, CString& str)
{
    DbgTrace(3, "[LoadStringFromStream]");
    str.Empty();
    std::vector<BYTE> header;
    HRESULT hr = ReadStreamBytes(pStream, STRING_HEADER_SIZE, header);
    if (SUCCEEDED(hr) && header.size() < STRING_HEADER_SIZE)
        hr = E_STREAM_ENDED;
    if (FAILED(hr)) {
        DbgTrace(1, "  Unable to read control header: hr=0x%x", Hr(hr));
        return hr;
    }
    const bool bWide = header[0] == FLAG_UTF16;
    // The top byte is widened before its shift because 0x80 or more, shifted by 24, does not fit a
    // signed int.
    const DWORD nCount = header[4] | (header[5] << 8) | (header[6] << 16) | (static_cast<DWORD>(header[7]) << 24);
    if (nCount == 0)
        return S_OK;
    // The characters are read as they come, never allocated up front from the count: a
    // damaged header cannot ask for more memory than the stream holds.
    const ULONGLONG nBytes = bWide ? 2ULL * nCount : nCount;
    std::vector<BYTE> chars;
    // The byte count is 64-bit: 0x80000000 UTF-16 characters need 0x100000000 bytes, which a ULONG
    // would turn into 0.
    hr = nBytes > 0xFFFFFFFFULL ? E_STREAM_ENDED : ReadStreamBytes(pStream, static_cast<ULONG>(nBytes), chars);
    if (SUCCEEDED(hr) && chars.size() < nBytes)
        hr = E_STREAM_ENDED;
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not read string: 0x%x", Hr(hr));
        return hr;
    }
    // The buffer has no terminator, so the count must be passed along.
    if (bWide)
        str = CString(reinterpret_cast<LPCWSTR>(chars.data()), static_cast<int>(nCount));
    else
        str = CString(reinterpret_cast<LPCSTR>(chars.data()), static_cast<int>(nCount));
    return S_OK;
}
