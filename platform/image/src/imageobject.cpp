// BTCImageObject: the codec list, loading and saving.
#include "btimage/BTCImageObject.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "btimage/BTCStreams.h"
#include "codecs.h"

namespace
{

// Keeps one codec list for the whole process and uses it to load and save pictures. A codec's id
// is its index in that list, and the lookups, Load, Save and AddCodec all speak in these ids.
// Loading asks the codecs in rounds which of them accepts the stream's header; saving takes the id
// from the caller. This count marks where the built-in codecs end, and it is set when Codecs()
// first runs, so Codecs() has to be called before it is read.
size_t g_nOwnCodecs = 0;

// Builds the list on first use, once even when several threads arrive together. The order of the
// push_back calls fixes the ids of the built-in codecs, so a new one put in the middle would
// renumber those behind it.
std::vector<BTICodec*>& Codecs()
{
    static std::vector<BTICodec*> s_codecs;
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        s_codecs.push_back(CreateBmpCodec());
        s_codecs.push_back(CreateJpegCodec());
        s_codecs.push_back(CreatePngCodec());
        s_codecs.push_back(CreateTiffCodec());
        s_codecs.push_back(CreateJp2Codec(false));
        s_codecs.push_back(CreateJp2Codec(true));
        s_codecs.push_back(CreateGifCodec());
        s_codecs.push_back(CreateTgaCodec());
        g_nOwnCodecs = s_codecs.size();
    });
    return s_codecs;
}

bool Serves(const BTICodec* pCodec, BTCodecType type)
{
    return type == BTCODEC_ENCODERS ? pCodec->CanEncode() : pCodec->CanDecode();
}

// Walks the codecs that serve one direction. m_nPos always rests on a matching codec or at the
// end, because each move finishes with Skip(). Being an index, it stays valid when AddCodec makes
// the vector move.
class CodecList : public BTICodecList
{
public:
    explicit CodecList(BTCodecType type) : m_type(type), m_nPos(0) { Skip(); }
    void First() override
    {
        m_nPos = 0;
        Skip();
    }
    void Next() override
    {
        ++m_nPos;
        Skip();
    }
    bool AtEnd() const override { return m_nPos >= Codecs().size(); }
    BTICodec* Current() const override { return AtEnd() ? NULL : Codecs()[m_nPos]; }

private:
    void Skip()
    {
        while (!AtEnd() && !Serves(Codecs()[m_nPos], m_type))
            ++m_nPos;
    }
    BTCodecType m_type;
    size_t m_nPos;
};

// The layer's codecs whose files carry a signature are asked first, then its codecs of
// formats without one (Query(1) answers 1; their header tests check every field), then the
// codecs a program added.
int FindDecoder(BTIStream* pStream)
{
    std::vector<BTICodec*>& codecs = Codecs();
    for (int nRound = 0; nRound < 3; ++nRound)
        for (size_t n = 0; n < codecs.size(); ++n) {
            bool bOwn = n < g_nOwnCodecs, bWeak = codecs[n]->Query(1) != 0;
            int nWanted = !bOwn ? 2 : bWeak ? 1 : 0;
            // The rewind comes last, so it is done just for codecs about to be asked. It is needed
            // before each test because the previous one may have moved the position.
            if (nWanted != nRound || !codecs[n]->CanDecode() || !pStream->Seek(0, 1))
                continue;
            // 0 means the codec accepts the header, and the first to accept wins.
            if (codecs[n]->IsValidHeader(pStream) == 0)
                return (int)n;
        }
    return -1;
}

} // namespace

// A short read counts as failure, though the bytes that did arrive have been consumed.
bool ReadExact(BTIStream* pStream, void* pBuffer, DWORD nCount)
{
    return pStream->Read(pBuffer, nCount) == nCount;
}

BTCImageObject::BTCImageObject() : m_pProgress(NULL) {}

BTCImageObject::~BTCImageObject() {}

