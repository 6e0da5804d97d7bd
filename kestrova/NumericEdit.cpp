// NumericEdit.cpp: the digits-only edit field.
#include "NumericEdit.h"

#include "dbg_util.h"

CNumericEdit::CNumericEdit() : m_nReserved(-1)
{
    DbgTrace(3, "CNumericEdit: Constructor");
}

CNumericEdit::~CNumericEdit()
{
    DbgTrace(3, "CNumericEdit: Destructor");
}

LRESULT CNumericEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR:
        DbgTrace(7, "[CNumericEdit::WindowProc]: (WM_CHAR): (%d,%d)\n", static_cast<int>(wParam),
                 static_cast<int>(lParam));
        if ((wParam < '0' || wParam > '9') && wParam != VK_BACK && wParam != VK_TAB) {
            MessageBeep(0xFFFFFFFF);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        DbgTrace(7, "[CNumericEdit::WindowProc]: (WM_KEYDOWN): (%d,%d)", static_cast<int>(wParam),
                 static_cast<int>(lParam));
        break;
    case WM_KEYUP:
        DbgTrace(7, "[CNumericEdit::WindowProc]: (WM_KEYUP): (%d,%d)", static_cast<int>(wParam),
                 static_cast<int>(lParam));
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
