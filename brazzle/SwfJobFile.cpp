/*
 * Turns the bytes of a job file into the members of an SwfJob. ReadSwfJob decodes the file and
 * folds its line ends, and both the UTF-16 and the ANSI path hand their pieces to ApplySwfJobLine,
 * which splits key from value for ApplySwfJobSetting. That method brings numbers into the range or
 * onto the step each setting allows, so bad input gives a usable value and not an error. Lines
 * apply in file order to the job passed in: a repeated key overrides the earlier one, and a key
 * that is absent leaves its member untouched.
 */
#include "SwfJobFile.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <vector>

namespace
{

const size_t kLineChars = 509; // a longer line is cut and its rest read as the next line
const size_t kKeyChars = 255;

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// Both strings must end together, so a key that is only the beginning of a known one does not
// match.
bool EqualsNoCase(const std::wstring& a, const wchar_t* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return i == a.size() && !b[i];
}

// Only a lone N or n means no; an empty value, "No" or "0" all count as yes.
bool ReadFlag(const std::wstring& value)
{
    return !EqualsNoCase(value, L"N");
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Drops the sign, caps and rounds up to the first step that is not smaller.
int RoundUpToStep(int value, const int* steps, size_t count)
{
    // Widened before the sign is dropped, because the negative of INT_MIN does not fit an int.
    // With the bit rates, -20 becomes 20 and gives 24, 100 gives 112, and 500 is capped at 160.
    long long v = value < 0 ? -static_cast<long long>(value) : value;
    if (v > steps[count - 1])
        return steps[count - 1];
    for (size_t i = 0; i < count; ++i)
        if (steps[i] >= v)
            return steps[i];
    return steps[count - 1];
}

// Reads leading hexadecimal digits after optional white space and stops at the first other
// character. Without a single digit it returns false and leaves out as it was.
bool ReadHex(const std::wstring& text, uint32_t& out)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    // The prefix is skipped only when a hexadecimal digit follows it; otherwise "0x" reads as the
    // digit 0 and stops at the x.
    if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X') && i + 2 < text.size() &&
        std::iswxdigit(text[i + 2]))
        i += 2;
    uint32_t value = 0;
    bool any = false;
    for (; i < text.size() && std::iswxdigit(text[i]); ++i) {
        wchar_t c = static_cast<wchar_t>(std::towlower(text[i]));
        // Past eight digits the unsigned value wraps, so the last eight digits read are the ones
        // that count.
        value = value * 16 + static_cast<uint32_t>(c <= L'9' ? c - L'0' : c - L'a' + 10);
        any = true;
    }
    if (any)
        out = value;
    return any;
}

} // namespace

// One line as read: leading blanks go; a line feed at the end goes alone; a line
// without one (the last, or a cut one) loses its trailing blanks instead.
void ApplySwfJobLine(std::wstring line, SwfJob& job)
{
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    line.erase(0, start);
    if (!line.empty() && line.back() == L'\n') {
        line.pop_back();
    } else {
        while (!line.empty() && IsBlank(line.back()))
            line.pop_back();
    }
    if (line.empty() || line[0] == L'#' || line[0] == L';' || line.compare(0, 2, L"//") == 0)
        return;
    // The first colon splits the line, so in "VIDEOFILE: C:\a.avi" the path keeps its own colon.
    // Without a colon the whole line is the key and the value is empty, which turns a yes/no
    // setting on. Blanks between key and colon stay in the key, which then matches nothing.
    size_t colon = line.find(L':');
    std::wstring key = line.substr(0, colon);
    std::wstring value;
    if (colon != std::wstring::npos) {
        size_t v = colon + 1;
        while (v < line.size() && IsBlank(line[v]))
            ++v;
        value = line.substr(v);
        while (!value.empty() && (IsBlank(value.back()) || value.back() == L'\n'))
            value.pop_back();
    }
    if (key.size() > kKeyChars)
        return; // no known key is that long
    ApplySwfJobSetting(key, value, job);
}

// Reads digits up to the first other character, so "25fps" gives 25, and text without a leading
// number gives 0. Callers then bring that 0 into their own range.
int ReadJobInt(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // Capped at each digit so that no length of input overflows. The cap is one above INT_MAX
        // because its negative is exactly INT_MIN; a positive value loses that extra one below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

// Copies only the accepted characters into a narrow string for strtod, which thus never sees forms
// such as "inf" or "0x10". Text without a digit gives 0.
double ReadJobDouble(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        number += static_cast<char>(text[i++]);
    size_t digits = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits)
        number += static_cast<char>(text[i]);
    if (i < text.size() && text[i] == L'.') {
        number += '.';
        for (++i; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits)
            number += static_cast<char>(text[i]);
    }
    if (digits == 0)
        return 0.0;
    // The exponent is collected apart and added only when it has digits, so "3e" reads as 3. At
    // most six of its digits are taken.
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-'))
            exponent += static_cast<char>(text[j++]);
        size_t expDigits = 0;
        for (; j < text.size() && text[j] >= L'0' && text[j] <= L'9' && expDigits < 6; ++j, ++expDigits)
            exponent += static_cast<char>(text[j]);
        if (expDigits)
            number += exponent;
    }
    double value = std::strtod(number.c_str(), nullptr);
    // An exponent too large makes strtod return infinity; a huge finite number of the same sign
    // replaces it, which the caller's limits can handle.
    return std::isfinite(value) ? value : (value < 0 ? -1e308 : 1e308);
}

