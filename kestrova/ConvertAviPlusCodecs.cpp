// ConvertAviPlusCodecs.cpp: the AVI+ page's compressor choices in the settings store.
// Each kind is kept as a codec state block (DSCodecs::SaveState), or, for the sound, as
// the text of the built-in MP3 encoder's entry.
#include "ConvertAviPlus.h"

#include "BCGWorkspace.h"
#include "dbg_util.h"
#include "res/resource.h"

#include <memory>

namespace
{

// Any kind other than 0 counts as sound, here and in the saving and loading below.
LPCTSTR StateKey(int nKind)
{
    return nKind == 0 ? _T("VideoCodecCompressState") : _T("AudioCodecCompressState");
}

CBCGWorkspace* Workspace()
{
    return dynamic_cast<CBCGWorkspace*>(AfxGetApp());
}

// The text comes from the string resources, so a stored LAME choice is recognised only while that
// resource reads the same as when it was saved.
CString LameEntryText()
{
    CString strLame;
    strLame.LoadString(IDS_LAME_ENCODER);
    return strLame;
}

// The entry of a combo box whose item data is nData; FALSE when there is none.
BOOL SelectItemData(CComboBox& combo, int nData)
{
    for (int i = 0; i < combo.GetCount(); ++i) {
        if (static_cast<int>(combo.GetItemData(i)) == nData) {
            // Selecting from code sends no CBN_SELCHANGE, so no selection handler runs because of
            // it.
            combo.SetCurSel(i);
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

// Keeps the choice of one kind. With nothing selected, or when the codec gives no state, nothing
// is written and the choice stored earlier stays.
void CConvertAviPlus::SaveCodecsParameters(int nKind)
{
    DbgTrace(3, "[CConvertAviPlus::SaveCodecsParameters]: Type: %s", nKind == 0 ? "Video" : "Audio");
    CBCGWorkspace* pWorkspace = Workspace();
    CComboBox& combo = nKind == 0 ? m_comboVideoCodec : m_comboAudioCodec;
    const int nSel = combo.GetCurSel();
    const int nData = nSel >= 0 ? static_cast<int>(combo.GetItemData(nSel)) : -1;
    if (!pWorkspace)
        return;
    // The encoder has no catalogue entry: with five sound codecs at 0 to 4 its item data is 5. It
    // must be caught here, before that number is used as an index in SaveState.
    if (nKind == 1 && nData == LameItemData()) {
        const CString strLame = LameEntryText();
        pWorkspace->WriteBinary(StateKey(nKind),
                                reinterpret_cast<LPBYTE>(const_cast<LPTSTR>(static_cast<LPCTSTR>(strLame))),
                                static_cast<UINT>(strLame.GetLength()));
        return;
    }
    if (nData < 0) {
        DbgTrace(3, "  index < 0");
        return;
    }
    BYTE* pState = NULL;
    DWORD cbState = 0;
    DSCodecs& codecs = nKind == 0 ? static_cast<DSCodecs&>(m_VideoCodecs) : static_cast<DSCodecs&>(m_AudioCodecs);
    HRESULT hr = codecs.SaveState(nData, &pState, &cbState);
    // Takes the buffer before the result is looked at, so that each return below frees it, a
    // failed one included.
    std::unique_ptr<BYTE[]> owner(pState);
    if (FAILED(hr)) {
        DbgTrace(1, "  Could not save a codec state, hr=0x%x", static_cast<unsigned>(hr));
        return;
    }
    pWorkspace->WriteBinary(StateKey(nKind), pState, static_cast<UINT>(cbState));
}

// TRUE only when an entry of the combo was really selected; on FALSE the selection is as it was
// before the call.
BOOL CConvertAviPlus::LoadCodecsParameters(int nKind)
{
    DbgTrace(3, "[CConvertAviPlus::LoadCodecsParameters]: Type: %s", nKind == 0 ? "Video" : "Audio");
    CBCGWorkspace* pWorkspace = Workspace();
    BYTE* pData = NULL;
    UINT cbData = 0;
    if (!pWorkspace || !pWorkspace->GetBinary(StateKey(nKind), &pData, &cbData) || !pData) {
        DbgTrace(3, "  Could not get a codec state: GetBinary().");
        delete[] pData;
        return FALSE;
    }
    std::unique_ptr<BYTE[]> owner(pData);
    // The length is passed because the stored text has no terminating null.
    const CString strData(reinterpret_cast<LPCTSTR>(pData), static_cast<int>(cbData));
    DbgTrace(6, "  strData: %s\n", static_cast<LPCTSTR>(strData));
    CComboBox& combo = nKind == 0 ? m_comboVideoCodec : m_comboAudioCodec;
    // Tested before ReadState, since the encoder's text is not a codec state block.
    if (nKind == 1 && strData == LameEntryText())
        return SelectItemData(combo, LameItemData());
    DSCodecs& codecs = nKind == 0 ? static_cast<DSCodecs&>(m_VideoCodecs) : static_cast<DSCodecs&>(m_AudioCodecs);
    const int nIndex = codecs.ReadState(pData, static_cast<DWORD>(cbData));
    if (nIndex < 0)
        DbgTrace(3, "  Could not read a codec state: bNoChanges | ReadState().");
    if (nIndex >= 0 && SelectItemData(combo, nIndex))
        return TRUE;
    DbgTrace(3, "  Codec not found!");
    return FALSE;
}

// The combos are read here because the child windows still exist while the page handles
// WM_DESTROY; after the base class and the window's destruction they could not be asked.
void CConvertAviPlus::OnDestroy()
{
    DbgTrace(3, "[CConvertAvi::OnDestroy]");
    UpdateData(TRUE);
    SaveCodecsParameters(0);
    SaveCodecsParameters(1);
    CConvertPage::OnDestroy();
}
