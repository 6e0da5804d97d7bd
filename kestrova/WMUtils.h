// WMUtils: what the WMV export needs of Windows Media and DirectShow: WMVCORE.DLL loaded at
// run time with its two factory functions, .prx profiles loaded and matched to a source with
// or without sound, the profile's video size fitted to the source, graph and filter
// creation, a graph without a clock, the writer's inputs checked, the title and author
// written into the file header, a file tested for sound, and the filters of a graph traced.
#pragma once

#include <streams.h>

#include "dsbase/wmformat.h"

// Kinds of GetPinMajorType.
enum { PIN_KIND_AUDIO = 0, PIN_KIND_VIDEO = 1, PIN_KIND_UNKNOWN = 2 };

// Who tells the user when WMVCORE.DLL cannot be loaded: the program's message box with
// the string id it is given. Without one only the trace says so.
typedef void (*WmUtilsReporter)(UINT nIDMessage);
void SetWmUtilsReporter(WmUtilsReporter reporter);

HRESULT InitWmvCoreLib();
// The library's factory functions of those names, reached through InitWmvCoreLib (the
// program links no import library of WMVCORE.DLL, so these are its only definitions).
extern "C" HRESULT WINAPI WMCreateProfileManager(IWMProfileManager** ppManager);
extern "C" HRESULT WINAPI WMCreateIndexer(IWMIndexer** ppIndexer);
HRESULT CreateProfileManager(IWMProfileManager** ppManager);

// Reads a .prx file into a profile; *pbSizeFromSource becomes TRUE when the profile leaves
// the frame size to the source (biwidth="0" or biheight="0"); it is not touched otherwise.
HRESULT LoadCustomProfile(LPCSTR pszPath, IWMProfile** ppProfile, BOOL* pbSizeFromSource);
// The profile path whose audio stream matches the source: the one given, or its twin with
// or without the "a" before ".prx" (one process-wide buffer). A path that does not fit the
// buffer is returned as it is.
LPCSTR GetValidProfile(LPCSTR pszPath, BOOL bFileHasAudio);
// Every video stream of the profile gets the frame size of the video connected to the
// filter (mode 1: 640 x 480).
HRESULT SetNativeVideoSize(IBaseFilter* pFilter, IWMProfile* pProfile, int nMode);
// The frame size of the filter's first connected video pin; 0 x 0 when none.
void GetVideoSizeFromPin(IBaseFilter* pFilter, long& nWidth, long& nHeight);

HRESULT CreateFilterGraph(IGraphBuilder** ppGraph);
HRESULT CreateFilter(REFCLSID clsid, IBaseFilter** ppFilter);
HRESULT SetNoClock(IGraphBuilder* pGraph);
// E_FAIL when a pin of the writer is unconnected.
HRESULT VerifyInputsConnected(IBaseFilter* pWriter);
HRESULT GetPinMajorType(IPin* pPin, int* pnKind);
// The "Author" and "Title" attributes through the writer's header information.
HRESULT AddMetadata(IBaseFilter* pWriter, LPCWSTR pszAuthor, LPCWSTR pszTitle);
// S_OK when the media detector finds a sound stream in the file, E_FAIL when not.
HRESULT FileHasAudioStream(LPCWSTR pszFile);
HRESULT TraceAllGraphFilters(IFilterGraph* pGraph);
