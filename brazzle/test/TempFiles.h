// Files of the tests in the temporary folder, over the tests' shared support.
#pragma once

#include "TestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::wstring TempPath(const wchar_t* name)
{
    return kvtest::TempFilePath(name);
}

inline std::wstring WriteTemp(const wchar_t* name, const std::vector<uint8_t>& bytes)
{
    std::wstring path = TempPath(name);
    kvtest::WriteWholeFile(path, bytes);
    return path;
}

// The whole file; empty when it cannot be opened.
inline std::vector<uint8_t> ReadAll(const std::wstring& path)
{
    return kvtest::ReadWholeFile(path);
}
