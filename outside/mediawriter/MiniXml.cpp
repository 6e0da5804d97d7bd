// MiniXml.cpp: a recursive-descent reader over wide text.
#include "MiniXml.h"

#include <windows.h>

#include <cwctype>

namespace mw
{
namespace xml
{

namespace
{

// Turns the bytes of a text file into wide text, and wide text into a tree of elements, in one
// forward pass. DecodeText picks the encoding, Parse runs a Reader over the text, and callers then
// search the tree with Attribute and Child, which match names through SameName. The reader's
// methods share one position and one line counter. A construct that does not fit makes its method
// return false, and that result travels up to Parse, which hands back the message and an empty
// root.
const int MAX_DEPTH = 64;

// Borrows the text: m_p moves forward to m_end, and the buffer has to outlive the reader. On
// success a parsing method leaves m_p just past what it has read, where the next one takes over.
class Reader
{
public:
    Reader(const wchar_t* text, size_t length) : m_p(text), m_end(text + length) {}

    bool Document(Element& root)
    {
        if (m_p < m_end && *m_p == 0xFEFF)
            ++m_p;
        if (!Misc())
            return false;
        if (!At(L"<"))
            return Fail("no root element");
        if (!ElementAt(root, 0))
            return false;
        if (!Misc())
            return false;
        // Trailing zeros of a buffer are allowed.
        while (m_p < m_end && *m_p == 0)
            ++m_p;
        return m_p == m_end || Fail("text after the root element");
    }