void ApplySwfJobSetting(const std::wstring& key, const std::wstring& value, SwfJob& job)
{
    static const int kBitrates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int kSampleRates[] = {11025, 22050, 44100};
    if (EqualsNoCase(key, L"VIDEOFILE")) {
        job.videoFile = value;
    } else if (EqualsNoCase(key, L"SWFFILE")) {
        job.swfFile = value;
    } else if (EqualsNoCase(key, L"LOGO")) {
        job.logo = value;
    } else if (EqualsNoCase(key, L"TITLE")) {
        job.title = value.substr(0, kSwfJobTitleChars);
    } else if (EqualsNoCase(key, L"WINDOW")) {
        job.window = value;
    } else if (EqualsNoCase(key, L"COLORDEPTH")) {
        // Any value but 16 becomes 32, so the default of 5 survives only when the job has no such
        // line.
        job.colorDepth = ReadJobInt(value) == 16 ? 16 : 32;
    } else if (EqualsNoCase(key, L"BLOCKSIZE")) {
        int v = ReadJobInt(value);
        // Only the ends are limited: 20 stays 20, while 0 becomes 16 and 40 becomes 32.
        job.blockSize = v <= 15 ? 16 : (v > 32 ? 32 : v);
    } else if (EqualsNoCase(key, L"FRAMERATE")) {
        job.frameRate = Clamp(ReadJobInt(value), 1, 25);
    } else if (EqualsNoCase(key, L"KEYFRAMETIME")) {
        double v = ReadJobDouble(value);
        job.keyFrameTime = v < 2.0 ? 2.0 : (v > 30.0 ? 30.0 : v);
    } else if (EqualsNoCase(key, L"OPTIMIZEKEYFRAME")) {
        job.optimizeKeyFrame = ReadFlag(value);
    } else if (EqualsNoCase(key, L"ENCODEAUDIO")) {
        job.encodeAudio = ReadFlag(value);
    } else if (EqualsNoCase(key, L"AUDIOBITRATE")) {
        job.audioBitrate = RoundUpToStep(ReadJobInt(value), kBitrates, sizeof kBitrates / sizeof kBitrates[0]);
    } else if (EqualsNoCase(key, L"SAMPLERATE")) {
        job.sampleRate = RoundUpToStep(ReadJobInt(value), kSampleRates, 3);
    } else if (EqualsNoCase(key, L"PLAYER")) {
        job.player = Clamp(ReadJobInt(value), 0, 100);
    } else if (EqualsNoCase(key, L"AUTOSTART")) {
        job.autoStart = ReadFlag(value);
    } else if (EqualsNoCase(key, L"LOOP")) {
        job.loop = ReadFlag(value);
    } else if (EqualsNoCase(key, L"LOGOTRANSCOLOR")) {
        // The result is not needed: a value without hexadecimal digits keeps the colour set
        // before.
        ReadHex(value, job.logoTransColor);
    } else if (EqualsNoCase(key, L"LOGOALPHA")) {
        job.logoAlpha = Clamp(ReadJobInt(value), 0, 100);
    } else if (EqualsNoCase(key, L"LOGOPOS")) {
        job.logoPos = Clamp(ReadJobInt(value), 0, 3);
    } else if (EqualsNoCase(key, L"VIDEOLIB")) {
        // Any other value switches this off again, even after an earlier line switched it on.
        job.directShow = EqualsNoCase(value, L"DirectShow");
    } else if (EqualsNoCase(key, L"LOGOTRANSPARENCY")) {
        job.logoTransparency = ReadFlag(value);
    }
}

void ParseSwfJobText(const std::wstring& text, SwfJob& job)
{
    size_t pos = 0;
    while (pos < text.size()) {
        size_t feed = text.find(L'\n', pos);
        size_t end = feed == std::wstring::npos ? text.size() : feed + 1;
        // The line feed counts towards the limit. A line of 600 characters with its feed is
        // applied as pieces of 509 and 91, and the second is parsed as a line of its own, with its
        // own key.
        if (end - pos > kLineChars)
            end = pos + kLineChars;
        ApplySwfJobLine(text.substr(pos, end - pos), job);
        pos = end;
    }
}

bool ReadSwfJob(const char* path, SwfJob& job)
{
    // Each failure returns before the job is touched, so the caller's values stay as they were.
    if (!path || !*path || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    if (bytes.size() < 2)
        return false;

    // Text mode: CR LF becomes LF. UTF-16 little-endian after FF FE, else the ANSI code page.
    if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::wstring text;
        // Starts after the two marker bytes and takes whole pairs only; an odd byte at the end is
        // dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            wchar_t c = static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
            if (c == L'\n' && !text.empty() && text.back() == L'\r')
                text.back() = L'\n';
            else
                text += c;
        }
        ParseSwfJobText(text, job);
        return true;
    }
    std::string ansi;
    for (unsigned char b : bytes) {
        // Folding comes before the cutting below, since a carriage return still present would
        // count towards the line length and stay at the end of the value.
        if (b == '\n' && !ansi.empty() && ansi.back() == '\r')
            ansi.back() = '\n';
        else
            ansi += static_cast<char>(b);
    }
    // Lines are cut by bytes, as a byte-reading text mode cuts them, then widened.
    size_t pos = 0;
    while (pos < ansi.size()) {
        size_t feed = ansi.find('\n', pos);
        size_t end = feed == std::string::npos ? ansi.size() : feed + 1;
        if (end - pos > kLineChars)
            end = pos + kLineChars;
        // The first call only measures. With an explicit length no terminator is counted, so the
        // string gets exactly the characters of the line.
        int chars = MultiByteToWideChar(CP_ACP, 0, ansi.data() + pos, static_cast<int>(end - pos), nullptr, 0);
        std::wstring line(static_cast<size_t>(chars), L'\0');
        MultiByteToWideChar(CP_ACP, 0, ansi.data() + pos, static_cast<int>(end - pos), &line[0], chars);
        ApplySwfJobLine(line, job);
        pos = end;
    }
    return true;
}
