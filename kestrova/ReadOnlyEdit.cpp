// ReadOnlyEdit.cpp: the edit field that refuses typing.
#include "ReadOnlyEdit.h"

LRESULT CReadOnlyEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR) {
        MessageBeep(0xFFFFFFFF);
        return 0;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
