// What the tool bars' own sources share: their measures, the list of bars, and the dragging
// of buttons while the program is customised.
#pragma once
#include "BCGToolBar.h"

namespace bcgtoolbar
{
// Space around a button's image, and between the bar's edge and its buttons.
const int cxButtonMargin = 7;
const int cyButtonMargin = 6;
const int cxSeparator = 8;
const int cxBarBorder = 2;
const int cyBarBorder = 2;
const int cxCustomizeButton = 12; // the customisation button at the bar's end
} // namespace bcgtoolbar

// A command's label: the tool-tip part of its string (after '\n'), else the whole string.
CString BCGCommandLabel(UINT uiCmd);

// A bar's window was made (bAdd) or is going: the program's list of bars follows.
void BCGRegisterToolbar(CBCGToolBar* pBar, BOOL bAdd);

// Drags a button with the mouse, which pWndCapture holds until the left button comes up; ptStart
// is where the button went down (screen). Over a bar that may be customised, the bar marks
// where the button would go; dropped there, the button is inserted (and taken away from the bar
// it came from, pFromBar's button iFrom, unless Ctrl is held); dropped anywhere else, a button
// that came from a bar is removed. Nothing happens when the mouse does not leave the drag
// distance; Escape and the right button cancel. TRUE when a bar changed.
BOOL BCGDragToolbarButton(CWnd* pWndCapture, const CBCGToolbarButton& button, CBCGToolBar* pFromBar, int iFrom,
                          CPoint ptStart);
