// The Windows Media ids (interfaces, media types, subtypes) that the system headers
// declare but no import library defines: defined here, once.
#include <windows.h>
#include <ole2.h>
#include <oaidl.h>
#include <objidl.h>

#include <initguid.h>

#include <wmsbuffer.h>
#include <wmsdkidl.h>
