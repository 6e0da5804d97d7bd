// Brazzle: turns a recorded AVI into a SWF movie with an HTML page, as a job file says.
//   Brazzle.exe [job file]      (default: job_unicode.ini in the current folder)
#include <windows.h>
#include <objbase.h>
#include <vfw.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "EncodeReport.h"
#include "PlayerWrap.h"
#include "ProgressChannel.h"
#include "SwfGraph.h"
#include "SwfJobFile.h"
#include "Video2Swf.h"
#include "VideoReaderVfw.h"

namespace
{

int RoundPercent(double part, double whole)
{
    return whole > 0 ? static_cast<int>(std::floor(part * 100.0 / whole + 0.5)) : 0;
}

// Closes the AVI file library when the Video for Windows path leaves, whatever the way.
struct AviFileLibrary {
    AviFileLibrary() { AVIFileInit(); }
    ~AviFileLibrary() { AVIFileExit(); }
};

HRESULT EncodeWithVfw(const SwfJob& job, long& width, long& height)
{
    SwfOptions options = MakeSwfOptions(job);
    AviFileLibrary library;
    CVideoReaderVfw reader;
    if (!reader.Open(job.videoFile.c_str())) {
        if (reader.Refusal().empty())
            std::fprintf(stderr, "\nError: cannot read the video of the source file\n");
        else
            std::fprintf(stderr, "\nError: the source file is damaged: %s\n", reader.Refusal().c_str());
        return E_FAIL;
    }
    width = reader.GetWidth();
    height = reader.GetHeight();
    std::unique_ptr<CVideo2Swf> encoder(new CVideo2Swf);
    if (!encoder->Setup(&reader, options))
        return ReportSetupFailure(*encoder, reader);
    encoder->SetRewrite(options.noPlayer != 0);
    if (!options.sound)
        encoder->SetSoundOn(false);
    else
        ReportLeftOutSound(reader);
    FILE* file = _wfopen(job.swfFile.c_str(), L"wb");
    if (!file) {
        std::fprintf(stderr, "\nError: cannot create the SWF file\n");
        return E_FAIL;
    }
    CProgressChannel progress(job.window);
    char buffer[CVideo2Swf::kPieceBytes];
    long n = encoder->Read(buffer, sizeof buffer);
    bool written = std::fwrite(buffer, 1, static_cast<size_t>(n), file) == static_cast<size_t>(n);
    int shown = -1;
    while (n > 0 && written) {
        int percent = RoundPercent(reader.GetFrameIndex(), reader.GetFrameLimit());
        // The line goes out after every piece; the console sees it when it changes
        // (flushing a console under Wine costs a third of a millisecond).
        CProgressChannel::Console(percent, percent != shown);
        shown = percent;
        if (progress.Cancelled()) {
            std::fclose(file);
            return E_ABORT;
        }
        progress.Post(percent > 1 ? percent - 1 : 0, 0);
        n = encoder->Read(buffer, sizeof buffer);
        written = std::fwrite(buffer, 1, static_cast<size_t>(n), file) == static_cast<size_t>(n);
    }
    std::printf("\rProgress: 100%%\n\n");
    bool closed = std::fclose(file) == 0;
    bool failed = reader.HasFailed();
    reader.Close();
    encoder->BackpatchW(job.swfFile.c_str());
    encoder->_Finish();
    return ReportMovieResult(*encoder, written && closed, failed);
}

} // namespace

int main(int argc, char** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const char* jobPath = argc > 1 ? argv[1] : "job_unicode.ini";
    SwfJob job;
    if (!ReadSwfJob(jobPath, job)) {
        std::fprintf(stderr, "Error: cannot read the job file '%s'\n", jobPath);
        CoUninitialize();
        return BrazzleJobUnreadable;
    }
    CProgressChannel progress(job.window);
    if (job.videoFile.empty() || GetFileAttributesW(job.videoFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
        DWORD error = job.videoFile.empty() ? ERROR_FILE_NOT_FOUND : GetLastError();
        CoUninitialize();
        std::fprintf(stderr, "Error: the source video file is missing\n");
        progress.Post(0, HresultFromError(error));
        return BrazzleVideoMissing;
    }

    long width = 0, height = 0;
    HRESULT hr;
    if (job.swfFile.empty()) {
        std::fprintf(stderr, "Error: the job names no SWF file\n");
        hr = E_INVALIDARG;
    } else if (job.directShow) {
        hr = BuildSwfGraph(job, width, height);
        if (SUCCEEDED(hr))
            hr = RunSwfGraph(job);
    } else {
        hr = EncodeWithVfw(job, width, height);
    }
    if (FAILED(hr)) {
        if (hr != E_ABORT)
            std::fprintf(stderr, "Error: the movie could not be made (0x%08lx)\n", static_cast<unsigned long>(hr));
        progress.Post(0, hr);
        if (SwfGraphAbandoned()) {
            // A thread is still inside the system's graph: unloading its libraries under it
            // would crash the process on its way out.
            std::fflush(stdout);
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), static_cast<UINT>(BrazzleEncodeFailed));
        }
        ReleaseSwfGraph();
        CoUninitialize();
        return BrazzleEncodeFailed;
    }
    ReleaseSwfGraph();
    CoUninitialize();
    BrazzleExitCode done = hr == SWF_S_CUT_SHORT ? BrazzleMovieCut : BrazzleDone;

    std::wstring folder = ProgramFolder();
    if (job.player != 0 && !WrapInPlayer(job.swfFile, folder + L"\\swfplayer.swf", job.frameRate, width, height)) {
        // The movie stays unwrapped; its header still needs the true frame count.
        RewriteMovie(job.swfFile);
    }
    WriteHtmlPage(job.swfFile, folder + L"\\swfhtml.tpl", job.title, width, height);
    progress.Post(100, 0);
    return done;
}
