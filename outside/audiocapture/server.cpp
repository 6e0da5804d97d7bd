// The audio capture filter of the system's class id, on the waveIn devices the
// device enumerator lists: one input line, the device's own signal.
#include "audiocapture.h"

namespace
{

const AudioInputLine g_lines[] = {{L"Input", false, true}};

CUnknown* CALLBACK CreateCapture(LPUNKNOWN outer, HRESULT* phr)
{
    return new (std::nothrow) CAudioCapture(outer, CLSID_AudioRecord, g_lines, 1, phr);
}

} // namespace

const CFactoryTemplate g_Templates[] = {{L"Audio Capture Filter", &CLSID_AudioRecord, CreateCapture}};
const int g_cTemplates = 1;

HRESULT RegisterServerExtras(BOOL)
{
    return S_OK;
}
