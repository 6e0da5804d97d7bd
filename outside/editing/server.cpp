// The in-process server of the Editing Services objects Wine lacks, registered under the
// system's class ids: the timeline (with its groups, compositions, tracks and sources),
// the render engine, and the media detector (which reads AVI files itself).
#include "mediadet.h"
#include "renderengine.h"
#include "timeline.h"

const CFactoryTemplate g_Templates[] = {
    {L"Timeline", &CLSID_AMTimeline, CTimeline::CreateInstance},
    {L"Render Engine", &CLSID_RenderEngine, CRenderEngine::CreateInstance},
    {L"MediaDet", &CLSID_MediaDet, CMediaDet::CreateInstance},
};
const int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

HRESULT RegisterServerExtras(BOOL)
{
    return S_OK;
}
