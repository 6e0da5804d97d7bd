// TVE3COM.DLL: the in-process server of the engine's class TVE, which the program creates
// through DllGetClassObject without registration.
#include "Engine.h"

const CFactoryTemplate g_Templates[] = {
    {L"Turbine Video Engine", &CLSID_TVE, CTve::CreateInstance},
};
const int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

HRESULT RegisterServerExtras(BOOL)
{
    return S_OK;
}
