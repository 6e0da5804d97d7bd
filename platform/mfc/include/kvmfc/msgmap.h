// Message maps: tables that bind window messages, commands and notifications to member
// functions. Every ON_ macro names the exact handler type it accepts (written in the line
// above it), so a handler with another signature fails to compile. Each entry carries a small
// thunk that cracks the message and calls the handler, so dispatch is one table walk.
#pragma once
#include "afxdefs.h"

class CCmdTarget;
class CWnd;
class CCmdUI;

typedef void (CCmdTarget::*AFX_PMSG)();

// What a thunk gets: the raw message, or for commands and notifications their parts.
struct AFX_MSGARGS {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;     // command or control id
    UINT nCode;   // notification code
    void* pExtra; // CCmdUI* for updates, AFX_NOTIFY* for notifications
};

// Cracks the message, calls the handler, stores its result; FALSE: the entry declined
// (ON_COMMAND_EX / ON_NOTIFY_EX handlers that return FALSE) and the search goes on.
typedef BOOL (*AFX_THUNK)(CCmdTarget* pTarget, AFX_PMSG pfn, const AFX_MSGARGS& args, LRESULT* pResult);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;        // window message, WM_COMMAND, WM_NOTIFY, or a reflected one
    UINT nCode;           // notification code (commands and notifications)
    UINT nID;             // first control or command id
    UINT nLastID;         // last id of a range (== nID for one id)
    const UINT* pnRegMsg; // registered message number (ON_REGISTERED_MESSAGE), else NULL
    AFX_THUNK pfnThunk;   // NULL ends the table
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Notification details handed to ON_NOTIFY handlers.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Codes of OnCmdMsg: a command, an update request, or (in the high word) WM_NOTIFY.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT 0xFFFA
// Messages reflected back to the control that sent them are WM_REFLECT_BASE + message.
#define WM_REFLECT_BASE 0xBC00
// The key under which every WM_CTLCOLOR* message is looked up.
#define AFX_WM_CTLCOLOR 0x0019

#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        typedef baseClass TheBaseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, NULL, NULL, NULL                                                                                   \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

// The member pointer of a handler with the exact type T, stored as AFX_PMSG.
template <typename T> inline AFX_PMSG AfxPmsg(T pfn)
{
    return reinterpret_cast<AFX_PMSG>(pfn);
}
template <typename T> inline T AfxPfn(AFX_PMSG pfn)
{
    return reinterpret_cast<T>(pfn);
}

