// RemoteArgs.h: the argument of a command another program sends to the main window
// (WM_COPYDATA), and the numbers and the rectangle the commands read from it.
//
// The message comes from any program of the desktop: its bytes are read only within the
// size it gives, up to the first zero byte, and a number that is no number or out of its
// command's range is refused.
#pragma once

#include <afx.h>

// Arguments longer than this are cut, as the rectangle's buffer always cut them.
const size_t REMOTE_MAX_ARGUMENT = 255;

// The argument of a message: text up to its first zero byte, never beyond cbData nor
// REMOTE_MAX_ARGUMENT characters; empty without data.
CString RemoteArgumentText(const COPYDATASTRUCT* pData);

// A whole decimal number within [low, high] (blanks around it allowed); FALSE otherwise.
BOOL ReadRemoteNumber(CString strText, long low, long high, long* pValue);

// The screen area "left,top,width,height": missing values at the end are 0, 0, 100, 100
// (an empty argument gives all four), each value fits 16 bits. FALSE, and the values
// untouched, for anything else.
BOOL ReadRemoteRect(const CString& strArgument, long values[4]);
