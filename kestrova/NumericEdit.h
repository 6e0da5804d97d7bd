// NumericEdit.h: an edit field that takes digits only (Backspace and Tab too); other
// typed characters beep and are dropped. Cursor keys, Home, End and Delete keep working.
#pragma once

#include <afxwin.h>

class CNumericEdit : public CEdit
{
public:
    CNumericEdit();
    ~CNumericEdit() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nReserved; // -1; kept for the layout of the class
};
