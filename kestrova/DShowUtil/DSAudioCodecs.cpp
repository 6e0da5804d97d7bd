/*
 * Builds the list of audio compressors and works on its entries by index, while saved state refers
 * to them by name. Load enumerates the category and leaves out names found in a process-wide
 * disabled list, which EnableAudioCodec edits. That list is read only while loading, so a change
 * shows up at the next Load.
 */
#include "DSAudioCodecs.h"

#include "dbg_util.h"

namespace
{

const char PREFERRED_CODEC[] = "PCM";

unsigned Hr(HRESULT hr)
{
    return static_cast<unsigned>(hr);
}

CStringList& DisabledCodecs()
{
    // Created at first use, so it is ready whenever the first call comes. The 10 is the list's
    // allocation block, not a limit.
    static CStringList s_names(10);
    return s_names;
}

// The position of the first entry equal to strName without regard to case; NULL when none.
POSITION FindDisabled(const CString& strName)
{
    CStringList& names = DisabledCodecs();
    for (POSITION pos = names.GetHeadPosition(); pos != NULL;) {
        // GetNext moves pos on to the following entry, so the position of the entry being compared
        // is saved first.
        POSITION here = pos;
        if (names.GetNext(pos).CompareNoCase(strName) == 0)
            return here;
    }
    return NULL;
}

} // namespace

void EnableAudioCodec(CString strName, BOOL bEnable)
{
    POSITION pos = FindDisabled(strName);
    if (bEnable) {
        // Enabling a name that is not listed does nothing, and a name already listed is not added
        // twice, so one removal is enough to enable it again.
        if (pos)
            DisabledCodecs().RemoveAt(pos);
    } else if (!pos) {
        DisabledCodecs().AddTail(strName);
    }
}

BOOL IsAudioCodecDisabled(CString strName)
{
    return FindDisabled(strName) != NULL;
}

void AudioCodec::TraceBindFailure(HRESULT hr)
{
    DbgTrace(1, "   Could not bind moniker to object: hr=0x%x", Hr(hr));
}

CDSAudioCodecs::~CDSAudioCodecs()
{
    Clear();
}

BOOL CDSAudioCodecs::Load()
{
    DbgTrace(3, "[CDSAudioCodecs::Load]");
    m_codecs.RemoveAll();
    EnumCompressors(CLSID_AudioCompressorCategory, [this](IMoniker* pMoniker) {
        AudioCodec codec;
        // Returning from the lambda skips just this compressor; one without a readable name is not
        // listed.
        if (!ReadFriendlyName(pMoniker, codec.strName))
            return;
        DbgTrace(3, "  Compressor: \"%s\"", static_cast<LPCTSTR>(codec.strName));
        if (IsAudioCodecDisabled(codec.strName)) {
            DbgTrace(3, "  Diabled by user!\n");
            return;
        }
        codec.pMoniker = pMoniker;
        int nIndex = static_cast<int>(m_codecs.Add(codec));
        NoteDefault(nIndex, codec.strName, PREFERRED_CODEC);
    });
    // A default index still negative after the enumeration becomes 0, the first entry.
    if (m_nDefault < 0)
        m_nDefault = 0;
    return TRUE;
}

BOOL CDSAudioCodecs::Configure(int nIndex, HWND hParent)
{
    DbgTrace(3, "[CDSAudioCodecs::Configure]");
    AudioCodec* pCodec = CodecToConfigure(nIndex, "audio");
    if (!pCodec)
        return FALSE;
    ComPtr<ISpecifyPropertyPages> pages;
    if (SUCCEEDED(pCodec->pFilter.QueryInterface(IID_ISpecifyPropertyPages, pages))) {
        DbgTrace(3, "  ISpecifyPropertyPagesinterface found.");
        ShowPropertyPages(pages, pCodec->pFilter, hParent);
    } else {
        DbgTrace(1, "  Could not find ISpecifyPropertyPages interface!");
    }
    // TRUE means that the codec was found, even when it has no property pages to show.
    return TRUE;
}

HRESULT CDSAudioCodecs::SaveState(int nIndex, IStream* pStream)
{
    // The name is stored rather than the index, which can change with the installed or disabled
    // codecs. nIndex must be a valid index into m_codecs.
    return SaveStoredName(pStream, m_codecs[nIndex].strName);
}

int CDSAudioCodecs::ReadState(IStream* pStream)
{
    return FindStoredCodec(pStream, "state");
}
