// A media type that owns its format block, and the task-memory helpers for
// AM_MEDIA_TYPE structures handed across COM calls.
#pragma once

#include <windows.h>
#include <strmif.h>

// No virtual functions and no own data: an AM_MEDIA_TYPE* may be viewed as a CMediaType*.
class CMediaType : public AM_MEDIA_TYPE
{
public:
    CMediaType();
    explicit CMediaType(const GUID* majorType);
    CMediaType(const AM_MEDIA_TYPE& type, HRESULT* phr = nullptr);
    CMediaType(const CMediaType& type, HRESULT* phr = nullptr);
    ~CMediaType();

    CMediaType& operator=(const CMediaType& type);
    CMediaType& operator=(const AM_MEDIA_TYPE& type);
    // Equal major type, subtype, format type and format bytes.
    BOOL operator==(const CMediaType& type) const;
    BOOL operator!=(const CMediaType& type) const { return !(*this == type); }

    HRESULT Set(const CMediaType& type);
    HRESULT Set(const AM_MEDIA_TYPE& type);
    BOOL IsValid() const { return majortype != GUID_NULL; }

    const GUID* Type() const { return &majortype; }
    void SetType(const GUID* type) { majortype = *type; }
    const GUID* Subtype() const { return &subtype; }
    void SetSubtype(const GUID* type) { subtype = *type; }
    const GUID* FormatType() const { return &formattype; }
    void SetFormatType(const GUID* type) { formattype = *type; }

    BOOL IsFixedSize() const { return bFixedSizeSamples; }
    BOOL IsTemporalCompressed() const { return bTemporalCompression; }
    ULONG GetSampleSize() const { return IsFixedSize() ? lSampleSize : 0; }
    void SetSampleSize(ULONG size);
    void SetVariableSize() { bFixedSizeSamples = FALSE; }
    void SetTemporalCompression(BOOL compressed) { bTemporalCompression = compressed; }

    BYTE* Format() const { return pbFormat; }
    ULONG FormatLength() const { return cbFormat; }
    // Copies a format block in; FALSE when it cannot be allocated.
    BOOL SetFormat(const BYTE* format, ULONG length);
    // A zero-filled format block of that length (kept when the length is already right).
    BYTE* AllocFormatBuffer(ULONG length);
    // A format block of the new length that keeps the old bytes.
    BYTE* ReallocFormatBuffer(ULONG length);
    void ResetFormatBuffer();

    void InitMediaType();
    // TRUE when every part given in the partial type (non-null GUIDs, a format) matches.
    BOOL MatchesPartial(const CMediaType* partial) const;
    BOOL IsPartiallySpecified() const;
};

// Task-memory AM_MEDIA_TYPE helpers.
AM_MEDIA_TYPE* WINAPI CreateMediaType(const AM_MEDIA_TYPE* source);
HRESULT WINAPI CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source);
// Frees the format block and the pUnk reference, not the structure.
void WINAPI FreeMediaType(AM_MEDIA_TYPE& type);
// Frees the format block, releases pUnk and frees the structure; NULL is ignored.
void WINAPI DeleteMediaType(AM_MEDIA_TYPE* type);
