// The thunks of the message-map entries: each cracks one shape of message and calls the
// handler through the member pointer it was stored with (of exactly that type).
#include "afxstate.h"
#include <windowsx.h>

namespace afxthunk
{
namespace
{
// Turns stored message-map entries into typed handler calls. The thunks share one signature: they
// unpack AFX_MSGARGS, cast the generic member pointer back through Fn and call it on the target.
// The BOOL returned says whether the message was handled, while a message result, where there is
// one, goes out through the LRESULT pointer or the AFX_NOTIFY record. Command thunks call on
// CCmdTarget; window-message thunks first downcast to CWnd through W.
template <typename F> F Fn(AFX_PMSG pfn)
{
    return AfxPfn<F>(pfn);
}
// The downcast is unchecked, so window-message entries belong only in the maps of CWnd classes.
CWnd* W(CCmdTarget* p)
{
    return static_cast<CWnd*>(p);
}
// The GET_X/GET_Y macros sign-extend each half, which matters on monitors left of or above the
// primary one: a low word of 0xFFF6 gives x = -10.
CPoint Pt(LPARAM lParam)
{
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}
CDC* Dc(WPARAM wParam)
{
    return CDC::FromHandle((HDC)wParam);
}
CWnd* H(LPARAM lParam)
{
    return CWnd::FromHandle((HWND)lParam);
}
} // namespace

// ---- commands and notifications ---------------------------------------------------------------

BOOL Cmd(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS&, LRESULT*)
{
    (p->*Fn<void (CCmdTarget::*)()>(f))();
    return TRUE;
}
// The handler's own BOOL is the answer, so a handler that returns FALSE leaves the command
// unhandled.
BOOL CmdEx(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    return (p->*Fn<BOOL (CCmdTarget::*)(UINT)>(f))(a.nID);
}
// One handler serves several commands, so it receives the id to tell them apart.
BOOL CmdRange(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (p->*Fn<void (CCmdTarget::*)(UINT)>(f))(a.nID);
    return TRUE;
}
BOOL CmdUI(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    CCmdUI* pCmdUI = static_cast<CCmdUI*>(a.pExtra);
    // Must be cleared before the call: the handler sets it again to decline, and the return value
    // below is read from it.
    pCmdUI->m_bContinueRouting = FALSE;
    (p->*Fn<void (CCmdTarget::*)(CCmdUI*)>(f))(pCmdUI);
    return !pCmdUI->m_bContinueRouting;
}
// The handler has the same shape as for a single id; it gets no separate id argument, only the
// CCmdUI.
BOOL CmdUIRange(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    return CmdUI(p, f, a, r);
}
// The handler writes its result through pNotify->pResult, so the thunk's own LRESULT pointer is
// not used.
BOOL Notify(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(a.pExtra);
    (p->*Fn<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(f))(pNotify->pNMHDR, pNotify->pResult);
    return TRUE;
}
// Like Notify, but with the control id in front, since one handler covers several controls.
BOOL NotifyRange(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(a.pExtra);
    (p->*Fn<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(f))(a.nID, pNotify->pNMHDR, pNotify->pResult);
    return TRUE;
}
// Same arguments as NotifyRange, but the handler decides by its BOOL whether the notification is
// finished.
BOOL NotifyEx(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(a.pExtra);
    return (p->*Fn<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(f))(a.nID, pNotify->pNMHDR, pNotify->pResult);
}
BOOL ReflectNotify(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    return Notify(p, f, a, r);
}
// Unlike NotifyEx, this handler type takes no id. The types must match exactly, so the two thunks
// are not interchangeable.
BOOL ReflectNotifyEx(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(a.pExtra);
    return (p->*Fn<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(f))(pNotify->pNMHDR, pNotify->pResult);
}
BOOL ReflectCmd(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    return Cmd(p, f, a, r);
}
// The handler takes no arguments, and its BOOL decides whether the command counts as handled.
BOOL ReflectCmdEx(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS&, LRESULT*)
{
    return (p->*Fn<BOOL (CCmdTarget::*)()>(f))();
}

// ---- window messages ----------------------------------------------------------------------

BOOL Message(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (W(p)->*Fn<LRESULT (CWnd::*)(WPARAM, LPARAM)>(f))(a.wParam, a.lParam);
    return TRUE;
}
// Leaves *r unwritten, as do the other thunks for void handlers that do not set it to TRUE; the
// caller's initial value then stands.
BOOL v_v(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS&, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)()>(f))();
    return TRUE;
}
BOOL i_v(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS&, LRESULT* r)
{
    *r = (W(p)->*Fn<int (CWnd::*)()>(f))();
    return TRUE;
}
BOOL b_D(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (W(p)->*Fn<BOOL (CWnd::*)(CDC*)>(f))(Dc(a.wParam));
    return TRUE;
}
// The int is widened with its sign, so the -1 by which a WM_CREATE handler refuses the window
// stays -1.
BOOL i_CREATE(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (W(p)->*Fn<int (CWnd::*)(LPCREATESTRUCT)>(f))((LPCREATESTRUCT)a.lParam);
    return TRUE;
}
// LOWORD and HIWORD are unsigned; the short casts bring the sign back, so 0xFFFB arrives as -5.
BOOL v_u_i_i(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, int, int)>(f))((UINT)a.wParam, (short)LOWORD(a.lParam), (short)HIWORD(a.lParam));
    return TRUE;
}
// Same signed split of lParam as in v_u_i_i, with wParam ignored.
BOOL v_i_i(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(int, int)>(f))((short)LOWORD(a.lParam), (short)HIWORD(a.lParam));
    return TRUE;
}
BOOL v_u_pt(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, CPoint)>(f))((UINT)a.wParam, Pt(a.lParam));
    return TRUE;
}
// The layout of WM_MOUSEWHEEL: key flags in the low word of wParam, signed rotation in the high
// word. 0xFF88 becomes -120, one notch towards the user.
BOOL b_u_s_pt(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (W(p)->*Fn<BOOL (CWnd::*)(UINT, short, CPoint)>(f))(LOWORD(a.wParam), (short)HIWORD(a.wParam), Pt(a.lParam));
    return TRUE;
}
// The layout of the key messages: lParam 0x001E0001 gives a repeat count of 1 and flags of 0x1E.
BOOL v_u_u_u(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, UINT, UINT)>(f))((UINT)a.wParam, LOWORD(a.lParam), HIWORD(a.lParam));
    return TRUE;
}
// The layout of the scroll messages: code in the low word, position in the high word. The position
// is sign-extended before it becomes a UINT, so 0xFFFF arrives as 0xFFFFFFFF and a handler can
// cast it back to -1.
BOOL v_u_u_W(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, UINT, CScrollBar*)>(f))(LOWORD(a.wParam), (short)HIWORD(a.wParam),
                                                            reinterpret_cast<CScrollBar*>(H(a.lParam)));
    return TRUE;
}
BOOL v_W(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    // WM_CAPTURECHANGED names the other window in lParam, whereas messages such as WM_SETFOCUS
    // carry it in wParam.
    HWND hWnd = a.nMsg == WM_CAPTURECHANGED ? (HWND)a.lParam : (HWND)a.wParam;
    (W(p)->*Fn<void (CWnd::*)(CWnd*)>(f))(CWnd::FromHandle(hWnd));
    return TRUE;
}
// For WM_CONTEXTMENU opened from the keyboard lParam is -1, which Pt turns into the point (-1,
// -1).
BOOL v_W_pt(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(CWnd*, CPoint)>(f))(CWnd::FromHandle((HWND)a.wParam), Pt(a.lParam));
    return TRUE;
}
// The layout of WM_ACTIVATE: state in the low word of wParam, minimised flag in the high word,
// other window in lParam.
BOOL v_u_W_b(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, CWnd*, BOOL)>(f))(LOWORD(a.wParam), H(a.lParam), (BOOL)HIWORD(a.wParam));
    return TRUE;
}
BOOL v_b_u(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(BOOL, UINT)>(f))((BOOL)a.wParam, (UINT)a.lParam);
    return TRUE;
}
BOOL v_b_h(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(BOOL, DWORD)>(f))((BOOL)a.wParam, (DWORD)a.lParam);
    return TRUE;
}
// UINT_PTR keeps the full width of wParam, so a 64-bit timer id is not cut.
BOOL v_u(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT_PTR)>(f))((UINT_PTR)a.wParam);
    return TRUE;
}
// lParam stays an LPARAM, so a pointer in it survives on 64-bit.
BOOL v_u_l(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, LPARAM)>(f))((UINT)a.wParam, a.lParam);
    return TRUE;
}
// nCode comes from the argument record, as neither message parameter holds it here. A NULL brush
// is still reported as handled, unlike in h_D_u.
BOOL h_D_W_u(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (LRESULT)(W(p)->*Fn<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(f))(Dc(a.wParam), H(a.lParam), a.nCode);
    return TRUE;
}
BOOL h_D_u(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    HBRUSH hbr = (W(p)->*Fn<HBRUSH (CWnd::*)(CDC*, UINT)>(f))(Dc(a.wParam), a.nCode);
    // *r is left alone on this path, so the next handler starts with the caller's value.
    if (hbr == NULL)
        return FALSE; // the control declines; its parent answers
    *r = (LRESULT)hbr;
    return TRUE;
}
// The handler returns nothing, so the thunk supplies the TRUE that Windows expects for a processed
// WM_DRAWITEM.
BOOL v_i_DRAW(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    (W(p)->*Fn<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(f))((int)a.wParam, (LPDRAWITEMSTRUCT)a.lParam);
    *r = TRUE;
    return TRUE;
}
BOOL v_i_MEASURE(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    (W(p)->*Fn<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(f))((int)a.wParam, (LPMEASUREITEMSTRUCT)a.lParam);
    *r = TRUE;
    return TRUE;
}
// As v_i_DRAW, but the handler gets no control id.
BOOL v_DRAW(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    (W(p)->*Fn<void (CWnd::*)(LPDRAWITEMSTRUCT)>(f))((LPDRAWITEMSTRUCT)a.lParam);
    *r = TRUE;
    return TRUE;
}
BOOL v_MEASURE(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    (W(p)->*Fn<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(f))((LPMEASUREITEMSTRUCT)a.lParam);
    *r = TRUE;
    return TRUE;
}
// The handler edits the caller's structure in place; that is how its limits reach Windows.
BOOL v_MINMAX(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(MINMAXINFO*)>(f))((MINMAXINFO*)a.lParam);
    return TRUE;
}
BOOL v_POS(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(WINDOWPOS*)>(f))((WINDOWPOS*)a.lParam);
    return TRUE;
}
// The layout of WM_SETCURSOR: hit-test code in the low word of lParam, triggering mouse message in
// the high word.
BOOL b_W_u_u(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (W(p)->*Fn<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(f))(CWnd::FromHandle((HWND)a.wParam), LOWORD(a.lParam),
                                                           HIWORD(a.lParam));
    return TRUE;
}
BOOL l_pt(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (W(p)->*Fn<LRESULT (CWnd::*)(CPoint)>(f))(Pt(a.lParam));
    return TRUE;
}
// The layout of WM_INITMENUPOPUP: item position in the low word, window-menu flag in the high
// word. The CMenu comes from CMenu::FromHandle, so the handler does not own it.
BOOL v_M_u_b(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(CMenu*, UINT, BOOL)>(f))(CMenu::FromHandle((HMENU)a.wParam), LOWORD(a.lParam),
                                                       (BOOL)HIWORD(a.lParam));
    return TRUE;
}
// The menu is passed as a raw HMENU here, not wrapped as in v_M_u_b.
BOOL v_u_u_M(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, UINT, HMENU)>(f))(LOWORD(a.wParam), HIWORD(a.wParam), (HMENU)a.lParam);
    return TRUE;
}
// The thunk does not call DragFinish, so releasing the HDROP is left to the handler.
BOOL v_DROP(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(HDROP)>(f))((HDROP)a.wParam);
    return TRUE;
}
BOOL b_HELP(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (W(p)->*Fn<BOOL (CWnd::*)(HELPINFO*)>(f))((HELPINFO*)a.lParam);
    return TRUE;
}
// Windows guarantees the WM_COPYDATA block only during the call; a handler that needs it later
// must copy it.
BOOL b_W_COPY(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT* r)
{
    *r = (W(p)->*Fn<BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*)>(f))(CWnd::FromHandle((HWND)a.wParam),
                                                                (COPYDATASTRUCT*)a.lParam);
    return TRUE;
}
BOOL b_v(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS&, LRESULT* r)
{
    *r = (W(p)->*Fn<BOOL (CWnd::*)()>(f))();
    return TRUE;
}
BOOL v_b(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(BOOL)>(f))((BOOL)a.wParam);
    return TRUE;
}
// lParam is passed as one number, not split into words as in v_u_u_l.
BOOL v_u_u(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, UINT)>(f))((UINT)a.wParam, (UINT)a.lParam);
    return TRUE;
}
// The handler answers by changing the rectangles in the structure; *r is not written.
BOOL v_b_NCCALC(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(f))((BOOL)a.wParam, (NCCALCSIZE_PARAMS*)a.lParam);
    return TRUE;
}
// An unsigned result is widened without a sign.
BOOL u_v(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS&, LRESULT* r)
{
    *r = (W(p)->*Fn<UINT (CWnd::*)()>(f))();
    return TRUE;
}
// Cracks its arguments exactly as v_u_u_u does.
BOOL v_u_u_l(CCmdTarget* p, AFX_PMSG f, const AFX_MSGARGS& a, LRESULT*)
{
    (W(p)->*Fn<void (CWnd::*)(UINT, UINT, UINT)>(f))((UINT)a.wParam, LOWORD(a.lParam), HIWORD(a.lParam));
    return TRUE;
}
} // namespace afxthunk
