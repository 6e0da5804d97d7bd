// PageScreen.h: the settings page "Screen": the capture area and the recording and window behaviour.
#pragma once

#include "GenericPage.h"

class CPageScreen : public CGenericPage
{
    DECLARE_DYNAMIC(CPageScreen)
public:
    CPageScreen();
    ~CPageScreen() override;

    // The four area edits show option ScreenArea again (after a selection, a remote
    // command or the video wizard).
    void UpdateScreenArea();

protected:
    BOOL OnInitDialog() override;
    // A typed change of the area is stored at once.
    void OnChangeEdits();
    DECLARE_MESSAGE_MAP()

private:
    void ShowArea(const RECT& rcArea);
    BOOL m_bLocked; // the page itself is writing the edits
};
