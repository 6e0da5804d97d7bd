// The in-process server of the AVI splitter, registered under the system's class id.
#include "avisplitter.h"

const CFactoryTemplate g_Templates[] = {
    {L"AVI Splitter", &CLSID_AviSplitter, CAviSplitter::CreateInstance},
};
const int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

HRESULT RegisterServerExtras(BOOL)
{
    return S_OK;
}
