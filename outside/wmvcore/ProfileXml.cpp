// ProfileXml.cpp: .prx text to profile data and back.

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "MiniXml.h"

#include <dshow.h>
#include <dvdmedia.h>
#include <mmreg.h>
#include <nserror.h>
#include "ProfileData.h"
#include "dsbase/wmformat.h"

using mw::xml::Element;

namespace
{

// Stream numbers run from 1 to this value, so it bounds both the number of one stream and the
// count of streams.
const int MAX_STREAMS = 63;
// In bytes after decoding, so the attribute may hold up to 2048 hexadecimal digits.
const size_t MAX_CODEC_DATA = 1024;
// The largest picture width, height and rectangle coordinate accepted, in pixels.
const long long MAX_SIZE = 4096;

// Carries the reason for a rejected profile from the nested readers below straight to
// ParseProfileXml, which catches it and turns it into a result code. The helpers that throw it
// must therefore run inside that try block.
class Failed
{
public:
    explicit Failed(std::string why) : m_why(std::move(why)) {}
    const std::string& Why() const { return m_why; }

private:
    std::string m_why;
};

// For error messages, which are narrow strings: characters outside ASCII become question marks.
// Not meant for data that has to be kept.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// A decimal number (a leading minus wraps, as the files write -1 for "all ones").
long long Number(const Element& e, const wchar_t* name, long long fallback, bool required = false)
{
    // A missing attribute and an empty one are treated alike: both give the fallback, or fail when
    // the attribute is required.
    const std::wstring* text = e.Attribute(name);
    if (!text || text->empty()) {
        if (required)
            throw Failed("the attribute " + Narrow(name) + " of " + Narrow(e.name) + " is missing");
        return fallback;
    }
    size_t i = 0;
    bool negative = (*text)[0] == L'-';
    if (negative)
        ++i;
    // A minus sign with nothing behind it would otherwise pass the loop below and count as 0.
    if (i == text->size())
        throw Failed("the attribute " + Narrow(name) + " is no number");
    long long value = 0;
    for (; i < text->size(); ++i) {
        wchar_t c = (*text)[i];
        // Digits alone are accepted, so a plus sign, a space or a hexadecimal prefix is refused
        // instead of ending the number early.
        if (c < L'0' || c > L'9' || value > 0x7FFFFFFFFFFFFFFLL / 10)
            throw Failed("the attribute " + Narrow(name) + " is no number");
        value = value * 10 + (c - L'0');
    }
    return negative ? -value : value;
}

// Accepts the signed and the unsigned spelling of the same 32 bits: "-1" and "4294967295" both
// give 0xFFFFFFFF. The lower limit is -2147483648, the smallest value a 32-bit signed number can
// be written as.
DWORD Dword(const Element& e, const wchar_t* name, DWORD fallback, bool required = false)
{
    long long value = Number(e, name, fallback, required);
    if (value < -0x80000000LL || value > 0xFFFFFFFFLL)
        throw Failed("the attribute " + Narrow(name) + " is out of range");
    return static_cast<DWORD>(value);
}

// The fallback goes through the range check too, so it must lie within the limits. Stream can
// still pass 0 for a stream number of 1 to 63, because the attribute is required there and Number
// throws before the fallback is used.
long long Ranged(const Element& e, const wchar_t* name, long long low, long long high, long long fallback,
                 bool required = false)
{
    long long value = Number(e, name, fallback, required);
    if (value < low || value > high)
        throw Failed("the attribute " + Narrow(name) + " is out of range");
    return value;
}

std::wstring Text(const Element& e, const wchar_t* name)
{
    const std::wstring* text = e.Attribute(name);
    return text ? *text : std::wstring();
}

// There is no fallback: a missing attribute fails just as a malformed one does.
GUID Guid(const Element& e, const wchar_t* name)
{
    GUID guid;
    const std::wstring* text = e.Attribute(name);
    if (!text || !ParseGuid(*text, guid))
        throw Failed("the attribute " + Narrow(name) + " of " + Narrow(e.name) + " is no GUID");
    return guid;
}

// For elements a profile cannot do without. Optional ones are looked up with e.Child directly and
// tested for null.
const Element& Child(const Element& e, const wchar_t* name)
{
    const Element* child = e.Child(name);
    if (!child)
        throw Failed("the element " + Narrow(e.name) + " has no " + Narrow(name));
    return *child;
}

// A four-character code written as its characters, or as a number.
DWORD FourCC(const Element& e, const wchar_t* name)
{
    const std::wstring* text = e.Attribute(name);
    if (!text || text->empty())
        return BI_RGB;
    // Four characters that start with a digit are taken as a number, so "1234" means 1234 and not
    // a code. A text of another length is read as a number as well.
    if (text->size() == 4 && !((*text)[0] >= L'0' && (*text)[0] <= L'9')) {
        DWORD code = 0;
        // Runs from the last character to the first so that the first ends up in the lowest byte:
        // "WMV2" gives 0x32564D57, where 0x57 is the W.
        for (int i = 3; i >= 0; --i) {
            if ((*text)[i] > 0x7F)
                throw Failed("the attribute bicompression is no four-character code");
            code = code << 8 | static_cast<BYTE>((*text)[i]);
        }
        return code;
    }
    return Dword(e, name, BI_RGB);
}

// Two digits make one byte, in either case: "0A1f" gives 0x0A and 0x1F. An empty text gives no
// bytes, which is the normal result for audio without codec data.
std::vector<BYTE> Hex(const std::wstring& text)
{
    // The even length is what allows the inner loop to read text[i + 1] without a further check.
    if (text.size() % 2 || text.size() / 2 > MAX_CODEC_DATA)
        throw Failed("the codec data is no even run of hexadecimal digits");
    std::vector<BYTE> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            wchar_t c = text[k];
            int digit = c >= L'0' && c <= L'9'   ? c - L'0'
                        : c >= L'a' && c <= L'f' ? c - L'a' + 10
                        : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                                 : -1;
            if (digit < 0)
                throw Failed("the codec data is no run of hexadecimal digits");
            value = value * 16 + digit;
        }
        bytes.push_back(static_cast<BYTE>(value));
    }
    return bytes;
}

