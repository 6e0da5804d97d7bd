// BTCImageObject: a picture with the process-wide list of codecs that load and save it.
// Codec ids are places in that list; the layer's own codecs come first, codecs that a
// program adds (AddCodec) after them, and the list keeps them until the process ends.
#pragma once
#include "BTCImageData.h"
#include "BTCOptions.h"
#include "BTICodec.h"

class BTCImageObject
{
public:
    BTCImageObject();
    virtual ~BTCImageObject();

    BTCImageData* GetObjectDataPtr() { return &m_Data; }
    const BTCImageData* GetObjectDataPtr() const { return &m_Data; }
    BTCImageData GetObjectData() const { return m_Data; }
    void Attach(const BTCImageData& data) { m_Data = data; }

    // The id of the codec that read the file, or -1 (the picture is unchanged then).
    // nFlags is 2 (recognise the file by its contents).
    int Load(LPCTSTR pszPath, BTCDecoderOptions* pOptions = NULL, void* pReserved = NULL, int nFlags = 2);
    // The same from a stream (the mutation drivers feed memory through it).
    int Load(BTIStream* pStream, BTCDecoderOptions* pOptions = NULL);
    // The id of the decoder that recognises the file, or -1.
    static int GetFileType(LPCTSTR pszPath, void* pReserved = NULL, int nFlags = 2);
    static int GetCodecIdFromFormat(LPCSTR pszFormat, BTCodecType type);
    static int GetCodecIdFromExtension(LPCSTR pszExtension, BTCodecType type);
    static BTICodec* GetCodec(int nId);
    // 0 when written; the file is removed again when the encoder failed.
    int Save(LPCTSTR pszPath, int nCodecId, BTCEncoderOptions* pOptions = NULL);
    // The decoders or the encoders; the caller deletes the list.
    static BTICodecList* GetCodecs(BTCodecType type);
    static int AddCodec(BTICodec* pCodec);
    void SetProgressNotification(BTIProgressNotification* pProgress) { m_pProgress = pProgress; }
    BTIProgressNotification* GetProgressNotification() const { return m_pProgress; }

protected:
    BTCImageData m_Data;
    BTIProgressNotification* m_pProgress;
};
