// Formats.cpp: the encodings of the library's formats. The disc formats follow their
// standards (size, frame rate, bit-rate limits, sound); MPEG-1 and MPEG-4 take the size
// given and the source's rate (MPEG-1 at the nearest rate it allows, a multiple of the
// source's where one fits).
#include <cmath>

#include "Converter.h"

namespace
{

struct Rate {
    int num, den;
};

// MPEG-1's frame rates.
const Rate MPEG1_RATES[] = {{24000, 1001}, {24, 1}, {25, 1}, {30000, 1001}, {30, 1}, {50, 1}, {60000, 1001}, {60, 1}};

Rate Mpeg1Rate(double source)
{
    if (source <= 0)
        source = 25;
    // A whole multiple of the source rate repeats every picture the same number of times.
    for (const Rate& r : MPEG1_RATES) {
        double rate = static_cast<double>(r.num) / r.den;
        double times = rate / source;
        if (std::fabs(times - std::round(times)) < 0.001 && times >= 1)
            return r;
    }
    for (const Rate& r : MPEG1_RATES)
        if (static_cast<double>(r.num) / r.den >= source - 0.01)
            return r;
    return MPEG1_RATES[7];
}

int Even(int n)
{
    return n & ~1;
}

// The bit rate of a free format from its pixels per second.
int AutoBitRate(int width, int height, double fps, double bitsPerPixel, int least, int most)
{
    double rate = width * static_cast<double>(height) * fps * bitsPerPixel;
    return static_cast<int>(std::min<double>(most, std::max<double>(least, rate)));
}

void DiscFormat(const McConverter& c, mw::OutputSettings& out)
{
    mw::VideoSettings& v = out.video;
    mw::AudioSettings& a = out.audio;
    bool vcd = c.format == MCL_FORMAT_VCD, dvd = c.format == MCL_FORMAT_DVD;
    out.container = vcd ? mw::Container::Vcd : dvd ? mw::Container::Dvd : mw::Container::Svcd;
    v.codec = vcd ? mw::VideoCodec::Mpeg1 : mw::VideoCodec::Mpeg2;
    v.width = vcd ? 352 : dvd ? 720 : 480;
    v.height = c.ntsc ? (vcd ? 240 : 480) : (vcd ? 288 : 576);
    v.rateNum = c.ntsc ? 30000 : 25;
    v.rateDen = c.ntsc ? 1001 : 1;
    v.keepAspect = true;
    v.displayAspectNum = 4;
    v.displayAspectDen = 3;
    v.keyInterval = c.ntsc ? 18 : 15;
    v.bitRate = vcd ? 1150000 : dvd ? 6000000 : 2040000;
    v.minRate = vcd ? 1150000 : 0;
    v.maxRate = vcd ? 1150000 : dvd ? 9000000 : 2516000;
    v.bufferSize = vcd ? 327680 : 1835008;
    a.codec = dvd ? mw::AudioCodec::Ac3 : mw::AudioCodec::Mp2;
    a.sampleRate = dvd ? 48000 : 44100;
    a.channels = 2;
    a.bitRate = dvd ? 192000 : 224000;
}

} // namespace

bool McFormatSettings(const McConverter& c, const mw::SourceInfo& source, mw::OutputSettings& out, std::string& why)
{
    out.video = mw::VideoSettings();
    out.audio = mw::AudioSettings();
    mw::VideoSettings& v = out.video;
    mw::AudioSettings& a = out.audio;
    switch (c.format) {
    case MCL_FORMAT_VCD:
    case MCL_FORMAT_SVCD:
    case MCL_FORMAT_DVD:
        DiscFormat(c, out);
        return true;
    case MCL_FORMAT_MPEG1: {
        out.container = mw::Container::Mpeg1;
        v.codec = mw::VideoCodec::Mpeg1;
        Rate rate = Mpeg1Rate(source.FrameRate());
        v.rateNum = rate.num;
        v.rateDen = rate.den;
        break;
    }
    case MCL_FORMAT_MPEG4:
        out.container = mw::Container::Mp4;
        v.codec = mw::VideoCodec::Mpeg4;
        v.rateNum = source.rate ? static_cast<int>(source.rate) : 25;
        v.rateDen = source.rate ? static_cast<int>(source.scale) : 1;
        break;
    default:
        why = "the format " + std::to_string(c.format) + " is not one of this library";
        return false;
    }
    // The free formats: the size given (the source's when none), even.
    v.width = Even(c.width > 0 ? c.width : source.width);
    v.height = Even(c.height > 0 ? c.height : source.height);
    if (v.width < 16 || v.height < 16 || v.width > 4095 || v.height > 4095) {
        why = "the frame size " + std::to_string(v.width) + "x" + std::to_string(v.height) + " is out of range";
        return false;
    }
    double fps = static_cast<double>(v.rateNum) / v.rateDen;
    bool mpeg4 = c.format == MCL_FORMAT_MPEG4;
    v.bitRate = c.codec.bitRateKbps > 0
                    ? c.codec.bitRateKbps * 1000
                    : AutoBitRate(v.width, v.height, fps, mpeg4 ? 0.1 : 0.2, 300000, mpeg4 ? 8000000 : 15000000);
    v.maxRate = v.bitRate * 2;
    v.bufferSize = std::max(v.bitRate, 1835008);
    int keySeconds = c.codec.keySeconds > 0 ? c.codec.keySeconds : mpeg4 ? 5 : 1;
    v.keyInterval = std::max(1, static_cast<int>(std::lround(keySeconds * fps)));
    a.codec = mpeg4 ? mw::AudioCodec::Aac : mw::AudioCodec::Mp2;
    a.sampleRate = mpeg4 && source.sound.sampleRate == 48000 ? 48000 : 44100;
    a.channels = 2;
    a.bitRate = mpeg4 ? 128000 : 224000;
    return true;
}
