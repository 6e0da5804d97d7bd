// Names of the well-known DirectShow GUIDs (media types, subtypes, formats, time
// formats, system filters) for trace output: GuidNames[guid] gives "MEDIATYPE_Video".
#pragma once

#include <windows.h>

class CGuidNameList
{
public:
    // The GUID's name, or "Unknown GUID Name".
    const char* operator[](const GUID& guid) const;
};

extern CGuidNameList GuidNames;
