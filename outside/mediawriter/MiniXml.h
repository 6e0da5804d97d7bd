// MiniXml: the small XML reader of Windows Media profiles (.prx) and engine presets
// (.settings): elements with attributes, text and children; comments, processing
// instructions and the five named and the numeric character references. Element and
// attribute names are compared without regard to case, as the profile files vary.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace mw
{
namespace xml
{

struct Element {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes;
    std::vector<Element> children;
    std::wstring text; // the character data directly inside, references resolved

    // The attribute's value, or null.
    const std::wstring* Attribute(const wchar_t* attribute) const;
    // The first child of that name, or null.
    const Element* Child(const wchar_t* child) const;
};

// Reads one document; the root element lands in `root`. A byte-order mark is skipped.
// False, with a line number in `error`, for text that is not such a document (also for
// elements nested deeper than 64 levels).
bool Parse(const wchar_t* text, size_t length, Element& root, std::string& error);

// A text file as UTF-16: with a UTF-16 byte-order mark (either order) or, without one,
// when every second byte of the start is zero (little-endian); otherwise UTF-8 (with or
// without its mark) or, failing that, the ANSI code page.
std::wstring DecodeText(const std::vector<unsigned char>& bytes);

// Case-insensitive comparison of ASCII names.
bool SameName(const std::wstring& a, const wchar_t* b);

} // namespace xml
} // namespace mw
