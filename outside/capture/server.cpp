// The in-process server of the capture objects Wine lacks: the file writer, the AVI
// multiplexer (Wine's takes no sound) and the capture graph builders, registered
// under the system's class ids.
#include "avimux.h"
#include "capturebuilder.h"
#include "filewriter.h"

const CFactoryTemplate g_Templates[] = {
    {L"File writer", &CLSID_FileWriter, CFileWriter::CreateInstance},
    {L"AVI Mux", &CLSID_AviDest, CAviMux::CreateInstance},
    {L"Capture Graph Builder", &CLSID_CaptureGraphBuilder, CCaptureBuilder::CreateInstance},
    {L"Capture Graph Builder 2", &CLSID_CaptureGraphBuilder2, CCaptureBuilder::CreateInstance},
};
const int g_cTemplates = sizeof g_Templates / sizeof g_Templates[0];

HRESULT RegisterServerExtras(BOOL)
{
    return S_OK;
}
