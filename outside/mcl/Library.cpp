// Library.cpp: the exports of the MPEG library. Every export checks its handle; a handle
// that is no live converter or list gets the export's failure value.
#include <algorithm>
#include <cstring>
#include <memory>

#include "Converter.h"

// Passes calls from the exports to the shared converter, list, log and AVI reading code. An export
// first turns its 32-bit handle into an object through McConverterOf or McListOf, then reads or
// changes that object's fields. The setters and callback assignments only store values, which
// McConvert works from when MclConvert runs. The source exports are meant to be called from inside
// the source callbacks, while that conversion is under way. The list, image and file information
// exports need no converter.
HMODULE g_hModule = nullptr;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_hModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

namespace
{

std::string Text(const char* text)
{
    // Null becomes an empty string, and at most MAX_PATH characters are read, so a missing
    // terminator cannot run the copy on without end.
    return text ? std::string(text, strnlen(text, MAX_PATH)) : std::string();
}

std::wstring Wide(const char* text)
{
    std::string narrow = Text(text);
    // The length -1 makes the count include the terminator: "abc" gives 4, and the string is sized
    // to 3. The second call puts its terminator on the string's own. Empty text gives 1 and skips
    // that call.
    int n = MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_ACP, 0, narrow.c_str(), -1, &out[0], n);
    return out;
}

void CopyName(char* out, size_t size, const char* text)
{
    // strncpy leaves no terminator when the text fills the space, so the last byte is set by hand;
    // a 32-byte field keeps at most 31 characters. It also fills the rest with zeros, so the
    // buffer must really have size bytes, even for a short text.
    strncpy(out, text, size - 1);
    out[size - 1] = 0;
}

} // namespace

// ---- converters

extern "C" MCLHANDLE WINAPI MclCreate()
{
    return McRegister(new McConverter);
}

extern "C" int WINAPI MclFree(MCLHANDLE converter)
{
    McConverter* c = McConverterOf(converter);
    // Callbacks run in the middle of MclConvert, which still works on this object, so a converter
    // that is converting is refused just like an unknown handle.
    if (!c || c->converting)
        return 0;
    McForget(converter);
    return 1;
}

extern "C" int WINAPI MclConvert(MCLHANDLE converter)
{
    McConverter* c = McConverterOf(converter);
    int result = c ? McConvert(*c, converter) : MCL_ERROR_HANDLE;
    // Stored for a bad handle too, so MclGetError then answers MCL_ERROR_HANDLE and not the result
    // of an earlier conversion.
    McSetLastError(result);
    return result;
}

extern "C" int WINAPI MclAbort(MCLHANDLE converter)
{
    // Only raises a flag, with an interlocked write so that another thread may do it during a
    // conversion. The answer is 0 for an unknown handle as well, so it does not tell whether
    // anything was stopped.
    if (McConverter* c = McConverterOf(converter))
        InterlockedExchange(&c->abort, 1);
    return 0; // "stop" for a progress callback that passes it on
}

extern "C" int WINAPI MclGetError()
{
    return McLastError();
}

extern "C" int WINAPI MclSetFormatPreset(MCLHANDLE converter, int format, int ntsc)
{
    McConverter* c = McConverterOf(converter);
    // The format numbers have gaps (0, 1, 2, 5, 7), so each is compared by itself instead of by
    // range. A refused call leaves the earlier preset in place.
    if (!c || (format != MCL_FORMAT_VCD && format != MCL_FORMAT_SVCD && format != MCL_FORMAT_DVD &&
               format != MCL_FORMAT_MPEG1 && format != MCL_FORMAT_MPEG4))
        return 0;
    c->format = format;
    c->ntsc = ntsc != 0;
    McLog(true, "format %d (%s)", format, ntsc ? "NTSC" : "PAL");
    return 1;
}

extern "C" int WINAPI MclVideoSetFormat(MCLHANDLE converter, int width, int height, int bits)
{
    McConverter* c = McConverterOf(converter);
    // Zero passes because McFormatSettings takes a width or height of 0 as the source's own. The
    // lower limit of 16 is tested only there, so a width of 10 is accepted here and refused at the
    // conversion.
    if (!c || width < 0 || height < 0 || width > 4095 || height > 4095 || (bits != 24 && bits != 32 && bits != 0))
        return 0;
    c->width = width;
    c->height = height;
    return 1;
}

extern "C" int WINAPI MclVideoSetFileName(MCLHANDLE converter, const char* path)
{
    McConverter* c = McConverterOf(converter);
    if (!c)
        return 0;
    // A null path is accepted and empties the name, unlike in MclSourceSetFile, which refuses it.
    c->videoFile = Text(path);
    return 1;
}

extern "C" int WINAPI MclAudioSetFileName(MCLHANDLE converter, const char* path)
{
    McConverter* c = McConverterOf(converter);
    if (!c)
        return 0;
    c->audioFile = Text(path);
    return 1;
}

