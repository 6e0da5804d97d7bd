// The key-capture edit in a modal dialog, typed into through the system's input: it shows each
// combination as the key helper writes it, keeps every key from the dialog (Escape, Enter, Tab,
// Alt+F4 and F10 would otherwise end or leave it), starts over after all keys are released,
// defines nothing for modifiers alone, clears on a key-down with key code 0, and gives the last
// combination as an ACCEL.
#include "BCGCB.h"
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kitinput.h"
#include "kitres.h"

namespace
{

class CAssignDialog : public CDialog
{
public:
    CAssignDialog() : CDialog(IDD_KEYASSIGN) {}
    CKeyAssign m_wndKey;
    std::atomic<HWND> hEdit{NULL};

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_KEY_NEW, m_wndKey); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_wndKey.SetWindowText("Ctrl+Q"); // what an earlier use left
        // Two empty key strokes, as the hot-key dialog sends: the field is cleared and waits.
        for (int i = 0; i < 2; i++) {
            m_wndKey.PostMessage(WM_KEYDOWN, 0, 0);
            m_wndKey.PostMessage(WM_KEYUP, 0, 0);
        }
        m_wndKey.SetFocus();
        hEdit = m_wndKey.m_hWnd;
        return FALSE;
    }
};

std::string Text(HWND hWnd)
{
    char sz[64] = "";
    ::GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

TEST(KeyAssign, CapturesEveryCombinationTypedIntoTheDialog)
{
    CWinApp app("Key Assign Test");
    CAssignDialog dlg;
    struct Step {
        std::vector<INPUT> inputs;
        std::string strText; // what the field shows after them
        std::string strSeen;
        BOOL bDialogOpen = FALSE;
    };
    auto typed = [](std::initializer_list<WORD> keys) {
        std::vector<INPUT> inputs;
        for (WORD wVk : keys)
            inputs.push_back(KeyInput(wVk, TRUE));
        for (auto it = keys.end(); it != keys.begin();)
            inputs.push_back(KeyInput(*--it, FALSE));
        return inputs;
    };
    auto name = [](UINT uiKey) { return std::string((LPCTSTR)CBCGKeyHelper::GetKeyName(uiKey)); };
    std::vector<Step> steps = {
        {{}, ""},
        {typed({VK_CONTROL, VK_SHIFT, VK_F3}), "Ctrl+Shift+F3"},
        {{KeyInput(VK_CONTROL, TRUE)}, "Ctrl+"}, // held, waiting for its key
        {{KeyInput(VK_CONTROL, FALSE)}, ""},     // released alone: nothing defined
        {typed({VK_ESCAPE}), name(VK_ESCAPE)},
        {typed({VK_RETURN}), name(VK_RETURN)},
        {typed({VK_TAB}), name(VK_TAB)},
        {typed({VK_MENU, VK_F4}), "Alt+" + name(VK_F4)},
        {typed({'A'}), "A"}, // no character typed into the field
        {typed({VK_F10}), "F10"},
    };

    std::thread typist([&] {
        for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 5000; ::Sleep(20)) {
            HWND hEdit = dlg.hEdit;
            if (hEdit != NULL && ::GetForegroundWindow() == ::GetParent(hEdit))
                break;
        }
        ::Sleep(200);
        HWND hEdit = dlg.hEdit, hDlg = ::GetParent(hEdit);
        for (Step& step : steps) {
            if (!step.inputs.empty())
                ::SendInput((UINT)step.inputs.size(), step.inputs.data(), sizeof(INPUT));
            ::Sleep(150);
            step.strSeen = Text(hEdit);
            step.bDialogOpen = ::IsWindowVisible(hDlg);
        }
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    INT_PTR nResult = dlg.DoModal();
    typist.join();

    EXPECT_EQ(nResult, IDOK);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.strText);
        EXPECT_EQ(step.strSeen, step.strText);
        EXPECT_TRUE(step.bDialogOpen);
    }
    ASSERT_TRUE(dlg.m_wndKey.IsKeyDefined());
    EXPECT_EQ(dlg.m_wndKey.GetAccel()->fVirt, FVIRTKEY);
    EXPECT_EQ(dlg.m_wndKey.GetAccel()->key, VK_F10);
}

} // namespace