// Thunks, one per handler shape. The name tells the result and the arguments.
namespace afxthunk
{
// Commands and notifications (the target is any command target).
BOOL Cmd(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);             // void ()
BOOL CmdEx(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);           // BOOL (UINT id)
BOOL CmdRange(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);        // void (UINT id)
BOOL CmdUI(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);           // void (CCmdUI*)
BOOL CmdUIRange(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);      // void (CCmdUI*) over a range
BOOL Notify(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);          // void (NMHDR*, LRESULT*)
BOOL NotifyRange(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // void (UINT id, NMHDR*, LRESULT*)
BOOL NotifyEx(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);        // BOOL (UINT id, NMHDR*, LRESULT*)
BOOL ReflectNotify(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);   // void (NMHDR*, LRESULT*)
BOOL ReflectNotifyEx(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*); // BOOL (NMHDR*, LRESULT*)
BOOL ReflectCmd(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);      // void ()
BOOL ReflectCmdEx(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);    // BOOL ()
// Window messages (the target is a window).
BOOL Message(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // LRESULT (WPARAM, LPARAM)
BOOL v_v(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);         // void ()
BOOL i_v(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);         // int ()  (result 0)
BOOL b_D(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);         // BOOL (CDC*)
BOOL i_CREATE(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);    // int (LPCREATESTRUCT)
BOOL v_u_i_i(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // void (UINT, int, int)   WM_SIZE
BOOL v_i_i(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);       // void (int, int)         WM_MOVE
BOOL v_u_pt(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);      // void (UINT, CPoint)     mouse
BOOL b_u_s_pt(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);    // BOOL (UINT, short, CPoint) wheel
BOOL v_u_u_u(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // void (UINT, UINT, UINT) keys
BOOL v_u_u_W(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // void (UINT, UINT, CScrollBar*)
BOOL v_W(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);         // void (CWnd*)  focus
BOOL v_W_pt(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);      // void (CWnd*, CPoint)
BOOL v_u_W_b(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // void (UINT, CWnd*, BOOL) WM_ACTIVATE
BOOL v_b_u(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);       // void (BOOL, UINT)  WM_SHOWWINDOW
BOOL v_b_h(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);       // void (BOOL, DWORD) WM_ACTIVATEAPP
BOOL v_u(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);         // void (UINT_PTR)    WM_TIMER
BOOL v_u_l(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);       // void (UINT, LPARAM) WM_SYSCOMMAND
BOOL h_D_W_u(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // HBRUSH (CDC*, CWnd*, UINT) WM_CTLCOLOR*
BOOL h_D_u(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);       // HBRUSH (CDC*, UINT)  reflected
BOOL v_i_DRAW(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);    // void (int, LPDRAWITEMSTRUCT)
BOOL v_i_MEASURE(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*); // void (int, LPMEASUREITEMSTRUCT)
BOOL v_DRAW(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);      // void (LPDRAWITEMSTRUCT) reflected
BOOL v_MEASURE(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);   // void (LPMEASUREITEMSTRUCT) reflected
BOOL v_MINMAX(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);    // void (MINMAXINFO*)
BOOL v_POS(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);       // void (WINDOWPOS*)
BOOL b_W_u_u(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // BOOL (CWnd*, UINT, UINT) WM_SETCURSOR
BOOL l_pt(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);        // LRESULT (CPoint) WM_NCHITTEST
BOOL v_M_u_b(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // void (CMenu*, UINT, BOOL) WM_INITMENUPOPUP
BOOL v_u_u_M(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // void (UINT, UINT, HMENU) WM_MENUSELECT
BOOL v_DROP(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);      // void (HDROP)
BOOL b_HELP(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);      // BOOL (HELPINFO*)
BOOL b_W_COPY(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);    // BOOL (CWnd*, COPYDATASTRUCT*)
BOOL b_v(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);         // BOOL ()  WM_QUERYENDSESSION
BOOL v_b(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);         // void (BOOL) WM_ENDSESSION, WM_ENABLE
BOOL v_u_u(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);       // void (UINT, UINT) WM_SETTINGCHANGE-like
BOOL v_b_NCCALC(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);  // void (BOOL, NCCALCSIZE_PARAMS*)
BOOL u_v(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);         // UINT () WM_GETDLGCODE
BOOL v_u_u_l(CCmdTarget*, AFX_PMSG, const AFX_MSGARGS&, LRESULT*);     // void (UINT, UINT, UINT) hot key
} // namespace afxthunk

// ---- entries ---------------------------------------------------------------------------

// One raw message: LRESULT OnX(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    {(UINT)(message),                                                                                                  \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     NULL,                                                                                                             \
     &afxthunk::Message,                                                                                               \
     AfxPmsg(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn))},
// A message number from RegisterWindowMessage kept in a UINT variable: LRESULT OnX(WPARAM, LPARAM)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    {0xC000,                                                                                                           \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     &(nMessageVariable),                                                                                              \
     &afxthunk::Message,                                                                                               \
     AfxPmsg(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn))},

// Commands: void OnX()
#define ON_COMMAND(id, memberFxn)                                                                                      \
    {WM_COMMAND,                                                                                                       \
     CN_COMMAND,                                                                                                       \
     (UINT)(id),                                                                                                       \
     (UINT)(id),                                                                                                       \
     NULL,                                                                                                             \
     &afxthunk::Cmd,                                                                                                   \
     AfxPmsg(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn))},
// Command that may decline: BOOL OnX(UINT nID) (FALSE: routing goes on)
#define ON_COMMAND_EX(id, memberFxn)                                                                                   \
    {WM_COMMAND,                                                                                                       \
     CN_COMMAND,                                                                                                       \
     (UINT)(id),                                                                                                       \
     (UINT)(id),                                                                                                       \
     NULL,                                                                                                             \
     &afxthunk::CmdEx,                                                                                                 \
     AfxPmsg(static_cast<BOOL (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},
// A range of commands: void OnX(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    {WM_COMMAND,                                                                                                       \
     CN_COMMAND,                                                                                                       \
     (UINT)(id),                                                                                                       \
     (UINT)(idLast),                                                                                                   \
     NULL,                                                                                                             \
     &afxthunk::CmdRange,                                                                                              \
     AfxPmsg(static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},
// A range of commands that may decline: BOOL OnX(UINT nID)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                                     \
    {WM_COMMAND,                                                                                                       \
     CN_COMMAND,                                                                                                       \
     (UINT)(id),                                                                                                       \
     (UINT)(idLast),                                                                                                   \
     NULL,                                                                                                             \
     &afxthunk::CmdEx,                                                                                                 \
     AfxPmsg(static_cast<BOOL (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},
// Update of a menu item or tool-bar button: void OnUpdateX(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                            \
    {WM_COMMAND,                                                                                                       \
     CN_UPDATE_COMMAND_UI,                                                                                             \
     (UINT)(id),                                                                                                       \
     (UINT)(id),                                                                                                       \
     NULL,                                                                                                             \
     &afxthunk::CmdUI,                                                                                                 \
     AfxPmsg(static_cast<void (CCmdTarget::*)(CCmdUI*)>(&ThisClass::memberFxn))},
// Update of a range: void OnUpdateX(CCmdUI* pCmdUI)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                              \
    {WM_COMMAND,                                                                                                       \
     CN_UPDATE_COMMAND_UI,                                                                                             \
     (UINT)(id),                                                                                                       \
     (UINT)(idLast),                                                                                                   \
     NULL,                                                                                                             \
     &afxthunk::CmdUIRange,                                                                                            \
     AfxPmsg(static_cast<void (CCmdTarget::*)(CCmdUI*)>(&ThisClass::memberFxn))},

// A control's notification by WM_COMMAND: void OnX()
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    {WM_COMMAND,                                                                                                       \
     (UINT)(wNotifyCode),                                                                                              \
     (UINT)(id),                                                                                                       \
     (UINT)(id),                                                                                                       \
     NULL,                                                                                                             \
     &afxthunk::Cmd,                                                                                                   \
     AfxPmsg(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn))},
// The same over a range of controls: void OnX(UINT nID)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    {WM_COMMAND,                                                                                                       \
     (UINT)(wNotifyCode),                                                                                              \
     (UINT)(id),                                                                                                       \
     (UINT)(idLast),                                                                                                   \
     NULL,                                                                                                             \
     &afxthunk::CmdRange,                                                                                              \
     AfxPmsg(static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn))},
// A WM_NOTIFY notification: void OnX(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    {WM_NOTIFY,                                                                                                        \
     (UINT)(wNotifyCode),                                                                                              \
     (UINT)(id),                                                                                                       \
     (UINT)(id),                                                                                                       \
     NULL,                                                                                                             \
     &afxthunk::Notify,                                                                                                \
     AfxPmsg(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn))},
// Over a range of controls: void OnX(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                            \
    {WM_NOTIFY,                                                                                                        \
     (UINT)(wNotifyCode),                                                                                              \
     (UINT)(id),                                                                                                       \
     (UINT)(idLast),                                                                                                   \
     NULL,                                                                                                             \
     &afxthunk::NotifyRange,                                                                                           \
     AfxPmsg(static_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(&ThisClass::memberFxn))},
// May decline: BOOL OnX(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                                       \
    {WM_NOTIFY,                                                                                                        \
     (UINT)(wNotifyCode),                                                                                              \
     (UINT)(id),                                                                                                       \
     (UINT)(id),                                                                                                       \
     NULL,                                                                                                             \
     &afxthunk::NotifyEx,                                                                                              \
     AfxPmsg(static_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(&ThisClass::memberFxn))},

// Reflected to the control itself, before its parent sees them.
// void OnX(NMHDR* pNMHDR, LRESULT* pResult)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    {WM_REFLECT_BASE + WM_NOTIFY,                                                                                      \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     NULL,                                                                                                             \
     &afxthunk::ReflectNotify,                                                                                         \
     AfxPmsg(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn))},
// BOOL OnX(NMHDR* pNMHDR, LRESULT* pResult) (FALSE: the parent sees it too)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                                   \
    {WM_REFLECT_BASE + WM_NOTIFY,                                                                                      \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     NULL,                                                                                                             \
     &afxthunk::ReflectNotifyEx,                                                                                       \
     AfxPmsg(static_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn))},
// void OnX()
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    {WM_REFLECT_BASE + WM_COMMAND,                                                                                     \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     NULL,                                                                                                             \
     &afxthunk::ReflectCmd,                                                                                            \
     AfxPmsg(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn))},