    std::string Error() const { return m_error; }

private:
    bool Fail(const char* what)
    {
        // The first message is kept, with the line reached at that moment. Returning false lets a
        // caller report and leave in one statement.
        if (m_error.empty())
            m_error = std::string(what) + " at line " + std::to_string(m_line);
        return false;
    }
    bool At(const wchar_t* text) const
    {
        // Looks ahead without moving m_p. Text that ends before the marker does counts as no
        // match, so nothing beyond m_end is read.
        const wchar_t* p = m_p;
        for (; *text; ++text, ++p)
            if (p >= m_end || *p != *text)
                return false;
        return true;
    }
    void Skip(size_t n)
    {
        // Newlines are counted here, so m_p may be moved directly only over characters that cannot
        // be newlines. Otherwise the line number in a message falls behind.
        for (size_t i = 0; i < n && m_p < m_end; ++i, ++m_p)
            if (*m_p == L'\n')
                ++m_line;
    }
    void Spaces()
    {
        while (m_p < m_end && (*m_p == L' ' || *m_p == L'\t' || *m_p == L'\r' || *m_p == L'\n'))
            Skip(1);
    }
    bool SkipPast(const wchar_t* end, const char* what)
    {
        while (m_p < m_end && !At(end))
            Skip(1);
        if (m_p >= m_end)
            return Fail(what);
        Skip(wcslen(end));
        return true;
    }
    // Spaces, comments and processing instructions (also a document type line).
    bool Misc()
    {
        for (;;) {
            Spaces();
            // Comments have to be tested before declarations, because both begin with the same two
            // characters. Taken as a declaration, a comment would end at the first closing bracket
            // inside it.
            if (At(L"<!--")) {
                if (!SkipPast(L"-->", "an unclosed comment"))
                    return false;
            } else if (At(L"<?")) {
                if (!SkipPast(L"?>", "an unclosed processing instruction"))
                    return false;
            } else if (At(L"<!")) {
                if (!SkipPast(L">", "an unclosed declaration"))
                    return false;
            } else {
                return true;
            }
        }
    }
    static bool NameChar(wchar_t c)
    {
        return std::iswalnum(c) || c == L'_' || c == L'-' || c == L'.' || c == L':' || c > 0x7F;
    }
    bool Name(std::wstring& name)
    {
        const wchar_t* start = m_p;
        while (m_p < m_end && NameChar(*m_p))
            ++m_p;
        name.assign(start, m_p);
        return !name.empty() || Fail("a name is missing");
    }
    bool Reference(std::wstring& out)
    {
        // m_p stands on the ampersand and stays there until the reference has proved good. The
        // search for the semicolon gives up after ten characters, so a stray ampersand does not
        // scan the rest of the text.
        const wchar_t* start = m_p + 1;
        const wchar_t* semi = start;
        while (semi < m_end && *semi != L';' && semi - start < 10)
            ++semi;
        if (semi >= m_end || *semi != L';')
            return Fail("a character reference without its end");
        std::wstring name(start, semi);
        static const struct {
            const wchar_t* name;
            wchar_t c;
        } named[] = {{L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}};
        bool found = false;
        for (const auto& n : named)
            if (name == n.name) {
                out += n.c;
                found = true;
            }
        if (!found) {
            if (name.size() < 2 || name[0] != L'#')
                return Fail("an unknown character reference");
            bool hex = name[1] == L'x' || name[1] == L'X';
            // For the name #x20AC the digits start at index 2 and value grows through 0x2, 0x20,
            // 0x20A and 0x20AC. The test after each digit keeps the result within one UTF-16 unit
            // and stops it long before it could overflow.
            unsigned long value = 0;
            for (size_t i = hex ? 2 : 1; i < name.size(); ++i) {
                wchar_t c = name[i];
                int digit = c >= L'0' && c <= L'9'          ? c - L'0'
                            : hex && c >= L'a' && c <= L'f' ? c - L'a' + 10
                            : hex && c >= L'A' && c <= L'F' ? c - L'A' + 10
                                                            : -1;
                if (digit < 0)
                    return Fail("a bad numeric character reference");
                value = value * (hex ? 16 : 10) + digit;
                if (value > 0xFFFF)
                    return Fail("a character reference outside the basic plane");
            }
            if (value == 0 || name.size() == (hex ? 2u : 1u))
                return Fail("a bad numeric character reference");
            out += static_cast<wchar_t>(value);
        }
        m_p = semi + 1;
        return true;
    }
    bool Attribute(Element& element)
    {
        std::wstring name, value;
        if (!Name(name))
            return false;
        Spaces();
        if (!At(L"="))
            return Fail("an attribute without a value");
        Skip(1);
        Spaces();
        if (m_p >= m_end || (*m_p != L'"' && *m_p != L'\''))
            return Fail("an attribute value without quotes");
        wchar_t quote = *m_p;
        Skip(1);
        // Only the kind of quote that opened the value closes it, so the other kind may stand
        // inside as an ordinary character.
        while (m_p < m_end && *m_p != quote) {
            if (*m_p == L'<')
                return Fail("a '<' in an attribute value");
            if (*m_p == L'&') {
                if (!Reference(value))
                    return false;
            } else {
                value += *m_p;
                Skip(1);
            }
        }
        if (m_p >= m_end)
            return Fail("an unclosed attribute value");
        Skip(1);
        // A repeated attribute is kept as another entry; Element::Attribute then finds the earlier
        // one.
        element.attributes.emplace_back(std::move(name), std::move(value));
        return true;
    }
    bool ElementAt(Element& element, int depth)
    {
        // Bounds the recursion and with it the stack. The root has depth 0, so depths 0 to 63 pass
        // and an element inside 64 others is refused.
        if (depth >= MAX_DEPTH)
            return Fail("elements nested too deep");
        Skip(1); // <
        if (!Name(element.name))
            return false;
        for (;;) {
            // Noted before Spaces moves on, but judged only once the tag turns out not to end
            // here: a closing bracket may follow a name or value directly, another attribute may
            // not.
            bool spaced = m_p < m_end && std::iswspace(*m_p);
            Spaces();
            if (m_p >= m_end)
                return Fail("an unclosed start tag");
            if (At(L"/>")) {
                Skip(2);
                return true;
            }
            if (*m_p == L'>') {
                Skip(1);
                break;
            }
            if (!spaced)
                return Fail("attributes without a space between them");
            if (!Attribute(element))
                return false;
        }
        // Content up to the end tag.
        for (;;) {
            if (m_p >= m_end)
                return Fail("an element without its end tag");
            // The special markers come first because they share their opening bracket with a child
            // element, which is the general case further down. A declaration inside an element
            // ends up in that general case and fails for want of a name.
            if (At(L"</")) {
                Skip(2);
                std::wstring name;
                if (!Name(name))
                    return false;
                // This comparison is exact, unlike the lookups through SameName: an element opened
                // as Profile and closed as profile is an error.
                if (name != element.name)
                    return Fail("an end tag of another element");
                Spaces();
                if (!At(L">"))
                    return Fail("an unclosed end tag");
                Skip(1);
                return true;
            }
            if (At(L"<!--")) {
                if (!SkipPast(L"-->", "an unclosed comment"))
                    return false;
            } else if (At(L"<![CDATA[")) {
                Skip(9);
                const wchar_t* start = m_p;
                if (!SkipPast(L"]]>", "an unclosed character data section"))
                    return false;
                // SkipPast has already stepped over the three closing characters, hence the minus
                // 3. The section is appended as it stands, without resolving references.
                element.text.append(start, m_p - 3);
            } else if (At(L"<?")) {
                if (!SkipPast(L"?>", "an unclosed processing instruction"))
                    return false;
            } else if (*m_p == L'<') {
                element.children.emplace_back();
                // The reference to the new child holds during the recursion, because nested calls
                // grow the child's vectors and not this one.
                if (!ElementAt(element.children.back(), depth + 1))
                    return false;
            } else if (*m_p == L'&') {
                if (!Reference(element.text))
                    return false;
            } else if (*m_p == 0) {
                return Fail("a zero character inside an element");
            } else {
                // Text on both sides of a child runs together: an a before it and a c after it
                // give ac. White space between children is kept as well.
                element.text += *m_p;
                Skip(1);
            }
        }
    }

