// The buttons of a customised tool bar as the workspace keeps them in the settings store, and
// their reader. The bytes, little-endian: a 16-bit version (1) and a 16-bit count of buttons
// (at most 1024), then for each button its 16-bit command (0: a separator), a byte of flags
// (1: the picture shows, 2: the text shows), the length of its text (a byte) and the text's
// characters (no zero among them). A separator has neither flags nor text, and nothing follows
// the last button. Stored state is outside input: anything else reads as no state.
#pragma once
#include <afx.h>
#include <vector>

struct BCGToolBarButtonState {
    UINT nID = 0; // 0: a separator
    BOOL bImage = FALSE;
    BOOL bText = FALSE;
    CString strText; // at most 255 characters are kept
};

const int BCG_TOOLBAR_STATE_MAX_BUTTONS = 1024;

// The bytes of the buttons (texts cut to 255 characters, buttons beyond the most kept left out).
void BCGEncodeToolBarButtons(const std::vector<BCGToolBarButtonState>& buttons, std::vector<BYTE>& bytes);
// The buttons of bytes the encoder wrote; FALSE, and no buttons, for any other bytes.
BOOL BCGDecodeToolBarButtons(const BYTE* pData, size_t nBytes, std::vector<BCGToolBarButtonState>& buttons);
