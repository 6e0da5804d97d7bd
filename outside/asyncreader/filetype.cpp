#include "filetype.h"

#include <uuids.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Fields(const char* pattern)
{
    std::vector<std::string> fields;
    std::string field;
    for (const char* p = pattern;; ++p) {
        if (*p == ',' || *p == '\0') {
            fields.push_back(Trimmed(field));
            field.clear();
            if (*p == '\0')
                break;
        } else {
            field += *p;
        }
    }
    return fields;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hex text as bytes, padded with fill to length bytes; a lone last digit is a byte of
// its own. False for a character that is no hex digit.
bool HexBytes(const std::string& text, size_t length, BYTE fill, std::vector<BYTE>* bytes)
{
    bytes->assign(length, fill);
    for (size_t i = 0; i < text.size() && i / 2 < length; i += 2) {
        int high = HexDigit(text[i]);
        int low = i + 1 < text.size() ? HexDigit(text[i + 1]) : 0;
        if (high < 0 || low < 0)
            return false;
        (*bytes)[i / 2] = static_cast<BYTE>(i + 1 < text.size() ? high * 16 + low : high);
    }
    return true;
}

bool ReadAt(HANDLE file, LONGLONG offset, size_t length, std::vector<BYTE>* bytes)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size))
        return false;
    if (offset < 0)
        offset += size.QuadPart;
    if (offset < 0 || offset + static_cast<LONGLONG>(length) > size.QuadPart)
        return false;
    bytes->resize(length);
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(static_cast<ULONGLONG>(offset) >> 32);
    DWORD read = 0;
    return length == 0 || (ReadFile(file, bytes->data(), static_cast<DWORD>(length), &read, &at) && read == length);
}

bool ParseGuid(const char* text, GUID* guid)
{
    wchar_t wide[64];
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 64))
        return false;
    return SUCCEEDED(CLSIDFromString(wide, guid));
}

std::string ValueText(HKEY key, const char* name)
{
    char text[512];
    DWORD type = 0;
    DWORD size = sizeof text - 1;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::string();
    text[size] = '\0';
    return text;
}

// The subtype registered for the file name's extension, GUID_NULL when none.
GUID SubtypeByExtension(LPCWSTR name)
{
    GUID subtype = GUID_NULL;
    const wchar_t* dot = name ? std::wcsrchr(name, L'.') : nullptr;
    if (!dot || std::wcschr(dot, L'\\') || std::wcschr(dot, L'/'))
        return subtype;
    std::wstring path = std::wstring(L"Media Type\\Extensions\\") + dot;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return subtype;
    GUID major;
    if (!ParseGuid(ValueText(key, "Media Type").c_str(), &major) || !IsEqualGUID(major, MEDIATYPE_Stream) ||
        !ParseGuid(ValueText(key, "Subtype").c_str(), &subtype))
        subtype = GUID_NULL;
    RegCloseKey(key);
    return subtype;
}

} // namespace

bool MatchesBytePattern(HANDLE file, const char* pattern, bool* matchesAny)
{
    *matchesAny = true;
    std::vector<std::string> fields = Fields(pattern);
    if (fields.size() % 4 != 0)
        return false;
    for (size_t group = 0; group < fields.size(); group += 4) {
        char* end = nullptr;
        LONGLONG offset = std::strtoll(fields[group].c_str(), &end, 10);
        long length = std::strtol(fields[group + 1].c_str(), nullptr, 10);
        if (fields[group].empty() || *end != '\0' || length <= 0 || length > 4096)
            return false;
        std::vector<BYTE> mask, value, bytes;
        if (!HexBytes(fields[group + 2], length, 0xFF, &mask) || !HexBytes(fields[group + 3], length, 0x00, &value))
            return false;
        for (BYTE m : mask)
            if (m)
                *matchesAny = false;
        if (!ReadAt(file, offset, static_cast<size_t>(length), &bytes))
            return false;
        for (long i = 0; i < length; ++i)
            if ((bytes[i] & mask[i]) != (value[i] & mask[i]))
                return false;
    }
    return !fields.empty();
}

GUID FileStreamSubtype(HANDLE file, LPCWSTR name)
{
    GUID anyFile = GUID_NULL;
    HKEY table;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "Media Type\\{e436eb83-524f-11ce-9f53-0020af0ba770}", 0, KEY_READ, &table) ==
        ERROR_SUCCESS) {
        char subkey[64];
        for (DWORD i = 0;; ++i) {
            DWORD length = sizeof subkey;
            if (RegEnumKeyExA(table, i, subkey, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            GUID subtype;
            HKEY key;
            if (!ParseGuid(subkey, &subtype) || RegOpenKeyExA(table, subkey, 0, KEY_READ, &key) != ERROR_SUCCESS)
                continue;
            bool found = false;
            for (int n = 0; !found; ++n) {
                std::string pattern = ValueText(key, std::to_string(n).c_str());
                if (pattern.empty())
                    break;
                bool matchesAny = false;
                if (MatchesBytePattern(file, pattern.c_str(), &matchesAny)) {
                    if (!matchesAny)
                        found = true;
                    else if (IsEqualGUID(anyFile, GUID_NULL))
                        anyFile = subtype;
                }
            }
            RegCloseKey(key);
            if (found) {
                RegCloseKey(table);
                return subtype;
            }
        }
        RegCloseKey(table);
    }
    GUID byExtension = SubtypeByExtension(name);
    return IsEqualGUID(byExtension, GUID_NULL) ? anyFile : byExtension;
}
