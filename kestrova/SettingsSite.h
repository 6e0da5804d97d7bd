// SettingsSite.h: what the settings pages, the wizards and their dialogs reach of the
// program around them. The settings view is the program's one site: it hands itself to its
// pages, and the main window hands it to the wizards it runs; the tests of the pages hand
// sites of their own.
#pragma once

#include <afxwin.h>

class CVideoRecorder;
class CPathGenerator;
class CPageVideo;
class CPageAudio;
class CPageScreen;

class ISettingsSite
{
public:
    virtual ~ISettingsSite() = default;

    // The recorder wrapper; NULL when the program has none.
    virtual CVideoRecorder* GetRecorder() = 0;
    // The program's output file names.
    virtual CPathGenerator* GetPathGenerator() = 0;

    // The settings pages of the view.
    virtual CPageScreen* GetScreenPage() = 0;
    virtual CPageVideo* GetVideoPage() = 0;
    virtual CPageAudio* GetAudioPage() = 0;
    // The tool tips of every page follow option ShowToolTips again.
    virtual void UpdatePagesToolTips() = 0;
    // The settings view, which hears what the pages post to it (WM_AUDIODEVICEERROR).
    virtual CWnd* GetSettingsView() = 0;

    // The main window and its commands.
    virtual CWnd* GetMainWindow() = 0;
    virtual void SelectRectangle() = 0;
    virtual void SelectWindow() = 0;
    virtual void ShowScreenArea() = 0;
    // TRUE: out of the way (tray or task bar); FALSE: back, in front, without tray icon.
    virtual void MinimizeMainWindow(BOOL bMinimize) = 0;
    // A recording into strPath that only measures: no question, no document at the end.
    virtual void StartTestRecording(const CString& strPath) = 0;
};