// Returns the id of the codec that decoded the stream, or -1.
int BTCImageObject::Load(BTIStream* pStream, BTCDecoderOptions* pOptions)
{
    int nId = FindDecoder(pStream);
    // The header test has read from the stream, so decoding starts from a fresh rewind.
    if (nId < 0 || !pStream->Seek(0, 1))
        return -1;
    // Decoding into a local keeps the current picture when the codec fails halfway.
    BTCImageData data;
    if (!Codecs()[nId]->Decode(pStream, &data, m_pProgress, pOptions))
        return -1;
    m_Data = data;
    return nId;
}

int BTCImageObject::Load(LPCTSTR pszPath, BTCDecoderOptions* pOptions, void* pReserved, int nFlags)
{
    BTCFileStream stream;
    if (!pszPath || !stream.OpenRead(pszPath))
        return -1;
    return Load(&stream, pOptions);
}

int BTCImageObject::GetFileType(LPCTSTR pszPath, void* pReserved, int nFlags)
{
    BTCFileStream stream;
    if (!pszPath || !stream.OpenRead(pszPath))
        return -1;
    return FindDecoder(&stream);
}

int BTCImageObject::GetCodecIdFromFormat(LPCSTR pszFormat, BTCodecType type)
{
    std::vector<BTICodec*>& codecs = Codecs();
    // A null format ends the loop at once and gives -1.
    for (size_t n = 0; pszFormat && n < codecs.size(); ++n)
        if (Serves(codecs[n], type) && lstrcmpiA(codecs[n]->GetFormat(), pszFormat) == 0)
            return (int)n;
    return -1;
}

// Accepts the extension with or without its dot, in upper or lower case.
int BTCImageObject::GetCodecIdFromExtension(LPCSTR pszExtension, BTCodecType type)
{
    if (!pszExtension)
        return -1;
    if (*pszExtension == '.')
        ++pszExtension;
    std::vector<BTICodec*>& codecs = Codecs();
    for (size_t n = 0; n < codecs.size(); ++n) {
        if (!Serves(codecs[n], type))
            continue;
        const char* p = codecs[n]->GetExtensions();
        while (*p) {
            const char* pEnd = strchr(p, ',');
            size_t nLen = pEnd ? (size_t)(pEnd - p) : strlen(p);
            // Comparing lengths first stops "tif" from matching "tiff". For "TIFF" in a list
            // "tif,tiff", the first name has 3 letters, p moves on by 4, and the second name
            // matches.
            if (nLen == strlen(pszExtension) && _strnicmp(p, pszExtension, nLen) == 0)
                return (int)n;
            // Steps over the comma if there is one; after the last name p lands on the terminator
            // and the loop ends.
            p += nLen + (pEnd ? 1 : 0);
        }
    }
    return -1;
}

BTICodec* BTCImageObject::GetCodec(int nId)
{
    std::vector<BTICodec*>& codecs = Codecs();
    return nId >= 0 && (size_t)nId < codecs.size() ? codecs[nId] : NULL;
}

// Returns 0 on success, 1 for a bad path or codec, 2 for no picture, 3 if the file can't be
// created and 4 if encoding fails. The first two are checked before Create, which would empty an
// existing file.
int BTCImageObject::Save(LPCTSTR pszPath, int nCodecId, BTCEncoderOptions* pOptions)
{
    BTICodec* pCodec = GetCodec(nCodecId);
    if (!pszPath || !pCodec || !pCodec->CanEncode())
        return 1;
    if (!m_Data.IsLoaded())
        return 2;
    BTCFileStream stream;
    if (!stream.Create(pszPath))
        return 3;
    bool bOk = pCodec->Encode(&stream, m_Data, m_pProgress, pOptions);
    // Close comes before DeleteFile because the stream holds the file without sharing, and the
    // deletion would be refused.
    stream.Close();
    if (!bOk) {
        DeleteFile(pszPath);
        return 4;
    }
    return 0;
}

// The list is allocated here and passes to the caller.
BTICodecList* BTCImageObject::GetCodecs(BTCodecType type)
{
    return new CodecList(type);
}

// Appends, so existing ids stay the same. The pointer itself is stored and must stay valid as long
// as the list may be used.
int BTCImageObject::AddCodec(BTICodec* pCodec)
{
    std::vector<BTICodec*>& codecs = Codecs();
    codecs.push_back(pCodec);
    return (int)codecs.size() - 1;
}
