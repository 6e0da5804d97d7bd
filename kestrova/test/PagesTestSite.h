// PagesTestSite.h: the program around the settings pages in their tests: a real recorder
// wrapper (its codec catalogues and audio devices those of the test prefix), output names in
// a scratch folder, the Screen, Video and Audio pages as windows of the test's main window,
// and a stand-in for the settings view that keeps what is posted to it. What the pages ask
// of the main window is counted.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

#include "PageAudio.h"
#include "PageScreen.h"
#include "PageVideo.h"
#include "PathGenerator.h"
#include "SettingsSite.h"
#include "TestFolder.h"
#include "VideoRecorder.h"

// A hidden window that keeps the messages posted to it.
class CPostedMessages : public CWnd
{
public:
    BOOL Create();
    // The messages queued for the window so far, taken off the queue.
    std::vector<UINT> Take();
};

class CTestSettingsSite : public ISettingsSite
{
public:
    // bRecorder: the recorder wrapper is created with its catalogues; else it has none.
    explicit CTestSettingsSite(BOOL bRecorder = TRUE);
    ~CTestSettingsSite() override;

    // The pages as windows (the Audio page first, as the view makes them).
    void CreatePages();

    CVideoRecorder* GetRecorder() override { return &m_recorder; }
    CPathGenerator* GetPathGenerator() override { return &m_generator; }
    CPageScreen* GetScreenPage() override { return &m_pageScreen; }
    CPageVideo* GetVideoPage() override { return &m_pageVideo; }
    CPageAudio* GetAudioPage() override { return &m_pageAudio; }
    void UpdatePagesToolTips() override;
    CWnd* GetSettingsView() override { return &m_view; }
    CWnd* GetMainWindow() override;
    void SelectRectangle() override { ++m_nSelectRectangle; }
    void SelectWindow() override { ++m_nSelectWindow; }
    void ShowScreenArea() override { ++m_nShowArea; }
    void MinimizeMainWindow(BOOL bMinimize) override { m_minimized.push_back(bMinimize); }
    void StartTestRecording(const CString& strPath) override { m_testRecordings.push_back(strPath); }

    CScratchFolder m_folder;
    CVideoRecorder m_recorder;
    CPathGenerator m_generator;
    CPageScreen m_pageScreen;
    CPageVideo m_pageVideo;
    CPageAudio m_pageAudio;
    CPostedMessages m_view;
    int m_nToolTipUpdates = 0;
    int m_nSelectRectangle = 0;
    int m_nSelectWindow = 0;
    int m_nShowArea = 0;
    std::vector<BOOL> m_minimized;
    std::vector<CString> m_testRecordings;
};

// Page and dialog helpers: what a user does, as the controls' messages.
void ClickControl(CWnd* pDlg, int nId);
void TypeText(CWnd* pDlg, int nId, LPCTSTR pszText);
// Selects a combo box entry by its text and tells the dialog, as a choice with the mouse.
BOOL ChooseComboText(CWnd* pDlg, int nId, LPCTSTR pszText);
std::vector<CString> ComboTexts(CWnd* pDlg, int nId);
CString ComboSelection(CWnd* pDlg, int nId);
CString ControlText(CWnd* pDlg, int nId);
BOOL IsChecked(CWnd* pDlg, int nId);
BOOL IsEnabled(CWnd* pDlg, int nId);
// The number of tools of the tip control of a dialog or page (-1: none).
int ToolTipTools(HWND hOwner);

// The dialog of this process whose child texts hold the text, within the time-out.
HWND WaitForDialogWithText(const char* pszText, DWORD nTimeoutMs = 10000);
// The texts of a dialog's children, joined by newlines.
std::string DialogTexts(HWND hDlg);
// Saves a picture of a window as the screen shows it, as a bitmap file in the build folder's
// test-outputs (named without extension).
BOOL SaveWindowPicture(HWND hWnd, const char* pszName);
// Runs the pending messages of this thread.
void RunPendingMessages();

// The options back at their defaults, with the settings of the test prefix's devices.
void ResetOptions();
