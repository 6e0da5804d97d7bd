// kvmediawrite: converts an AVI through the media-writer core with one of its stream sets,
// for the core's tests.
//
//     kvmediawrite <source.avi> <output> <preset> [width height]
//
// Presets: wmv2, mpeg1, vcd, svcd, dvd, mp4, flv1, screen, swf (Sorenson H.263 and MP3),
// swf-adpcm (Screen Video and 3-bit ADPCM), twopass (WMV2 in two passes). Prints
// "frames=<n> samples=<n>" and ends with 0, or prints the error and ends with 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AviSource.h"
#include "MediaWriter.h"

namespace
{

// Copies an AVI's pictures and sound into a media writer, set up from a named preset. Preset first
// fills in values common to the presets, with size and frame rate from the source, and the
// matching branch then overrides what it needs; an unknown name returns false. wmain applies the
// command line's size on top, then runs the conversion once, or twice for twopass, feeding each
// picture together with its share of sound so that the two streams advance side by side.
bool Preset(const char* name, const mw::SourceInfo& in, mw::OutputSettings& out)
{
    mw::VideoSettings& v = out.video;
    mw::AudioSettings& a = out.audio;
    v.width = in.width;
    v.height = in.height;
    v.rateNum = static_cast<int>(in.rate);
    v.rateDen = static_cast<int>(in.scale);
    v.keyInterval = 30;
    a.sampleRate = 44100;
    a.channels = 2;
    a.bitRate = 128000;
    std::string p = name;
    if (p == "wmv2" || p == "twopass") {
        out.container = mw::Container::Asf;
        v.codec = mw::VideoCodec::Wmv2;
        v.bitRate = 800000;
        a.codec = mw::AudioCodec::Wma2;
        out.title = "Title text";
        out.author = "Author text";
    } else if (p == "mpeg1") {
        out.container = mw::Container::Mpeg1;
        v.codec = mw::VideoCodec::Mpeg1;
        // MPEG-1 can state only a fixed list of frame rates, and the source's need not be among
        // them.
        v.rateNum = 30;
        v.rateDen = 1;
        v.bitRate = 1500000;
        v.maxRate = 3000000;
        v.bufferSize = 1835008;
        a.codec = mw::AudioCodec::Mp2;
        a.bitRate = 224000;
    } else if (p == "vcd" || p == "svcd" || p == "dvd") {
        bool vcd = p == "vcd", dvd = p == "dvd";
        out.container = vcd ? mw::Container::Vcd : dvd ? mw::Container::Dvd : mw::Container::Svcd;
        v.codec = vcd ? mw::VideoCodec::Mpeg1 : mw::VideoCodec::Mpeg2;
        v.width = vcd ? 352 : dvd ? 720 : 480;
        v.height = 288;
        if (!vcd)
            v.height = 576;
        v.rateNum = 25;
        v.rateDen = 1;
        // The source is fitted into a 4:3 display whatever the stored size, with bars where the
        // shapes differ.
        v.keepAspect = true;
        v.displayAspectNum = 4;
        v.displayAspectDen = 3;
        v.keyInterval = 15;
        v.bitRate = vcd ? 1150000 : dvd ? 6000000 : 2040000;
        // Equal minimum, average and peak give the Video CD a constant rate; the other two may
        // drop to nothing.
        v.minRate = vcd ? 1150000 : 0;
        v.maxRate = vcd ? 1150000 : dvd ? 9000000 : 2516000;
        v.bufferSize = vcd ? 327680 : 1835008;
        a.codec = dvd ? mw::AudioCodec::Ac3 : mw::AudioCodec::Mp2;
        a.sampleRate = dvd ? 48000 : 44100;
        a.bitRate = dvd ? 192000 : 224000;
    } else if (p == "mp4") {
        out.container = mw::Container::Mp4;
        v.codec = mw::VideoCodec::Mpeg4;
        v.quality = 90;
        a.codec = mw::AudioCodec::Aac;
    } else if (p == "flv1" || p == "swf") {
        out.container = p == "swf" ? mw::Container::Swf : mw::Container::Flv;
        v.codec = mw::VideoCodec::Flv1;
        v.bitRate = 800000;
        a.codec = mw::AudioCodec::Mp3;
        a.channels = 1;
        a.bitRate = 64000;
        a.sampleRate = 22050;
    } else if (p == "screen" || p == "swf-adpcm") {
        out.container = p == "screen" ? mw::Container::Flv : mw::Container::Swf;
        v.codec = mw::VideoCodec::ScreenVideo;
        a.codec = mw::AudioCodec::Adpcm;
        a.adpcmBits = p == "screen" ? 4 : 3;
        a.sampleRate = 22050;
        a.channels = 1;
    } else {
        return false;
    }
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: kvmediawrite <source.avi> <output> <preset> [width height]\n");
        return 2;
    }
    mw::AviSource source;
    if (!source.Open(argv[1])) {
        printf("error=source\n");
        return 1;
    }
    const mw::SourceInfo& info = source.Info();
    mw::OutputSettings out;
    char preset[32] = {};
    // One byte less than the array is offered, so its last zero still ends a name that is too
    // long.
    wcstombs(preset, argv[3], sizeof preset - 1);
    if (!Preset(preset, info, out)) {
        printf("error=preset\n");
        return 2;
    }
    // Both numbers must be given; a width alone is ignored. This comes after Preset, which would
    // otherwise overwrite the size.
    if (argc >= 6) {
        out.video.width = _wtoi(argv[4]);
        out.video.height = _wtoi(argv[5]);
    }
    out.videoInput = source.PictureFormat();
    out.soundInput = info.sound;
    if (!info.hasSound)
        out.audio.codec = mw::AudioCodec::None;
    std::string log;
    int passes = strcmp(preset, "twopass") == 0 ? 2 : 1;
    mw::MediaWriter writer;
    // A single run uses pass 0 alone, twopass uses 1 and then 2. The log lives outside the loop
    // because the second pass reads what the first one gathered.
    for (int pass = passes == 2 ? 1 : 0; pass <= (passes == 2 ? 2 : 0); ++pass) {
        out.video.pass = pass;
        out.video.passLog = &log;
        if (!writer.Open(argv[2], out)) {
            printf("error=%s\n", writer.Error().c_str());
            return 1;
        }
        // ReadSound takes no position, so the source is opened again for each pass to start the
        // sound from the beginning.
        source.Open(argv[1]);
        std::vector<uint8_t> sound;
        double samplesPerFrame = info.FrameRate() > 0 ? info.sound.sampleRate / info.FrameRate() : 4410;
        for (long i = 0; i < info.frames; ++i) {
            const uint8_t* bits = source.Picture(i);
            // A stride of 0 stands for the default one, which VideoEncoder works out from the
            // input's width and format.
            if (!bits || !writer.WriteVideo(bits, 0, source.PictureTime(i))) {
                printf("error=%s\n", bits ? writer.Error().c_str() : "picture");
                return 1;
            }
            // Taking the difference of two truncated running totals keeps rounding from building
            // up. At 735.735 samples a picture the first gets 735 and the second 1471 - 735 = 736.
            long want = static_cast<long>((i + 1) * samplesPerFrame) - static_cast<long>(i * samplesPerFrame);
            if (source.ReadSound(sound, want) && !writer.WriteSound(sound.data(), sound.size())) {
                printf("error=%s\n", writer.Error().c_str());
                return 1;
            }
        }
        // Sound that runs on past the last picture is still written, in pieces of 4096.
        while (source.ReadSound(sound, 4096))
            writer.WriteSound(sound.data(), sound.size());
        long long frames = writer.VideoFramesWritten(), samples = writer.SoundSamplesWritten();
        if (!writer.Close()) {
            printf("error=%s\n", writer.Error().c_str());
            return 1;
        }
        // Printed once per pass, so twopass gives two such lines.
        printf("frames=%lld samples=%lld\n", frames, samples);
    }
    return 0;
}
