// PageVideo.h: the settings page "Video": output file, frame rate, cursor, sound and codec.
#pragma once

#include "GenericPage.h"
#include "ReadOnlyEdit.h"

class CPathGenerator;

class CPageVideo : public CGenericPage
{
    DECLARE_DYNAMIC(CPageVideo)
public:
    CPageVideo();
    ~CPageVideo() override;

    // The application's output names, whose next path the file edit shows.
    void SetPathGenerator(CPathGenerator* pGenerator) { m_pPathGenerator = pGenerator; }

    // Set from outside (remote control, the video wizard). The frame rate is clamped to
    // 1..99 and goes through the rate edit, whose change stores it.
    void SetRecordRate(int nRate);
    void SetAddSeqNum(BOOL bAddSeqNum);
    // The template of the output names, with the counter back at 1.
    void SetFileTemplate(LPCTSTR pszTemplate);
    // The file edit shows the next output path, all selected, scrolled to its end.
    void ShowFilePath();

    CReadOnlyEdit m_editFile; // the path of the next recording
    BOOL m_bRecordSound;
    BOOL m_bAddSeqNum;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeRecordRate();
    DECLARE_MESSAGE_MAP()

private:
    CPathGenerator* m_pPathGenerator;
};
