// CaptureFinish.h: every capture ends here: the picture becomes the document's new image
// (the old one goes to the gallery), the view is refreshed, the picture goes to the
// clipboard when the user wants it, and the frame runs the post-capture action. The
// whole-screen grab lives here too.
#pragma once
#include <afxwin.h>

class CImageObjectEx;

int FinishCapture(HDC hSourceDC, const RECT& rect, HRGN hRegion, bool bIncludeCursor, int nStartTimer);
// 1 when the image took the packed DIB, 0 when it was refused.
int OpenCapturedDib(const void* pPackedDib, DWORD nSize);
// 1 after a capture, 0 when the grab gave nothing.
int CaptureWholeScreen(bool bIncludeCursor);
// The primary screen as a packed DIB in its own format (the caller frees it with delete[]);
// the size in bytes, 0 on failure.
DWORD GrabScreenDib(BYTE** ppPackedDib, bool bIncludeCursor);
bool LoadDibIntoImage(CImageObjectEx& image, const void* pPackedDib, DWORD nSize);