// A missing element is no error and gives an empty rectangle at 0, 0.
RECT Rectangle(const Element& e, const wchar_t* name)
{
    RECT r = {};
    if (const Element* c = e.Child(name)) {
        r.left = static_cast<LONG>(Ranged(*c, L"left", 0, MAX_SIZE, 0));
        r.top = static_cast<LONG>(Ranged(*c, L"top", 0, MAX_SIZE, 0));
        r.right = static_cast<LONG>(Ranged(*c, L"right", 0, MAX_SIZE, 0));
        r.bottom = static_cast<LONG>(Ranged(*c, L"bottom", 0, MAX_SIZE, 0));
    }
    return r;
}

// Fills a VIDEOINFOHEADER from the XML and stores its bytes as the stream's format block. Width
// and height are required; the other values have defaults. The structure is zeroed first, so no
// stray stack bytes reach the block.
void VideoFormat(const Element& type, WmStreamData& s)
{
    const Element& info = Child(type, L"videoinfoheader");
    const Element& bmi = Child(info, L"bitmapinfoheader");
    VIDEOINFOHEADER vih = {};
    vih.rcSource = Rectangle(info, L"rcsource");
    vih.rcTarget = Rectangle(info, L"rctarget");
    vih.dwBitRate = Dword(info, L"dwbitrate", 0);
    vih.dwBitErrorRate = Dword(info, L"dwbiterrorrate", 0);
    // In 100-ns units, up to one hour; 25 frames a second is 400000. The LL suffix matters, since
    // 10000000 * 3600 does not fit in 32 bits.
    vih.AvgTimePerFrame = Ranged(info, L"avgtimeperframe", 0, 10000000LL * 3600, 0);
    BITMAPINFOHEADER& h = vih.bmiHeader;
    h.biSize = sizeof h;
    h.biWidth = static_cast<LONG>(Ranged(bmi, L"biwidth", 0, MAX_SIZE, 0, true));
    // May be negative, which in a BITMAPINFOHEADER marks a picture stored from the top row down.
    h.biHeight = static_cast<LONG>(Ranged(bmi, L"biheight", -MAX_SIZE, MAX_SIZE, 0, true));
    h.biPlanes = static_cast<WORD>(Ranged(bmi, L"biplanes", 0, 1, 1));
    h.biBitCount = static_cast<WORD>(Ranged(bmi, L"bibitcount", 0, 32, 24));
    h.biCompression = FourCC(bmi, L"bicompression");
    h.biSizeImage = Dword(bmi, L"bisizeimage", 0);
    // Read through Dword and then cast, so a negative value, which ProfileToXml writes with its
    // sign, comes back unchanged.
    h.biXPelsPerMeter = static_cast<LONG>(Dword(bmi, L"bixpelspermeter", 0));
    h.biYPelsPerMeter = static_cast<LONG>(Dword(bmi, L"biypelspermeter", 0));
    h.biClrUsed = Dword(bmi, L"biclrused", 0);
    h.biClrImportant = Dword(bmi, L"biclrimportant", 0);
    s.formatType = WMFORMAT_VideoInfo;
    s.format.assign(reinterpret_cast<BYTE*>(&vih), reinterpret_cast<BYTE*>(&vih) + sizeof vih);
}