extern "C" int WINAPI MclVideoShowCodecDlg(MCLHANDLE converter)
{
    McConverter* c = McConverterOf(converter);
    // The dialog gets the converter's own codec settings, from which McFormatSettings takes the
    // bit rate and key interval of the free formats.
    return c ? McShowCodecDialog(GetActiveWindow(), c->codec) : 0;
}

// ---- sources

extern "C" int WINAPI MclSourceSetFile(MCLHANDLE converter, const char* path)
{
    McConverter* c = McConverterOf(converter);
    if (!c || !path || !*path)
        return 0;
    // Adds to the answers and opens nothing, so a path that cannot be read is still accepted here.
    c->answered.push_back(Text(path));
    return 1;
}

extern "C" int WINAPI MclSourceFinished(MCLHANDLE converter)
{
    McConverter* c = McConverterOf(converter);
    if (!c)
        return 0;
    c->finished = true;
    return 1;
}

extern "C" MCLHANDLE WINAPI MclListCreate()
{
    return McRegister(new McList);
}

extern "C" int WINAPI MclListFree(MCLHANDLE list)
{
    // McForget serves converters as well, so the handle must first be confirmed as a list.
    if (!McListOf(list))
        return 0;
    McForget(list);
    return 1;
}

extern "C" int WINAPI MclListAdd(MCLHANDLE list, const char* path, int kind, DWORD, DWORD)
{
    McList* l = McListOf(list);
    // The kind must be exactly 8 or 16; both together (24) are refused. Failure is -1 because 0 is
    // the index of the first entry.
    if (!l || !path || !*path || (kind != MCL_KIND_VIDEO && kind != MCL_KIND_AUDIO))
        return -1;
    l->entries.push_back({Text(path), kind});
    return static_cast<int>(l->entries.size() - 1);
}

extern "C" int WINAPI MclListGetName(MCLHANDLE list, int index, char* name)
{
    McList* l = McListOf(list);
    if (!l || !name || index < 0 || index >= static_cast<int>(l->entries.size()))
        return 0;
    // The caller's buffer must hold MAX_PATH bytes, since CopyName writes all of them.
    CopyName(name, MAX_PATH, l->entries[static_cast<size_t>(index)].path.c_str());
    return 1;
}

namespace
{

// The frames (video) or sample frames (sound) of a list's entries of that kind.
int CountOf(MCLHANDLE list, int kind)
{
    McList* l = McListOf(list);
    if (!l)
        return -1;
    long long total = 0;
    for (const McList::Entry& e : l->entries) {
        if (e.kind != kind)
            continue;
        // Files are opened anew at each count. One that cannot be opened adds nothing, so the
        // total may cover only part of the list, while -1 is kept for a bad handle.
        mw::AviSource source;
        if (!source.Open(Wide(e.path.c_str())))
            continue;
        total += kind == MCL_KIND_VIDEO ? source.Info().frames : source.Info().soundFrames;
    }
    // The sum is kept in 64 bits and capped: 3000000000 sample frames are reported as 2147483647
    // instead of turning negative.
    return static_cast<int>(std::min<long long>(total, 0x7FFFFFFF));
}

} // namespace

extern "C" int WINAPI MclListGetFrameCount(MCLHANDLE list)
{
    return CountOf(list, MCL_KIND_VIDEO);
}

extern "C" int WINAPI MclListGetSampleCount(MCLHANDLE list)
{
    return CountOf(list, MCL_KIND_AUDIO);
}

// ---- callbacks

#define KV_ASSIGN(name, field, type)                                                                                   \
    extern "C" int WINAPI name(MCLHANDLE converter, type callback)                                                     \
    {                                                                                                                  \
        McConverter* c = McConverterOf(converter);                                                                     \
        if (!c)                                                                                                        \
            return 0;                                                                                                  \
        c->field = callback;                                                                                           \
        return 1;                                                                                                      \
    }

// Each line defines an export that stores the callback in the named field, replacing an earlier
// one. The callback type must be that of the field in McConverter.
KV_ASSIGN(MclAssignVideoSource, videoSource, MclSourceCallback)
KV_ASSIGN(MclAssignAudioSource, audioSource, MclSourceCallback)
KV_ASSIGN(MclAssignVideoFunc, videoFrame, MclVideoFrameCallback)
KV_ASSIGN(MclAssignAudioFunc, audioSample, MclAudioSampleCallback)
KV_ASSIGN(MclAssignProgress, progress, MclProgressCallback)
KV_ASSIGN(MclAssignError, error, MclErrorCallback)

// ---- times

extern "C" double WINAPI MclGetElapsedTime(MCLHANDLE converter)
{
    McConverter* c = McConverterOf(converter);
    // A startTick of 0 means no conversion has started. The unsigned difference stays right when
    // the tick count wraps: from 0xFFFFFF00 to 0x100 is 512 ms, or 0.512 seconds.
    return c && c->startTick ? (GetTickCount() - c->startTick) / 1000.0 : 0.0;
}