// BOOL OnX() (FALSE: the parent sees it too)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                                  \
    {WM_REFLECT_BASE + WM_COMMAND,                                                                                     \
     (UINT)(wNotifyCode),                                                                                              \
     0,                                                                                                                \
     0,                                                                                                                \
     NULL,                                                                                                             \
     &afxthunk::ReflectCmdEx,                                                                                          \
     AfxPmsg(static_cast<BOOL (CCmdTarget::*)()>(&ThisClass::memberFxn))},
// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) (a NULL brush: the parent answers)
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    {WM_REFLECT_BASE + AFX_WM_CTLCOLOR,                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     NULL,                                                                                                             \
     &afxthunk::h_D_u,                                                                                                 \
     AfxPmsg(static_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(&ThisClass::CtlColor))},
// void DrawItem(LPDRAWITEMSTRUCT)
#define ON_WM_DRAWITEM_REFLECT()                                                                                       \
    {WM_REFLECT_BASE + WM_DRAWITEM,                                                                                    \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     NULL,                                                                                                             \
     &afxthunk::v_DRAW,                                                                                                \
     AfxPmsg(static_cast<void (CWnd::*)(LPDRAWITEMSTRUCT)>(&ThisClass::DrawItem))},
// void MeasureItem(LPMEASUREITEMSTRUCT)
#define ON_WM_MEASUREITEM_REFLECT()                                                                                    \
    {WM_REFLECT_BASE + WM_MEASUREITEM,                                                                                 \
     0,                                                                                                                \
     0,                                                                                                                \
     0,                                                                                                                \
     NULL,                                                                                                             \
     &afxthunk::v_MEASURE,                                                                                             \
     AfxPmsg(static_cast<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(&ThisClass::MeasureItem))},

