// ConvertFlvSwf.h: the FLV/SWF page of the conversion dialog. It converts the current
// document into an FLV or SWF file through the program's engine (AppTurbineVideoEncoder),
// with the settings of its three tabs (video, audio, player), then optionally writes an HTML
// page with the web player beside it and plays the result. "Settings..." loads one of the
// engine's presets and copies its values into the options the tabs show.
//
// The engine writes under a temporary name beside the output, which takes the output's name
// only when the encoding succeeded: a failed or cancelled run keeps an older file.
#pragma once

#include "ConvertPage.h"
#include "FlvSwfTabs.h"
#include "tve3com.h"

class CConvertFlvSwf : public CConvertPage
{
    DECLARE_DYNAMIC(CConvertFlvSwf)
public:
    CConvertFlvSwf();
    ~CConvertFlvSwf() override;

    void OnNewData() override;
    // The engine's current settings into the options, and the tabs refilled from them.
    void OnNewSettings();
    // One conversion with the options and g_TveVars; TRUE when the file was made.
    BOOL Convert(ITVE* pTve);

    CFlvSwfTabCtrl m_TabCtrl;
    BOOL m_bPlayVideo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnBnClickedBtnSettings();
    void OnBnClickedBtnConverts();
    void OnBnClickedCheckPlayVideo();
    void OnTcnSelchangeTab(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // The engine, made when there is none yet; NULL when it cannot be had.
    static ITVE* Engine();
    // The engine's properties for the conversion, from the options and g_TveVars.
    static void SetUpEngine(ITVE* pTve, const CString& strOutput);
    static void TraceSettings();
};