    const wchar_t* m_p;
    const wchar_t* m_end;
    int m_line = 1;
    std::string m_error;
};

} // namespace

bool SameName(const std::wstring& a, const wchar_t* b)
{
    size_t n = wcslen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

const std::wstring* Element::Attribute(const wchar_t* attribute) const
{
    // The result points into the vector, so it is good only until the attributes change or the
    // element goes away.
    for (const auto& a : attributes)
        if (SameName(a.first, attribute))
            return &a.second;
    return nullptr;
}

const Element* Element::Child(const wchar_t* child) const
{
    for (const Element& e : children)
        if (SameName(e.name, child))
            return &e;
    return nullptr;
}

bool Parse(const wchar_t* text, size_t length, Element& root, std::string& error)
{
    root = Element();
    Reader reader(text, length);
    if (reader.Document(root))
        return true;
    error = reader.Error();
    // A failed read can leave half a tree behind, which is cleared here. The error text is written
    // on this path only; success leaves the caller's string as it was.
    root = Element();
    return false;
}

std::wstring DecodeText(const std::vector<unsigned char>& bytes)
{
    size_t n = bytes.size();
    auto wide = [&](size_t from, bool bigEndian) {
        std::wstring out;
        out.reserve((n - from) / 2);
        // Works in pairs and ignores an odd last byte. The bytes 20 AC become U+20AC in big-endian
        // order and U+AC20 in the other.
        for (size_t i = from; i + 1 < n; i += 2)
            out += static_cast<wchar_t>(bigEndian ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i] | bytes[i + 1] << 8));
        return out;
    };
    if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return wide(2, false);
    if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return wide(2, true);
    // Text without a mark that starts with 3C 00 3F 00 is taken here, as the two characters U+003C
    // and U+003F.
    if (n >= 4 && bytes[1] == 0 && bytes[3] == 0 && bytes[0] != 0)
        return wide(0, false);
    size_t from = n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    const char* data = reinterpret_cast<const char*>(bytes.data()) + from;
    int size = static_cast<int>(n - from);
    UINT page = CP_UTF8;
    // The flag makes malformed UTF-8 yield 0, which is what sets off the second attempt with the
    // ANSI page. Empty input has size 0, skips that attempt and gives an empty string.
    int count = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, data, size, nullptr, 0);
    if (count <= 0 && size > 0) {
        page = CP_ACP;
        count = MultiByteToWideChar(page, 0, data, size, nullptr, 0);
    }
    std::wstring out(static_cast<size_t>(count > 0 ? count : 0), L'\0');
    if (count > 0)
        MultiByteToWideChar(page, page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, data, size, &out[0], count);
    return out;
}

} // namespace xml
} // namespace mw
