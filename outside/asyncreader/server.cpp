// The in-process server of the file source, registered under the system's class id.
#include "asyncreader.h"

const CFactoryTemplate g_Templates[] = {
    {L"File Source (Async.)", &CLSID_AsyncReader, CAsyncFileReader::CreateInstance},
};
const int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

HRESULT RegisterServerExtras(BOOL)
{
    return S_OK;
}
