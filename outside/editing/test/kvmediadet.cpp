// Test equipment: prints what the media detector reads of a file, one stream a line, and
// writes the picture of the first video stream at a time into a bitmap file.
//
//     kvmediadet <file> [<seconds> <width> <height> <out.bmp>]
//
// Lines: "streams=<n>", then "stream=<i> major=<Data1 hex> sub=<Data1 hex> length=<s>
// fps=<f> width=<w> height=<h> rate=<Hz> channels=<n>"; "bitmap=0x..." for the picture;
// "hr=0x..." last. Ends with 0 when the file was read.
#include <streams.h>

#include <qedit.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: kvmediadet <file> [<seconds> <width> <height> <out.bmp>]\n");
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT hr = S_OK;
    {
        ComPtr<IMediaDet> det;
        hr = det.CoCreate(CLSID_MediaDet);
        WCHAR name[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, argv[1], -1, name, MAX_PATH);
        BSTR bstr = SysAllocString(name);
        if (SUCCEEDED(hr))
            hr = det->put_Filename(bstr);
        SysFreeString(bstr);
        LONG streams = 0;
        if (SUCCEEDED(hr))
            hr = det->get_OutputStreams(&streams);
        std::printf("streams=%ld\n", static_cast<long>(streams));
        LONG video = -1;
        for (LONG i = 0; SUCCEEDED(hr) && i < streams; ++i) {
            det->put_CurrentStream(i);
            CMediaType type;
            double length = 0, fps = 0;
            det->get_StreamMediaType(&type);
            det->get_StreamLength(&length);
            long width = 0, height = 0, rate = 0, channels = 0;
            if (IsEqualGUID(*type.Type(), MEDIATYPE_Video) && type.FormatLength() >= sizeof(VIDEOINFOHEADER)) {
                const VIDEOINFOHEADER* vih = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format());
                width = vih->bmiHeader.biWidth;
                height = vih->bmiHeader.biHeight;
                det->get_FrameRate(&fps);
                if (video < 0)
                    video = i;
            } else if (IsEqualGUID(*type.Type(), MEDIATYPE_Audio) && type.FormatLength() >= sizeof(WAVEFORMAT)) {
                const WAVEFORMATEX* wf = reinterpret_cast<const WAVEFORMATEX*>(type.Format());
                rate = static_cast<long>(wf->nSamplesPerSec);
                channels = wf->nChannels;
            }
            std::printf("stream=%ld major=%08lx sub=%08lx length=%.6f fps=%.4f width=%ld height=%ld rate=%ld "
                        "channels=%ld\n",
                        static_cast<long>(i), type.Type()->Data1, type.Subtype()->Data1, length, fps, width, height,
                        rate, channels);
        }
        if (SUCCEEDED(hr) && argc == 6 && video >= 0) {
            det->put_CurrentStream(video);
            MultiByteToWideChar(CP_ACP, 0, argv[5], -1, name, MAX_PATH);
            bstr = SysAllocString(name);
            HRESULT hrBitmap = det->WriteBitmapBits(std::atof(argv[2]), std::atol(argv[3]), std::atol(argv[4]), bstr);
            SysFreeString(bstr);
            std::printf("bitmap=0x%08lx\n", static_cast<unsigned long>(hrBitmap));
        }
    }
    std::printf("hr=0x%08lx\n", static_cast<unsigned long>(hr));
    std::fflush(stdout);
    CoUninitialize();
    return SUCCEEDED(hr) ? 0 : 1;
}
