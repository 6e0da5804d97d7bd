// MclWrapper: the binding of the outside MPEG conversion library (libmcl-5.2.2.dll). The
// library is loaded by its full path from the program folder, never through the search
// order; every export is looked up by name at each call, and a missing one gives the
// wrapper's fixed default. All exports and callbacks use the Win32 API calling convention.
#pragma once

#include <windows.h>

// The conversion library's file information record: 780 bytes, cleared by the caller. The
// program reads the flag that the file could be read and the video size.
struct MclFileInfoRecord {
    BYTE bytes[780];
    DWORD Readable() const { return *reinterpret_cast<const DWORD*>(bytes + 404); }
    DWORD Width() const { return *reinterpret_cast<const DWORD*>(bytes + 568); }
    DWORD Height() const { return *reinterpret_cast<const DWORD*>(bytes + 572); }
};

enum { MCL_KIND_VIDEO = 8, MCL_KIND_AUDIO = 16 };

typedef int(WINAPI* MCL_SOURCE_CALLBACK)(DWORD context, int index);
typedef void(WINAPI* MCL_FRAME_CALLBACK)(DWORD context, DWORD image, int frame);
typedef void(WINAPI* MCL_SAMPLE_CALLBACK)(DWORD context, DWORD samples, DWORD count);
typedef int(WINAPI* MCL_PROGRESS_CALLBACK)(DWORD context, int stage, int value, DWORD, DWORD);
typedef void(WINAPI* MCL_ERROR_CALLBACK)(DWORD context, DWORD code, int* answer);

// The library's file name in the program folder.
extern const char MCL_LIBRARY[];

// TRUE when the library was loaded and made its converter instance.
BOOL _MclCreate();
void _MclFree();
// TRUE between a successful _MclCreate and _MclFree.
BOOL _MclIsLoaded();

int _MclConvert();
int _MclAbort();
int _MclGetError();
int _MclLogStart(const char* pszPath);
int _MclLogExtra(int nDetail);
int _MclLogStop();
int _MclVideoSetFormat(int nWidth, int nHeight);
int _MclVideoSetFileName(const char* pszPath);
int _MclVideoShowCodecDlg();
int _MclAudioSetFileName(const char* pszPath);
int _MclSetFormatPreset(int nFormat, int nNtsc);
int _MclGetFileInfo(const char* pszPath, MclFileInfoRecord* pInfo);
DWORD _MclListCreate();
int _MclListFree(DWORD hList);
int _MclListAdd(DWORD hList, const char* pszPath, int nKind);
int _MclListGetFrameCount();
int _MclListGetSampleCount();
int _MclListGetName(DWORD hList, int nIndex, char* pszName);
int _MclSourceFinished();
int _MclSourceSetFile(const char* pszPath);
double _MclGetRemainingTime(int nTotalFrames, int nTotalSamples);
double _MclGetElapsedTime();
int _MclImgShowInRect(DWORD hImage, HDC hDC, int nWidth, int nHeight);
int _MclAssignVideoSource(MCL_SOURCE_CALLBACK pfn);
int _MclAssignVideoFunc(MCL_FRAME_CALLBACK pfn);
int _MclAssignAudioSource(MCL_SOURCE_CALLBACK pfn);
int _MclAssignAudioFunc(MCL_SAMPLE_CALLBACK pfn);
int _MclAssignProgress(MCL_PROGRESS_CALLBACK pfn);
int _MclAssignError(MCL_ERROR_CALLBACK pfn);

// The source lists and totals of the conversion in progress (set by the MPEG run); the two
// count wrappers pass the lists implicitly.
struct MclBinding {
    DWORD hVideoList;
    DWORD hAudioList;
    int nTotalFrames;
    int nTotalSamples;
};
extern MclBinding g_Mcl;