// The block is a WAVEFORMATEX with the codec data directly behind it. With 20 hexadecimal digits
// of codec data it is 18 + 10 = 28 bytes long.
void AudioFormat(const Element& type, WmStreamData& s)
{
    const Element& w = Child(type, L"waveformatex");
    std::vector<BYTE> extra = Hex(Text(w, L"codecdata"));
    s.format.assign(sizeof(WAVEFORMATEX) + extra.size(), 0);
    // Points into the vector's storage, so s.format must not be resized while wave is in use; that
    // is why the full size is set beforehand.
    WAVEFORMATEX* wave = reinterpret_cast<WAVEFORMATEX*>(s.format.data());
    wave->wFormatTag = static_cast<WORD>(Ranged(w, L"wformattag", 0, 0xFFFF, 0, true));
    wave->nChannels = static_cast<WORD>(Ranged(w, L"nchannels", 1, 8, 0, true));
    wave->nSamplesPerSec = static_cast<DWORD>(Ranged(w, L"nsamplespersec", 1000, 192000, 0, true));
    wave->nAvgBytesPerSec = Dword(w, L"navgbytespersec", 0);
    wave->nBlockAlign = static_cast<WORD>(Ranged(w, L"nblockalign", 0, 0xFFFF, 0));
    wave->wBitsPerSample = static_cast<WORD>(Ranged(w, L"wbitspersample", 0, 32, 16));
    // Taken from the decoded data and not from an attribute, so it agrees with the bytes that
    // follow. It fits a WORD because Hex stops at 1024 bytes.
    wave->cbSize = static_cast<WORD>(extra.size());
    if (!extra.empty())
        memcpy(s.format.data() + sizeof(WAVEFORMATEX), extra.data(), extra.size());
    s.formatType = WMFORMAT_WaveFormatEx;
}

// Reads one streamconfig element. The major type decides at the end which format block is
// expected; a stream that is neither video nor audio, such as script, keeps an empty block and a
// null format type.
WmStreamData Stream(const Element& e)
{
    WmStreamData s;
    s.majorType = Guid(e, L"majortype");
    s.number = static_cast<WORD>(Ranged(e, L"streamnumber", 1, MAX_STREAMS, 0, true));
    s.name = Text(e, L"streamname");
    s.connection = Text(e, L"inputname");
    s.bitrate = Dword(e, L"bitrate", 0);
    // Without the attribute the window is 0xFFFFFFFF, which leaves the choice to the writer; files
    // express the same value as -1.
    s.bufferWindow = Dword(e, L"bufferwindow", 0xFFFFFFFF);
    s.reliable = Ranged(e, L"reliabletransport", 0, 1, 0) != 0;
    s.complexity = Text(e, L"decodercomplexity");
    s.language = Text(e, L"rfc1766langid");
    s.vbrEnabled = Ranged(e, L"vbrenabled", 0, 1, 0) != 0;
    s.vbrQuality = static_cast<DWORD>(Ranged(e, L"vbrquality", 0, 100, 0));
    s.vbrPeakBitrate = Dword(e, L"bitratemax", 0);
    s.vbrPeakBufferWindow = Dword(e, L"bufferwindowmax", 0);
    // Optional even for video: without the element the spacing and the quality stay 0.
    if (const Element* props = e.Child(L"videomediaprops")) {
        s.maxKeyFrameSpacing = Ranged(*props, L"maxkeyframespacing", 0, 10000000LL * 3600, 0);
        s.quality = static_cast<DWORD>(Ranged(*props, L"quality", 0, 100, 0));
    }
    const Element& type = Child(e, L"wmmediatype");
    s.subtype = Guid(type, L"subtype");
    s.fixedSizeSamples = Ranged(type, L"bfixedsizesamples", 0, 1, 0) != 0;
    s.temporalCompression = Ranged(type, L"btemporalcompression", 0, 1, 0) != 0;
    s.sampleSize = Dword(type, L"lsamplesize", 0);
    if (IsEqualGUID(s.majorType, WMMEDIATYPE_Video))
        VideoFormat(type, s);
    else if (IsEqualGUID(s.majorType, WMMEDIATYPE_Audio))
        AudioFormat(type, s);
    return s;
}

