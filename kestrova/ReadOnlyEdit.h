// ReadOnlyEdit.h: an edit field that refuses typing (a beep) but still shows, selects,
// scrolls and copies its text.
#pragma once

#include <afxwin.h>

class CReadOnlyEdit : public CEdit
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
