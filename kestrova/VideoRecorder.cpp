// VideoRecorder.cpp: the recorder's user-interface side, until the engine joins.
#include "VideoRecorder.h"

#include "dbg_util.h"

CVideoRecorder::CVideoRecorder()
{
    DbgTrace(3, "[CVideoRecorder: Constructor]");
}

CVideoRecorder::~CVideoRecorder()
{
    DbgTrace(3, "[CVideoRecorder: Destructor]");
}

BOOL CVideoRecorder::Create()
{
    DbgTrace(3, "[CVideoRecorder::Create]");
    return TRUE;
}

BOOL CVideoRecorder::Init()
{
    DbgTrace(3, "[CVideoRecorder::Init]");
    return TRUE;
}

HRESULT CVideoRecorder::SetVideoCodecData(LPCTSTR)
{
    return S_OK;
}

HRESULT CVideoRecorder::SetAudioCodecData(LPCTSTR)
{
    return S_OK;
}

HRESULT CVideoRecorder::GetVideoCodecData(CString& strData)
{
    strData.Empty();
    return S_OK;
}

HRESULT CVideoRecorder::GetAudioCodecData(CString& strData)
{
    strData.Empty();
    return S_OK;
}