// Control notifications by name: void OnX()
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// ---- window messages ------------------------------------------------------------------

#define AFX_ON_WM(msg, thunk, type, fn)                                                                                \
    {msg, 0, 0, 0, NULL, &afxthunk::thunk, AfxPmsg(static_cast<type>(&ThisClass::fn))},

// int OnCreate(LPCREATESTRUCT lpCreateStruct)
#define ON_WM_CREATE() AFX_ON_WM(WM_CREATE, i_CREATE, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
// void OnDestroy()
#define ON_WM_DESTROY() AFX_ON_WM(WM_DESTROY, v_v, void (CWnd::*)(), OnDestroy)
// void OnNcDestroy()
#define ON_WM_NCDESTROY() AFX_ON_WM(WM_NCDESTROY, v_v, void (CWnd::*)(), OnNcDestroy)
// void OnClose()
#define ON_WM_CLOSE() AFX_ON_WM(WM_CLOSE, v_v, void (CWnd::*)(), OnClose)
// void OnPaint()
#define ON_WM_PAINT() AFX_ON_WM(WM_PAINT, v_v, void (CWnd::*)(), OnPaint)
// void OnNcPaint()
#define ON_WM_NCPAINT() AFX_ON_WM(WM_NCPAINT, v_v, void (CWnd::*)(), OnNcPaint)
// BOOL OnEraseBkgnd(CDC* pDC)
#define ON_WM_ERASEBKGND() AFX_ON_WM(WM_ERASEBKGND, b_D, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
// void OnSize(UINT nType, int cx, int cy)
#define ON_WM_SIZE() AFX_ON_WM(WM_SIZE, v_u_i_i, void (CWnd::*)(UINT, int, int), OnSize)
// void OnMove(int x, int y)
#define ON_WM_MOVE() AFX_ON_WM(WM_MOVE, v_i_i, void (CWnd::*)(int, int), OnMove)
// void OnTimer(UINT_PTR nIDEvent)
#define ON_WM_TIMER() AFX_ON_WM(WM_TIMER, v_u, void (CWnd::*)(UINT_PTR), OnTimer)
// void OnLButtonDown(UINT nFlags, CPoint point), and the other mouse buttons alike
#define ON_WM_LBUTTONDOWN() AFX_ON_WM(WM_LBUTTONDOWN, v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_WM(WM_LBUTTONUP, v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_WM(WM_LBUTTONDBLCLK, v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_WM(WM_RBUTTONDOWN, v_u_pt, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_WM(WM_RBUTTONUP, v_u_pt, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_ON_WM(WM_MOUSEMOVE, v_u_pt, void (CWnd::*)(UINT, CPoint), OnMouseMove)
// void OnNcLButtonDown(UINT nHitTest, CPoint point)
#define ON_WM_NCLBUTTONDOWN() AFX_ON_WM(WM_NCLBUTTONDOWN, v_u_pt, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
#define ON_WM_MOUSEWHEEL() AFX_ON_WM(WM_MOUSEWHEEL, b_u_s_pt, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
// void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags), and the other key messages alike
#define ON_WM_KEYDOWN() AFX_ON_WM(WM_KEYDOWN, v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_WM(WM_KEYUP, v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_ON_WM(WM_CHAR, v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() AFX_ON_WM(WM_SYSKEYDOWN, v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
// void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar), and OnVScroll alike
#define ON_WM_HSCROLL() AFX_ON_WM(WM_HSCROLL, v_u_u_W, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_WM(WM_VSCROLL, v_u_u_W, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
// void OnSetFocus(CWnd* pOldWnd); void OnKillFocus(CWnd* pNewWnd)
#define ON_WM_SETFOCUS() AFX_ON_WM(WM_SETFOCUS, v_W, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_ON_WM(WM_KILLFOCUS, v_W, void (CWnd::*)(CWnd*), OnKillFocus)
// void OnContextMenu(CWnd* pWnd, CPoint pos)
#define ON_WM_CONTEXTMENU() AFX_ON_WM(WM_CONTEXTMENU, v_W_pt, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
#define ON_WM_ACTIVATE() AFX_ON_WM(WM_ACTIVATE, v_u_W_b, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
// void OnActivateApp(BOOL bActive, DWORD dwThreadID)
#define ON_WM_ACTIVATEAPP() AFX_ON_WM(WM_ACTIVATEAPP, v_b_h, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
// void OnShowWindow(BOOL bShow, UINT nStatus)
#define ON_WM_SHOWWINDOW() AFX_ON_WM(WM_SHOWWINDOW, v_b_u, void (CWnd::*)(BOOL, UINT), OnShowWindow)
// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND() AFX_ON_WM(WM_SYSCOMMAND, v_u_l, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) (all WM_CTLCOLOR* messages)
#define ON_WM_CTLCOLOR() AFX_ON_WM(AFX_WM_CTLCOLOR, h_D_W_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
// void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
#define ON_WM_DRAWITEM() AFX_ON_WM(WM_DRAWITEM, v_i_DRAW, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
// void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
#define ON_WM_MEASUREITEM()                                                                                            \
    AFX_ON_WM(WM_MEASUREITEM, v_i_MEASURE, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
// void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
#define ON_WM_GETMINMAXINFO() AFX_ON_WM(WM_GETMINMAXINFO, v_MINMAX, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
// void OnWindowPosChanged(WINDOWPOS* lpwndpos); void OnWindowPosChanging(WINDOWPOS* lpwndpos)
#define ON_WM_WINDOWPOSCHANGED() AFX_ON_WM(WM_WINDOWPOSCHANGED, v_POS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_WINDOWPOSCHANGING()                                                                                      \
    AFX_ON_WM(WM_WINDOWPOSCHANGING, v_POS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR() AFX_ON_WM(WM_SETCURSOR, b_W_u_u, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
// LRESULT OnNcHitTest(CPoint point)
#define ON_WM_NCHITTEST() AFX_ON_WM(WM_NCHITTEST, l_pt, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
// void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
#define ON_WM_INITMENUPOPUP() AFX_ON_WM(WM_INITMENUPOPUP, v_M_u_b, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
// void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
#define ON_WM_MENUSELECT() AFX_ON_WM(WM_MENUSELECT, v_u_u_M, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
// void OnDropFiles(HDROP hDropInfo)
#define ON_WM_DROPFILES() AFX_ON_WM(WM_DROPFILES, v_DROP, void (CWnd::*)(HDROP), OnDropFiles)
// BOOL OnHelpInfo(HELPINFO* pHelpInfo)
#define ON_WM_HELPINFO() AFX_ON_WM(WM_HELP, b_HELP, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)
// BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
#define ON_WM_COPYDATA() AFX_ON_WM(WM_COPYDATA, b_W_COPY, BOOL (CWnd::*)(CWnd*, COPYDATASTRUCT*), OnCopyData)
// BOOL OnQueryEndSession(); void OnEndSession(BOOL bEnding)
#define ON_WM_QUERYENDSESSION() AFX_ON_WM(WM_QUERYENDSESSION, b_v, BOOL (CWnd::*)(), OnQueryEndSession)
#define ON_WM_ENDSESSION() AFX_ON_WM(WM_ENDSESSION, v_b, void (CWnd::*)(BOOL), OnEndSession)
// void OnEnable(BOOL bEnable)
#define ON_WM_ENABLE() AFX_ON_WM(WM_ENABLE, v_b, void (CWnd::*)(BOOL), OnEnable)
// void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
#define ON_WM_NCCALCSIZE() AFX_ON_WM(WM_NCCALCSIZE, v_b_NCCALC, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
// UINT OnGetDlgCode()
#define ON_WM_GETDLGCODE() AFX_ON_WM(WM_GETDLGCODE, u_v, UINT (CWnd::*)(), OnGetDlgCode)
// void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2)
#define ON_WM_HOTKEY() AFX_ON_WM(WM_HOTKEY, v_u_u_l, void (CWnd::*)(UINT, UINT, UINT), OnHotKey)
// void OnCaptureChanged(CWnd* pWnd)
#define ON_WM_CAPTURECHANGED() AFX_ON_WM(WM_CAPTURECHANGED, v_W, void (CWnd::*)(CWnd*), OnCaptureChanged)
