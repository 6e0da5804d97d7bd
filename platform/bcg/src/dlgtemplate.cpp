// CBCGDialogTemplate: dialog templates in memory.
#include "dlgtemplate.h"

namespace
{
const size_t nCountAt = 4; // the words before the item count: style and extended style
} // namespace

CBCGDialogTemplate::CBCGDialogTemplate(DWORD dwStyle, int cx, int cy, LPCTSTR lpszCaption)
{
    dwStyle |= DS_SETFONT;
    m_words = {LOWORD(dwStyle), HIWORD(dwStyle), 0, 0, 0 /* items */, 0, 0, (WORD)cx,
               (WORD)cy,        0 /* no menu */, 0 /* the dialog class */};
    AddText(lpszCaption);
    m_words.push_back(8);
    AddText("MS Shell Dlg");
}

void CBCGDialogTemplate::AddText(LPCTSTR lpszText)
{
    if (lpszText == NULL)
        lpszText = "";
    int nChars = ::MultiByteToWideChar(CP_ACP, 0, lpszText, -1, NULL, 0);
    std::vector<WCHAR> wide(nChars > 0 ? nChars : 1, 0);
    if (nChars > 0)
        ::MultiByteToWideChar(CP_ACP, 0, lpszText, -1, wide.data(), nChars);
    m_words.insert(m_words.end(), wide.begin(), wide.end()); // with its closing zero
}

void CBCGDialogTemplate::AlignToDword()
{
    if (m_words.size() % 2 != 0)
        m_words.push_back(0);
}

void CBCGDialogTemplate::AddItemHeader(UINT nID, DWORD dwStyle, int x, int y, int cx, int cy)
{
    AlignToDword();
    dwStyle |= WS_CHILD | WS_VISIBLE;
    m_words.insert(m_words.end(),
                   {LOWORD(dwStyle), HIWORD(dwStyle), 0, 0, (WORD)x, (WORD)y, (WORD)cx, (WORD)cy, (WORD)nID});
    m_words[nCountAt]++;
}

void CBCGDialogTemplate::AddControl(WORD wClassAtom, UINT nID, LPCTSTR lpszText, DWORD dwStyle, int x, int y, int cx,
                                    int cy)
{
    AddItemHeader(nID, dwStyle, x, y, cx, cy);
    m_words.push_back(0xFFFF);
    m_words.push_back(wClassAtom);
    AddText(lpszText);
    m_words.push_back(0); // no creation data
}

void CBCGDialogTemplate::AddControl(LPCTSTR lpszClass, UINT nID, LPCTSTR lpszText, DWORD dwStyle, int x, int y, int cx,
                                    int cy)
{
    AddItemHeader(nID, dwStyle, x, y, cx, cy);
    AddText(lpszClass);
    AddText(lpszText);
    m_words.push_back(0);
}
