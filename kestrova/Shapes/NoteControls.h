// NoteControls.h: what the notes' dialogs and pages share: the swatches that show a colour,
// the buttons that choose one (the colour dialog) or pick one from the screen (the colour
// picker), and the kind of shape as a combo box.
#pragma once

#include <afxwin.h>

// A swatch: the item rectangle in the colour, framed with the current pen.
void DrawColorSwatch(LPDRAWITEMSTRUCT lpDrawItemStruct, COLORREF color);
// The colour dialog with its custom part open, starting at the colour; TRUE on OK (the
// colour then changed).
BOOL ChooseNoteColor(CWnd* pParent, COLORREF& color);
// Icons on a dialog's buttons (shared icons: the system keeps one of each).
void SetButtonIcon(CWnd* pDlg, int nButtonId, UINT nIconId);
// The three kinds of shape into a combo box, with nKind selected.
void FillShapeKinds(CComboBox& combo, int nKind);
