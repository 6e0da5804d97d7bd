// Presets.cpp: preset files read into the engine's settings.
#include "Presets.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "MiniXml.h"

using mw::xml::Element;

namespace
{

// The largest preset file that is read, 1,048,576 bytes; a file of exactly this size still passes.
const size_t MOST_BYTES = 1 << 20;

// Carries the reason for a refusal out of the nested attribute reads. It is thrown and caught
// within ApplyPreset, which turns it into a false return, so callers never see an exception of
// this type.
class Bad
{
public:
    explicit Bad(std::string why) : m_why(std::move(why)) {}
    const std::string& Why() const { return m_why; }

private:
    std::string m_why;
};

// Keeps ASCII and puts a question mark for each other UTF-16 unit, so that an attribute name can
// stand in a narrow message.
std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text; ++text)
        out += *text < 128 ? static_cast<char>(*text) : '?';
    return out;
}

// An absent attribute yields the fallback without a range check; a present one must be a number
// from low to high, both ends included.
double Number(const Element& e, const wchar_t* name, double fallback, double low, double high)
{
    const std::wstring* text = e.Attribute(name);
    if (!text)
        return fallback;
    wchar_t* end = nullptr;
    double value = wcstod(text->c_str(), &end);
    // Empty text needs its own test, because wcstod then stops at the terminator and *end looks
    // like a complete parse. Trailing characters, as in "400k", leave *end nonzero. The negated
    // range test also refuses NaN, which fails both comparisons.
    if (text->empty() || *end || !(value >= low && value <= high))
        throw Bad("the value of " + Narrow(name) + " is out of range or no number");
    return value;
}

// Takes the text as it stands and leaves the value alone when the attribute is absent. Unknown
// names are caught later by CheckSettings.
void Text(const Element& e, const wchar_t* name, std::wstring& value)
{
    if (const std::wstring* text = e.Attribute(name))
        value = *text;
}

} // namespace

// The first failing group decides the reason, and why is left untouched on success. Widths,
// heights and the rate fractions may be 0, which means "from the source" or "not set".
bool CheckSettings(const TveSettings& s, std::string& why)
{
    // Case does not matter, so "cbr" passes as CBR and is stored as written.
    auto same = [](const std::wstring& a, const wchar_t* b) { return _wcsicmp(a.c_str(), b) == 0; };
    if (!same(s.videoMethod, L"Screen1") && !same(s.videoMethod, L"CBR"))
        why = "the video method is neither Screen1 nor CBR";
    else if (!same(s.outputFormat, L"flv") && !same(s.outputFormat, L"swf"))
        why = "the output format is neither flv nor swf";
    else if (!same(s.audioEncoder, L"MP3") && !same(s.audioEncoder, L"ADPCM") && !same(s.audioEncoder, L"none"))
        why = "the sound encoder is none of MP3, ADPCM and none";
    else if (s.frameRate < 0 || s.frameRate > 120 || s.relativeFrameRate < 0 || s.relativeFrameRate > 1 ||
             s.relativeSize < 0 || s.relativeSize > 1)
        why = "a frame rate or size fraction is out of range";
    else if (s.width < 0 || s.height < 0 || s.width > 4095 || s.height > 4095)
        why = "the frame size is out of range";
    else if (s.bitRate < 8000 || s.bitRate > 20000000 || s.intraPeriod < 0 || s.intraPeriod > 100)
        why = "the video bit rate or key-frame period is out of range";
    else if (s.channels < 1 || s.channels > 2 || s.samplingRate < 5000 || s.samplingRate > 48000 || s.adpcmBits < 2 ||
             s.adpcmBits > 5 || s.mp3BitRate < 8000 || s.mp3BitRate > 320000)
        why = "a sound setting is out of range";
    else
        return true;
    return false;
}

bool ApplyPreset(const std::wstring& text, long mask, TveSettings& settings, std::string& why)
{
    Element root;
    if (!mw::xml::Parse(text.c_str(), text.size(), root, why))
        return false;
    // All changes go into a copy. A bad value found halfway, say bitrate="-5" after a valid
    // method, drops the copy and leaves the caller's settings as they were.
    TveSettings s = settings;
    try {
        if (!mw::xml::SameName(root.name, L"preset"))
            throw Bad("the root element is no preset");
        // A group is applied only if its element is there and its mask bit is set; otherwise its
        // present values stay. With mask 1, channels="1" in the preset does not touch the
        // channels.
        if (const Element* video = root.Child(L"video"); video && (mask & TVE_MASK_VIDEO)) {
            Text(*video, L"method", s.videoMethod);
            // The current value is the fallback, so a preset may name only some attributes. The
            // cast drops a fraction: 8000.9 becomes 8000.
            s.bitRate = static_cast<long>(Number(*video, L"bitrate", s.bitRate, 8000, 20000000));
            s.frameRate = static_cast<float>(Number(*video, L"framerate", s.frameRate, 0, 120));
            s.relativeFrameRate = static_cast<float>(Number(*video, L"relativeframerate", s.relativeFrameRate, 0, 1));
            s.intraPeriod = static_cast<float>(Number(*video, L"keyframes", s.intraPeriod, 0, 100));
            s.width = static_cast<long>(Number(*video, L"width", s.width, 0, 4095));
            s.height = static_cast<long>(Number(*video, L"height", s.height, 0, 4095));
            s.relativeSize = static_cast<float>(Number(*video, L"relativesize", s.relativeSize, 0, 1));
        }
        if (const Element* audio = root.Child(L"audio"); audio && (mask & TVE_MASK_AUDIO)) {
            Text(*audio, L"encoder", s.audioEncoder);
            s.channels = static_cast<long>(Number(*audio, L"channels", s.channels, 1, 2));
            s.samplingRate = static_cast<long>(Number(*audio, L"samplingrate", s.samplingRate, 5000, 48000));
            s.mp3BitRate = static_cast<long>(Number(*audio, L"mp3bitrate", s.mp3BitRate, 8000, 320000));
            s.adpcmBits = static_cast<long>(Number(*audio, L"adpcmbits", s.adpcmBits, 2, 5));
        }
        if (const Element* output = root.Child(L"output"); output && (mask & TVE_MASK_OUTPUT))
            Text(*output, L"format", s.outputFormat);
    } catch (const Bad& bad) {
        why = bad.Why();
        return false;
    }
    // Checks the whole merged set, including the groups the mask left out, and is the only check
    // on the method, format and encoder names.
    if (!CheckSettings(s, why))
        return false;
    settings = s;
    return true;
}

bool ApplyPresetFile(const std::wstring& path, long mask, TveSettings& settings, std::string& why)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = "the preset file cannot be opened";
        return false;
    }
    LARGE_INTEGER size;
    std::vector<unsigned char> bytes;
    // The cap comes before the allocation and keeps the size within the DWORD that ReadFile takes.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= static_cast<LONGLONG>(MOST_BYTES);
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD done = 0;
        // An empty file skips the read and goes on to the parser as empty text. A read that
        // delivers fewer bytes than the size counts as a failure.
        ok = bytes.empty() ||
             (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size());
    }
    CloseHandle(file);
    if (!ok) {
        why = "the preset file cannot be read (or is larger than a megabyte)";
        return false;
    }
    return ApplyPreset(mw::xml::DecodeText(bytes), mask, settings, why);
}
