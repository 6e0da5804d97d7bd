// CBCGDialogTemplate: a dialog template laid out in code. The kit is a static library and
// carries no resources of its own, so its dialogs and pages are built from these: a template
// in memory, in the system's layout, in dialog units, with the shell dialog font.
#pragma once
#include <afxwin.h>
#include <vector>

class CBCGDialogTemplate
{
public:
    // The system's control classes by their atoms.
    enum : WORD { BUTTON = 0x0080, EDIT = 0x0081, STATIC = 0x0082, LISTBOX = 0x0083, COMBOBOX = 0x0085 };

    CBCGDialogTemplate(DWORD dwStyle, int cx, int cy, LPCTSTR lpszCaption);
    // A control of a system class (one of the atoms above) or of a class named by lpszClass.
    void AddControl(WORD wClassAtom, UINT nID, LPCTSTR lpszText, DWORD dwStyle, int x, int y, int cx, int cy);
    void AddControl(LPCTSTR lpszClass, UINT nID, LPCTSTR lpszText, DWORD dwStyle, int x, int y, int cx, int cy);
    // The template, valid while the object lives and no control is added.
    LPCDLGTEMPLATE GetTemplate() const { return (LPCDLGTEMPLATE)m_words.data(); }

protected:
    void AddText(LPCTSTR lpszText);
    void AlignToDword();
    void AddItemHeader(UINT nID, DWORD dwStyle, int x, int y, int cx, int cy);
    std::vector<WORD> m_words; // DWORD-aligned from the start (the allocator's alignment)
};
