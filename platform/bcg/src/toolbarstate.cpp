// The stored form of a customised tool bar's buttons.
#include "BCGToolBarState.h"
#include <algorithm>

namespace
{
// Turns a list of button records into bytes and back. The layout is a version word and a count
// word, then for each button an ID word, a flag byte, a length byte and that many bytes of text,
// with words stored low byte first. The encoder and ReadButton must agree on this, and the decoder
// accepts a single version, so a new layout needs a new number. Decoding gives either the whole
// list or an empty one.
const WORD STATE_VERSION = 1;
const BYTE FLAG_IMAGE = 1, FLAG_TEXT = 2;

void PutWord(std::vector<BYTE>& bytes, WORD w)
{
    bytes.push_back((BYTE)(w & 0xFF));
    bytes.push_back((BYTE)(w >> 8));
}

// Reads the bytes in order; every read fails once the bytes run out.
class CStateReader
{
public:
    // A null pointer counts as no data, so the first read of a byte fails.
    CStateReader(const BYTE* pData, size_t nBytes) : m_pData(pData), m_nLeft(pData != NULL ? nBytes : 0) {}
    bool Byte(BYTE& b)
    {
        if (m_nLeft < 1)
            return false;
        b = *m_pData++;
        m_nLeft--;
        return true;
    }
    bool Word(WORD& w)
    {
        BYTE lo, hi;
        if (!Byte(lo) || !Byte(hi))
            return false;
        w = (WORD)(lo | (hi << 8));
        return true;
    }
    bool Text(size_t nLength, CString& str)
    {
        // The length is tested first, so the search for a zero stays inside the data. Text
        // containing a zero is refused; the encoder cuts its text before the first one.
        if (m_nLeft < nLength || std::find(m_pData, m_pData + nLength, 0) != m_pData + nLength)
            return false;
        str = CString((const char*)m_pData, (int)nLength);
        m_pData += nLength;
        m_nLeft -= nLength;
        return true;
    }
    bool AtEnd() const { return m_nLeft == 0; }

private:
    const BYTE* m_pData;
    size_t m_nLeft;
};

bool ReadButton(CStateReader& reader, BCGToolBarButtonState& button)
{
    WORD wID;
    BYTE flags, nLength;
    if (!reader.Word(wID) || !reader.Byte(flags) || !reader.Byte(nLength) || (flags & ~(FLAG_IMAGE | FLAG_TEXT)))
        return false;
    // ID 0 is a separator, which may carry neither flags nor text.
    if (wID == 0 && (flags != 0 || nLength != 0))
        return false;
    button.nID = wID;
    button.bImage = (flags & FLAG_IMAGE) != 0;
    button.bText = (flags & FLAG_TEXT) != 0;
    return reader.Text(nLength, button.strText);
}
} // namespace

void BCGEncodeToolBarButtons(const std::vector<BCGToolBarButtonState>& buttons, std::vector<BYTE>& bytes)
{
    bytes.clear();
    size_t nCount = std::min<size_t>(buttons.size(), BCG_TOOLBAR_STATE_MAX_BUTTONS);
    PutWord(bytes, STATE_VERSION);
    PutWord(bytes, (WORD)nCount);
    for (size_t i = 0; i < nCount; i++) {
        const BCGToolBarButtonState& button = buttons[i];
        WORD wID = (WORD)button.nID;
        PutWord(bytes, wID);
        // Tests the 16 bits just written, so a stored ID of 0 is followed by the two zero bytes
        // that ReadButton insists on.
        if (wID == 0) {
            bytes.push_back(0);
            bytes.push_back(0);
            continue;
        }
        bytes.push_back((BYTE)((button.bImage ? FLAG_IMAGE : 0) | (button.bText ? FLAG_TEXT : 0)));
        // The text up to its first zero, at most 255 characters.
        int nLength = std::min(button.strText.GetLength(), 255);
        const char* pszText = button.strText;
        nLength = (int)(std::find(pszText, pszText + nLength, 0) - pszText);
        // ID 0x0102 with both flags and the text "Open" is stored as 02 01 03 04 4F 70 65 6E.
        bytes.push_back((BYTE)nLength);
        bytes.insert(bytes.end(), pszText, pszText + nLength);
    }
}

BOOL BCGDecodeToolBarButtons(const BYTE* pData, size_t nBytes, std::vector<BCGToolBarButtonState>& buttons)
{
    buttons.clear();
    CStateReader reader(pData, nBytes);
    WORD wVersion, wCount;
    // The count is checked before it sizes the vector.
    if (!reader.Word(wVersion) || !reader.Word(wCount) || wVersion != STATE_VERSION ||
        wCount > BCG_TOOLBAR_STATE_MAX_BUTTONS)
        return FALSE;
    std::vector<BCGToolBarButtonState> read(wCount);
    for (BCGToolBarButtonState& button : read) {
        if (!ReadButton(reader, button))
            return FALSE;
    }
    if (!reader.AtEnd())
        return FALSE;
    // Handed over only now, so a failure halfway leaves the caller an empty list and not part of
    // one.
    buttons.swap(read);
    return TRUE;
}