// Formats like printf and appends the result, whatever its length. The arguments must match the
// format exactly, as they are not checked: a std::wstring has to be passed through c_str() for
// %ls.
void Append(std::wstring& out, const wchar_t* format, ...)
{
    std::vector<wchar_t> line(512);
    for (;;) {
        va_list args;
        // Started afresh on each pass, because the formatting call uses up the argument list.
        va_start(args, format);
        int n = _vsnwprintf(line.data(), line.size() - 1, format, args);
        va_end(args);
        // A negative result, or one that fills the whole space, means the text may have been cut,
        // so the buffer is doubled and the work repeated. A text of 700 characters fails with 512
        // and succeeds with 1024. The length n is used for appending, so no terminating zero is
        // relied on.
        if (n >= 0 && static_cast<size_t>(n) < line.size() - 1) {
            out.append(line.data(), static_cast<size_t>(n));
            return;
        }
        line.resize(line.size() * 2);
    }
}

// Makes a text fit between double quotes in an XML attribute. Each character is handled once, so
// the ampersands that the replacements bring in are not escaped again. Names and other free text
// must pass through here before Append.
std::wstring Escaped(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

// Tests the size of the format block as well as the major type, so that code may cast the block to
// VIDEOINFOHEADER once this returns true. A video stream with a shorter block counts as not video.
bool WmStreamData::IsVideo() const
{
    return IsEqualGUID(majorType, WMMEDIATYPE_Video) && format.size() >= sizeof(VIDEOINFOHEADER);
}

// The size test likewise guarantees a complete WAVEFORMATEX, and it keeps the subtraction in
// ProfileToXml that finds the codec data from going below zero.
bool WmStreamData::IsAudio() const
{
    return IsEqualGUID(majorType, WMMEDIATYPE_Audio) && format.size() >= sizeof(WAVEFORMATEX);
}

// The pointer leads into the streams vector, so adding or removing a stream can make it invalid;
// use it at once. Null when no stream has the number.
WmStreamData* WmProfileData::Stream(WORD number)
{
    for (WmStreamData& s : streams)
        if (s.number == number)
            return &s;
    return nullptr;
}

bool ParseGuid(const std::wstring& text, GUID& guid)
{
    std::wstring t = text;
    // 36 characters plus two braces. The braces come off as a pair; with just one of them the
    // length test below fails.
    if (t.size() == 38 && t.front() == L'{' && t.back() == L'}')
        t = t.substr(1, 36);
    // The length is tested first, so the fixed positions that follow are within the text.
    if (t.size() != 36 || t[8] != L'-' || t[13] != L'-' || t[18] != L'-' || t[23] != L'-')
        return false;
    unsigned char bytes[16];
    int n = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        // The dashes stand between groups of 8, 4, 4, 4 and 12 digits. These are even lengths, so
        // a pair that starts after a dash never reaches across the next one.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            continue;
        wchar_t a = t[i], b = t[i + 1];
        auto digit = [](wchar_t c) {
            return c >= L'0' && c <= L'9'   ? c - L'0'
                   : c >= L'a' && c <= L'f' ? c - L'a' + 10
                   : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                            : -1;
        };
        if (digit(a) < 0 || digit(b) < 0 || n >= 16)
            return false;
        bytes[n++] = static_cast<unsigned char>(digit(a) * 16 + digit(b));
        // Skips the second digit of the pair; the loop itself moves past the first.
        ++i;
    }
    if (n != 16)
        return false;
    // The text gives the first three fields with the highest byte first, so they are put together
    // by shifting and not copied: "12345678" becomes 0x12345678. The cast keeps a first byte of
    // 0x80 or more from being shifted into the sign bit of an int. Data4 is a plain byte array and
    // is copied in text order.
    guid.Data1 = static_cast<DWORD>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
    guid.Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
    guid.Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
    memcpy(guid.Data4, bytes + 8, 8);
    return true;
}