extern "C" double WINAPI MclGetRemainingTime(MCLHANDLE converter, int totalFrames, int totalSamples)
{
    McConverter* c = McConverterOf(converter);
    if (!c || !c->startTick)
        return 0.0;
    double elapsed = (GetTickCount() - c->startTick) / 1000.0;
    double done = 0;
    // Frames decide when some are done; samples count only otherwise, as in a conversion of sound
    // alone.
    if (totalFrames > 0 && c->framesDone > 0)
        done = static_cast<double>(c->framesDone) / totalFrames;
    else if (totalSamples > 0 && c->samplesDone > 0)
        done = static_cast<double>(c->samplesDone) / totalSamples;
    if (done <= 0)
        return 0.0;
    // Assumes an even pace: 10 seconds for a quarter of the frames gives 10 / 0.25 - 10 = 30
    // seconds left. Capping the share at 1 gives 0 when more was done than the caller's total.
    return std::max(0.0, elapsed / std::min(done, 1.0) - elapsed);
}

// ---- images

extern "C" int WINAPI MclImgShowInRect(DWORD image, HDC dc, int x, int y, int width, int height, DWORD)
{
    const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(static_cast<UINT_PTR>(image));
    if (!header || !dc || width <= 0 || height <= 0 || IsBadReadPtr(header, sizeof(BITMAPINFOHEADER) + sizeof(void*)))
        return 0;
    // The image value is the address of a bitmap header with a pointer to the pixels directly
    // behind it, not the pixels themselves.
    const void* bits = *reinterpret_cast<const void* const*>(header + 1);
    BITMAPINFO info = {};
    info.bmiHeader = *header;
    SetStretchBltMode(dc, HALFTONE);
    // A negative biHeight marks rows stored top down. The source rectangle needs the positive row
    // count, while the copied header keeps the sign and so the row order.
    return StretchDIBits(dc, x, y, width, height, 0, 0, header->biWidth, std::abs(header->biHeight), bits, &info,
                         DIB_RGB_COLORS, SRCCOPY) != 0;
}

// ---- files

extern "C" int WINAPI MclGetFileInfo(const char* path, DWORD, MclFileInfo* info, DWORD, DWORD)
{
    if (!path || !info)
        return 0;
    // Clearing first means that a later failure leaves bReadable at 0. A file that exists but is
    // no readable AVI still gets its path and size filled in.
    memset(info, 0, sizeof *info);
    CopyName(info->szPath, sizeof info->szPath, path);
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &attributes))
        return 0;
    info->dwFileSizeLow = attributes.nFileSizeLow;
    info->dwFileSizeHigh = attributes.nFileSizeHigh;
    mw::AviSource source;
    if (!source.Open(Wide(path)))
        return 0;
    const mw::SourceInfo& s = source.Info();
    info->bReadable = 1;
    CopyName(info->szContainer, sizeof info->szContainer, "AVI");
    // Durations are in units of 100 ns, 10000 to the millisecond: 30000000 gives 3000 ms.
    info->dwDurationMs = static_cast<DWORD>(s.duration / 10000);
    // A duration below one millisecond would divide by zero, so the rate stays 0. 600000 bytes in
    // 3000 ms give 600000 * 8000 / 3000 = 1600000 bits per second; the product already needs 64
    // bits.
    if (info->dwDurationMs)
        info->dwBitRate =
            static_cast<DWORD>(static_cast<unsigned long long>(attributes.nFileSizeLow) * 8000 / info->dwDurationMs);
    if (s.hasVideo) {
        info->bHasVideo = 1;
        info->dwWidth = static_cast<DWORD>(s.width);
        info->dwHeight = static_cast<DWORD>(s.height);
        // The added half rounds to the nearest: 14.9996 frames per second give 15000, not 14999.
        info->dwFrameRateMilli = static_cast<DWORD>(s.FrameRate() * 1000 + 0.5);
        info->dwFrameCount = static_cast<DWORD>(s.frames);
        info->dwBitCount = source.PictureFormat().format == mw::PixelFormat::Bgr24 ? 24 : 32;
        CopyName(info->szVideoCodec, sizeof info->szVideoCodec, "Video for Windows");
    }
    if (s.hasSound) {
        info->bHasAudio = 1;
        info->dwFormatTag = WAVE_FORMAT_PCM;
        info->dwSampleRate = static_cast<DWORD>(s.sound.sampleRate);
        info->dwChannels = static_cast<DWORD>(s.sound.channels);
        info->dwBitsPerSample = 16;
        info->dwSampleFrames = static_cast<DWORD>(s.soundFrames);
        CopyName(info->szAudioCodec, sizeof info->szAudioCodec, "PCM");
    }
    return 1;
}

// ---- log

extern "C" int WINAPI MclLogStart(const char* path)
{
    // The answer is 1 whatever happens, so it does not tell whether the log could be opened.
    McLogStart(path);
    return 1;
}

extern "C" int WINAPI MclLogExtra(int detail)
{
    McLogDetail(detail);
    return 1;
}

extern "C" int WINAPI MclLogStop()
{
    McLogStop();
    return 1;
}
