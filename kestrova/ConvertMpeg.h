// ConvertMpeg.h: the MPEG page of the conversion dialog. The user picks one of eight
// conversion types (VCD, SVCD and DVD, each NTSC or PAL; MPEG-4; MPEG-1) and an output
// path, sets the output size of MPEG-4 and MPEG-1 in CMpegSettings, and converts the
// current document through the MPEG library. The page owns the library's instance: loaded
// when the page is made, freed when it goes, so the preset chosen here stays set for the
// next conversion.
#pragma once

#include "BCGCB.h"
#include "ConvertPage.h"

class CConvertMpeg : public CConvertPage
{
    DECLARE_DYNAMIC(CConvertMpeg)
public:
    CConvertMpeg();
    ~CConvertMpeg() override;

    void OnNewData() override;
    void UpdateToolTips() override;

    // The output for a source: up to its last dot, then ".mp4" for MPEG-4 and ".mpg" for
    // every other type; a path without a dot stays as it is.
    static CString OutputNameFor(const CString& strSource, int nType);

    int m_nType; // 0..7, the radio group
    int ResX;    // output size of MPEG-4 and MPEG-1; 0 until a source was read
    int ResY;
    CBCGButton m_btnBrowse;
    CBCGButton m_btnPlay;
    CEdit m_editOutput;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnBnClickedRadioMpegConvertType();
    void OnBnClickedBtnBrowse();
    void OnBnClickedBtnPlay();
    void OnBnClickedBtnConvert();
    void OnBnClickedBtnSettings();
    DECLARE_MESSAGE_MAP()

private:
    // The output path from the source, all of it selected.
    void ShowOutputFor(int nType);
    // The library's preset of the type, and "Settings..." only for the types with a size.
    void ApplyType();
};