std::wstring GuidText(const GUID& g)
{
    // Room for 38 characters, braces and dashes included, and the terminating zero.
    wchar_t text[40];
    _snwprintf(text, 40, L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned long>(g.Data1),
               g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
               g.Data4[7]);
    return text;
}

// Works in two stages: the text is parsed into an element tree, and the tree is then read into a
// local profile. The caller's profile is assigned as the last step, so a failure part of the way
// through leaves it as it was.
HRESULT ParseProfileXml(const wchar_t* text, size_t length, WmProfileData& profile, std::string& why)
{
    Element root;
    if (!text || !mw::xml::Parse(text, length, root, why))
        return NS_E_INVALIDPROFILE;
    try {
        if (!mw::xml::SameName(root.name, L"profile"))
            throw Failed("the root element is no profile");
        WmProfileData p;
        p.version = Dword(root, L"version", 0x00090000);
        p.name = Text(root, L"name");
        p.description = Text(root, L"description");
        for (const Element& e : root.children) {
            // Other child elements are skipped without an error.
            if (!mw::xml::SameName(e.name, L"streamconfig"))
                continue;
            // Tested before the element is read, so a 64th stream is reported as one too many and
            // not as a repeated number, which it would have to be with 63 numbers available.
            if (p.streams.size() >= MAX_STREAMS)
                throw Failed("more than 63 streams");
            WmStreamData s = Stream(e);
            // Lookup, removal and reconfiguration go by number, so two streams sharing one could
            // not be told apart later.
            if (p.Stream(s.number))
                throw Failed("two streams with the number " + std::to_string(s.number));
            p.streams.push_back(std::move(s));
        }
        if (p.streams.empty())
            throw Failed("a profile without streams");
        profile = std::move(p);
        return S_OK;
    } catch (const Failed& failed) {
        why = failed.Why();
        return NS_E_INVALIDPROFILE;
    }
}

