// The codec plumbing of the image layer: streams the codecs read and write, the progress
// receiver, the codec interface and the list through which a program walks the codecs.
#pragma once
#include <windows.h>

class BTCImageData;
class BTCDecoderOptions;
class BTCEncoderOptions;

enum BTCodecType { BTCODEC_DECODERS = 0, BTCODEC_ENCODERS = 1 };

// A byte stream. Seek's origin is 1 for the start, 2 for the current place, 3 for the end.
class BTIStream
{
public:
    virtual ~BTIStream() {}
    virtual bool Seek(LONG nOffset, int nOrigin) = 0;
    virtual LONG Tell() = 0;
    virtual LONG Size() = 0;
    // The number of bytes read (fewer at the end).
    virtual DWORD Read(void* pBuffer, DWORD nCount) = 0;
    virtual DWORD Write(const void* pBuffer, DWORD nCount) = 0;
};

// Told the percent done while a picture loads or saves; false stops the work.
class BTIProgressNotification
{
public:
    virtual bool OnProgress(int nPercent) = 0;

protected:
    ~BTIProgressNotification() {}
};

class BTICodec
{
public:
    virtual ~BTICodec() {}
    virtual const char* GetFormat() const = 0;      // "PNG"
    virtual const char* GetDescription() const = 0; // "Portable Network Graphics"
    virtual const char* GetExtensions() const = 0;  // "png" or "jpg,jpeg,jif"
    // Query(1): 1 when the format has no signature (its header test is asked last).
    virtual int Query(int nWhat) const { return 0; }
    // 0 when the stream starts like a file of this codec.
    virtual int IsValidHeader(BTIStream* pStream) = 0;
    virtual bool Decode(BTIStream* pStream, BTCImageData* pData, BTIProgressNotification* pProgress,
                        BTCDecoderOptions* pOptions) = 0;
    virtual bool CanDecode() const { return true; }
    virtual bool CanEncode() const { return false; }
    virtual bool Encode(BTIStream* pStream, const BTCImageData& data, BTIProgressNotification* pProgress,
                        BTCEncoderOptions* pOptions)
    {
        return false;
    }
};

class BTICodecList
{
public:
    virtual ~BTICodecList() {}
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool AtEnd() const = 0;
    virtual BTICodec* Current() const = 0;
};