// Writes the elements and attributes that ParseProfileXml looks for, so a change to a name or
// number format here needs its counterpart in the readers above.
std::wstring ProfileToXml(const WmProfileData& p)
{
    std::wstring out;
    Append(out, L"<profile version=\"%lu\" storageformat=\"1\" name=\"%ls\" description=\"%ls\">\r\n",
           static_cast<unsigned long>(p.version), Escaped(p.name).c_str(), Escaped(p.description).c_str());
    for (const WmStreamData& s : p.streams) {
        // The strings made by GuidText and Escaped are temporaries that live until the end of this
        // statement, which is long enough for the c_str() pointers. The buffer window is written
        // signed, so 0xFFFFFFFF appears as -1 and Dword turns it back.
        Append(out,
               L"  <streamconfig majortype=\"%ls\" streamnumber=\"%u\" streamname=\"%ls\" inputname=\"%ls\" "
               L"bitrate=\"%lu\" bufferwindow=\"%ld\" reliabletransport=\"%d\" decodercomplexity=\"%ls\" "
               L"rfc1766langid=\"%ls\"",
               GuidText(s.majorType).c_str(), s.number, Escaped(s.name).c_str(), Escaped(s.connection).c_str(),
               static_cast<unsigned long>(s.bitrate), static_cast<long>(s.bufferWindow), s.reliable ? 1 : 0,
               Escaped(s.complexity).c_str(), Escaped(s.language).c_str());
        // Left out for streams of constant bit rate; the reader then takes 0 for each of these
        // four attributes.
        if (s.vbrEnabled)
            Append(out, L" vbrenabled=\"1\" vbrquality=\"%lu\" bitratemax=\"%lu\" bufferwindowmax=\"%lu\"",
                   static_cast<unsigned long>(s.vbrQuality), static_cast<unsigned long>(s.vbrPeakBitrate),
                   static_cast<unsigned long>(s.vbrPeakBufferWindow));
        out += L">\r\n";
        if (s.IsVideo())
            Append(out, L"    <videomediaprops maxkeyframespacing=\"%lld\" quality=\"%lu\"/>\r\n",
                   static_cast<long long>(s.maxKeyFrameSpacing), static_cast<unsigned long>(s.quality));
        Append(out,
               L"    <wmmediatype subtype=\"%ls\" bfixedsizesamples=\"%d\" btemporalcompression=\"%d\" "
               L"lsamplesize=\"%lu\">\r\n",
               GuidText(s.subtype).c_str(), s.fixedSizeSamples ? 1 : 0, s.temporalCompression ? 1 : 0,
               static_cast<unsigned long>(s.sampleSize));
        if (s.IsVideo()) {
            // The cast relies on the size test that IsVideo has just made.
            const VIDEOINFOHEADER* v = reinterpret_cast<const VIDEOINFOHEADER*>(s.format.data());
            const BITMAPINFOHEADER& h = v->bmiHeader;
            Append(out,
                   L"      <videoinfoheader dwbitrate=\"%lu\" dwbiterrorrate=\"%lu\" avgtimeperframe=\"%lld\">\r\n",
                   static_cast<unsigned long>(v->dwBitRate), static_cast<unsigned long>(v->dwBitErrorRate),
                   static_cast<long long>(v->AvgTimePerFrame));
            // The first pass writes the source rectangle, the second the target.
            for (int i = 0; i < 2; ++i) {
                const RECT& r = i ? v->rcTarget : v->rcSource;
                Append(out, L"        <%ls left=\"%ld\" top=\"%ld\" right=\"%ld\" bottom=\"%ld\"/>\r\n",
                       i ? L"rctarget" : L"rcsource", r.left, r.top, r.right, r.bottom);
            }
            // Four characters and a terminating zero. The lowest byte comes first, the reverse of
            // the loop in FourCC, so 0x32564D57 is written as WMV2. BI_RGB is 0 and has no
            // printable characters, so it is written as the number 0, which FourCC reads back as a
            // number because it is a single digit.
            wchar_t fourcc[5] = {};
            bool printable = true;
            for (int i = 0; i < 4; ++i) {
                fourcc[i] = static_cast<wchar_t>((h.biCompression >> (8 * i)) & 0xFF);
                printable = printable && fourcc[i] > L' ' && fourcc[i] < 0x7F && fourcc[i] != L'"' && fourcc[i] != L'&';
            }
            if (!printable || (fourcc[0] >= L'0' && fourcc[0] <= L'9'))
                _snwprintf(fourcc, 5, L"%lu", static_cast<unsigned long>(h.biCompression));
            Append(out,
                   L"        <bitmapinfoheader biwidth=\"%ld\" biheight=\"%ld\" biplanes=\"%u\" bibitcount=\"%u\" "
                   L"bicompression=\"%ls\" bisizeimage=\"%lu\" bixpelspermeter=\"%ld\" biypelspermeter=\"%ld\" "
                   L"biclrused=\"%lu\" biclrimportant=\"%lu\"/>\r\n",
                   h.biWidth, h.biHeight, h.biPlanes, h.biBitCount, fourcc, static_cast<unsigned long>(h.biSizeImage),
                   h.biXPelsPerMeter, h.biYPelsPerMeter, static_cast<unsigned long>(h.biClrUsed),
                   static_cast<unsigned long>(h.biClrImportant));
            out += L"      </videoinfoheader>\r\n";
        } else if (s.IsAudio()) {
            const WAVEFORMATEX* w = reinterpret_cast<const WAVEFORMATEX*>(s.format.data());
            std::wstring codecData;
            // cbSize may have come from a caller through SetMediaType, where it is not compared
            // with the block, so the smaller of the two lengths is used. With a cbSize of 10 and 4
            // bytes behind the header, 4 bytes are written.
            size_t extra = std::min<size_t>(w->cbSize, s.format.size() - sizeof(WAVEFORMATEX));
            // Two digits for each byte, leading zero included, so Hex gets an even length. cbSize
            // itself is not written, as the reader works it out from the number of digits.
            for (size_t i = 0; i < extra; ++i)
                Append(codecData, L"%02X", s.format[sizeof(WAVEFORMATEX) + i]);
            Append(out,
                   L"      <waveformatex wFormatTag=\"%u\" nChannels=\"%u\" nSamplesPerSec=\"%lu\" "
                   L"nAvgBytesPerSec=\"%lu\" nBlockAlign=\"%u\" wBitsPerSample=\"%u\" codecdata=\"%ls\"/>\r\n",
                   w->wFormatTag, w->nChannels, static_cast<unsigned long>(w->nSamplesPerSec),
                   static_cast<unsigned long>(w->nAvgBytesPerSec), w->nBlockAlign, w->wBitsPerSample,
                   codecData.c_str());
        }
        // Reached by streams that are neither video nor audio too; their wmmediatype element has
        // no format element inside, and the reader does not ask for one.
        out += L"    </wmmediatype>\r\n  </streamconfig>\r\n";
    }
    out += L"</profile>\r\n";
    return out;
}
