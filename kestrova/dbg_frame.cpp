// dbg_frame.cpp: the text of one stack frame of a call context: the function's name or
// signature, the values of its arguments read from the frame and the offset into it.
#include "dbg_diag.h"

#include <windows.h>

#include <dbghelp.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>

#include "SehGuard.h"

namespace __dbg_util
{

namespace
{

// A text of 31 characters or more shows its first 28 and "...", again 31 in all; one of 30 is
// shown whole.
const int MAX_SHOWN_TEXT = 31; // characters of a text argument looked at
const int CUT_TEXT = 28;       // characters shown of a longer one

// The ms_printf attribute has the compiler check the arguments by the rules of the Microsoft
// runtime, which formats such as %I64X need.
std::string Printf(const char* pszFormat, ...) __attribute__((format(ms_printf, 1, 2)));

std::string Printf(const char* pszFormat, ...)
{
    char szText[512];
    va_list args;
    va_start(args, pszFormat);
    int n = _vsnprintf(szText, sizeof szText - 1, pszFormat, args);
    va_end(args);
    // _vsnprintf returns a negative number when the text does not fit and may leave it
    // unterminated. The length is then set to 511, so a long text is cut there and still ends in a
    // zero.
    if (n < 0 || n > static_cast<int>(sizeof szText) - 1)
        n = sizeof szText - 1;
    szText[n] = '\0';
    return szText;
}

// Accepts whatever exception is raised, so an unreadable address turns into a false result of the
// guarded read.
LONG HandleAll(EXCEPTION_POINTERS*)
{
    return EXCEPTION_EXECUTE_HANDLER;
}

// Memory of the frame may be anything: every read is guarded.
bool ReadWord(const void* p, unsigned& nValue)
{
    unsigned nRead = 0;
    // The volatile access keeps the compiler from dropping the read or moving it out of the guard.
    // After a fault nValue is 0.
    bool bOk = SehGuard([&] { nRead = *static_cast<const volatile unsigned*>(p); }, HandleAll);
    nValue = nRead;
    return bOk;
}

// Up to MAX_SHOWN_TEXT characters of a text at p; FALSE when it cannot be read or holds a
// character that is not printable before its end.
template <class Char> bool ReadText(const Char* p, std::wstring& text, bool& bLong)
{
    Char aChars[MAX_SHOWN_TEXT] = {};
    int nCount = 0;
    bool bRead = SehGuard(
        [&] {
            // The characters are copied under the guard and judged afterwards from the copy. A
            // fault part of the way through rejects the whole text, including what was already
            // read.
            const volatile Char* q = p;
            while (nCount < MAX_SHOWN_TEXT && q[nCount])
                aChars[nCount] = q[nCount], ++nCount;
        },
        HandleAll);
    if (!bRead)
        return false;
    // The character after the 31st is not looked at, so a text of exactly 31 counts as long too.
    bLong = nCount == MAX_SHOWN_TEXT;
    text.clear();
    for (int i = 0; i < nCount; ++i) {
        // The detour through unsigned char keeps a char such as 0xE4 at 0xE4 instead of
        // sign-extending it to 0xFFFFFFE4.
        unsigned c = sizeof(Char) == 1 ? static_cast<unsigned char>(aChars[i]) : static_cast<unsigned>(aChars[i]);
        // Control characters, tab and line break among them, are taken as a sign that the pointer
        // does not lead to text. An empty text passes and is shown as "".
        if (c < 0x20 || c == 0x7F)
            return false;
        text += static_cast<wchar_t>(c);
    }
    return true;
}

std::string Narrow(const std::wstring& text, bool bWide)
{
    // ReadText widened these characters one by one, so casting them back restores the original
    // bytes without a code page conversion.
    if (!bWide) {
        std::string out;
        for (wchar_t c : text)
            out += static_cast<char>(c);
        return out;
    }
    char szOut[MAX_SHOWN_TEXT * 2 + 1] = "";
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), szOut, sizeof szOut - 1,
                                nullptr, nullptr);
    // The conversion is given a length and writes no terminator. An empty text and a failed
    // conversion both return 0 and end as an empty string.
    szOut[n > 0 ? n : 0] = '\0';
    return szOut;
}

// A text argument: "{0x... "text"}", or "text" alone with DBG_CTX_BARE_TEXTS; NULL for a
// null pointer; an empty result when the memory holds no printable text.
std::string TextValue(unsigned nFlags, unsigned nPointer, bool bWide)
{
    if (!nPointer)
        return "NULL";
    std::wstring text;
    bool bLong = false;
    bool bOk = bWide ? ReadText(reinterpret_cast<const wchar_t*>(nPointer), text, bLong)
                     : ReadText(reinterpret_cast<const char*>(nPointer), text, bLong);
    // The empty result differs from that of an empty text, which still comes back with its quotes.
    // Callers use it to fall back to the bare address.
    if (!bOk)
        return std::string();
    // The cut is made on wide characters before the conversion, so it cannot split a character
    // that takes two bytes in the code page.
    std::string shown = Narrow(bLong ? text.substr(0, CUT_TEXT) : text, bWide) + (bLong ? "..." : "");
    if (nFlags & DBG_CTX_BARE_TEXTS)
        return "\"" + shown + "\"";
    return Printf("{0x%08X \"%s\"}", nPointer, shown.c_str());
}

void ReplaceAll(std::string& s, const char* pszFrom, const char* pszTo)
{
    size_t nFrom = strlen(pszFrom), nTo = strlen(pszTo);
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. pszFrom must not be empty, or the loop would not end.
    for (size_t at = s.find(pszFrom); at != std::string::npos; at = s.find(pszFrom, at + nTo))
        s.replace(at, nFrom, pszTo);
}

bool StartsWith(const std::string& s, const char* pszPrefix)
{
    return s.compare(0, strlen(pszPrefix), pszPrefix) == 0;
}

bool EndsWith(const std::string& s, const char* pszSuffix)
{
    size_t n = strlen(pszSuffix);
    // The size test comes first because s.size() - n would wrap round for a string shorter than
    // the suffix.
    return s.size() >= n && s.compare(s.size() - n, n, pszSuffix) == 0;
}

// Type names the short way: "char*", "BYTE", "DWORD", no "class " or "std::".
void ShortenTypes(std::string& s)
{
    ReplaceAll(s, " &", "&");
    ReplaceAll(s, " *", "*");
    ReplaceAll(s, "class ", "");
    ReplaceAll(s, "struct ", "");
    ReplaceAll(s, "std::", "");
    // The spellings of this compiler's demangler first.
    ReplaceAll(s, "unsigned long long", "unsigned __int64");
    // The 64-bit spellings have to be replaced before "unsigned long", which would otherwise turn
    // "unsigned long long" into "DWORD long". In this order it becomes "unsigned __int64" and, in
    // the last step, "DWORD64".
    ReplaceAll(s, "long long", "__int64");
    ReplaceAll(s, "unsigned char", "BYTE");
    ReplaceAll(s, "unsigned short", "WORD");
    ReplaceAll(s, "unsigned long", "DWORD");
    ReplaceAll(s, "unsigned __int64", "DWORD64");
}

// Template arguments of the name before its parameter list become "<>".
std::string CutTemplates(const std::string& s)
{
    std::string out;
    int nDepth = 0;
    // Parameter types keep their template arguments, as ParameterValue reads the character type of
    // a string object from them. "Map<int,List<char> >::Find(Vec<int>)" becomes
    // "Map<>::Find(Vec<int>)". Without a "(" the whole text is treated as the name.
    size_t nEnd = s.find('(');
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (i >= nEnd) {
            out += s.substr(i);
            break;
        }
        if (c == '<') {
            // Only the outermost "<" writes the "<>"; nested ones just raise the depth.
            if (nDepth++ == 0)
                out += "<>";
        } else if (c == '>' && nDepth > 0) {
            --nDepth;
        } else if (nDepth == 0) {
            // A ">" outside any template argument also ends up here, so "operator->" keeps its
            // spelling.
            out += c;
        }
    }
    return out;
}

// The name of a symbol of the other compilers' decoration, or of this compiler's.
std::string Undecorate(const char* pszName, DWORD nOptions)
{
    if (pszName[0] == '?') {
        HANDLE hThread = GetCurrentThread();
        int nPriority = GetThreadPriority(hThread);
        SetThreadPriority(hThread, THREAD_PRIORITY_TIME_CRITICAL);
        char szOut[2048] = "";
        DWORD n = UnDecorateSymbolName(pszName, szOut, sizeof szOut, nOptions);
        // A failed attempt is repeated once after giving up the time slice; if that fails too, the
        // decorated name is returned.
        if (!n) {
            Sleep(0);
            n = UnDecorateSymbolName(pszName, szOut, sizeof szOut, nOptions);
        }
        // The old priority is restored on success and failure alike. Otherwise the traced thread
        // would go on running as time critical.
        SetThreadPriority(hThread, nPriority);
        return n ? szOut : pszName;
    }
    // 32-bit Windows symbols get an extra leading underscore, which the demangler does not accept:
    // "__Z3fooi" is passed on as "_Z3fooi" and gives "foo(int)".
    const char* pszMangled = StartsWith(pszName, "__Z") ? pszName + 1 : pszName;
    if (StartsWith(pszMangled, "_Z")) {
        int nStatus = 0;
        char* pszDemangled = abi::__cxa_demangle(pszMangled, nullptr, nullptr, &nStatus);
        if (pszDemangled) {
            std::string out = pszDemangled;
            // __cxa_demangle allocates the result with malloc, so it is copied and then freed
            // here.
            free(pszDemangled);
            // The demangler has no name-only mode, so the parameter list is cut off: "foo(int)"
            // becomes "foo". A text without "(" stays whole.
            if (nOptions & UNDNAME_NAME_ONLY)
                out = out.substr(0, out.find('('));
            return out;
        }
    }
    return pszName;
}

// "(0x...,0x...)" with nWords raw words of the argument area.
std::string RawWords(const unsigned* pArgs, int nWords)
{
    std::string out = "(";
    for (int i = 0; i < nWords; ++i) {
        unsigned nWord;
        // The list ends at the first word that cannot be read, so it may be shorter than nWords.
        if (!ReadWord(pArgs + i, nWord))
            break;
        out += Printf("0x%08X,", nWord);
    }
    // The words each end in a comma, and the last comma is turned into the closing bracket. If no
    // word was added, the result is "()".
    if (out.size() > 1)
        out.back() = ')';
    else
        out += ')';
    return out;
}

// By default signed numbers appear in decimal and unsigned ones in hexadecimal; the other two
// views force one notation on both.
enum View { VIEW_DEFAULT, VIEW_DECIMAL, VIEW_HEX };

// The value of one parameter of type text sType at pArgs[nWord]; nWord moves past it.
std::string ParameterValue(unsigned nFlags, View view, std::string sType, const unsigned* pArgs, int& nWord)
{
    // The type without qualifiers, blanks before its "*" or "&".
    ReplaceAll(sType, "const ", "");
    // The comparisons below match the type text as a whole, so the spellings have to be made equal
    // first: "const char*" and "char const *" both end as "char*".
    ReplaceAll(sType, " const", "");
    ReplaceAll(sType, "volatile ", "");
    ReplaceAll(sType, " volatile", "");
    while (!sType.empty() && sType.back() == ' ')
        sType.pop_back();
    while (!sType.empty() && sType[0] == ' ')
        sType.erase(0, 1);
    ReplaceAll(sType, " *", "*");
    ReplaceAll(sType, " &", "&");

    unsigned nLow = 0, nHigh = 0;
    const unsigned* pWord = pArgs + nWord;
    bool bOk = ReadWord(pWord, nLow);
    auto Raw = [&] { return Printf("0x%08X {??}", nLow); };
    bool bRef = EndsWith(sType, "&");
    bool bPtr = EndsWith(sType, "*");

    // Text objects: this compiler passes them by address, by value as by reference.
    bool bStringObject = sType.find("CString") != std::string::npos ||
                         sType.find("basic_string") != std::string::npos ||
                         sType.find("BasicString") != std::string::npos;
    if (sType.find("_bstr_t") != std::string::npos || bStringObject) {
        // The position moves on before any early return, so an unreadable string does not shift
        // the parameters after it.
        ++nWord;
        if (!bOk)
            return Raw();
        unsigned nText = 0;
        // The stack word is the address of the object, and the object's first word points to its
        // characters. _bstr_t needs one more step through its data block.
        if (!ReadWord(reinterpret_cast<const void*>(nLow), nText))
            return Raw();
        bool bWide = sType.find("wchar_t") != std::string::npos || sType.find("WORD>") != std::string::npos;
        if (!bStringObject) { // the object points at its data, whose first word is the wide text
            if (!ReadWord(reinterpret_cast<const void*>(nText), nText))
                return Raw();
            bWide = true;
        }
        std::string text = TextValue(nFlags, nText, bWide);
        return text.empty() ? Printf("0x%08X", nLow) : text;
    }

    bool b64 = sType == "__int64" || sType == "DWORD64" || sType == "double";
    if (b64) {
        // These types take two stack words, the low one first. For (int, double, char) the values
        // start at words 0, 1 and 3.
        nWord += 2;
        if (!bOk || !ReadWord(pWord + 1, nHigh))
            return Raw();
    } else {
        ++nWord;
        if (!bOk)
            return Raw();
    }
    // A high word of 1 and a low word of 2 give 0x100000002. For the narrower types the high half
    // stays 0 and is not used.
    unsigned long long n64 = (static_cast<unsigned long long>(nHigh) << 32) | nLow;

    if (sType == "char*" || sType == "signed char*" || sType == "wchar_t*" || sType == "WORD*") {
        // The first letter decides the width: "wchar_t*" and "WORD*" are read as wide text, the
        // two char types as narrow.
        std::string text = TextValue(nFlags, nLow, sType[0] == 'w' || sType[0] == 'W');
        return text.empty() ? Printf("0x%08X", nLow) : text;
    }
    if (sType == "char")
        return Printf("'%c'", static_cast<char>(nLow));
    if (sType == "short" || sType == "int" || sType == "long" || sType == "signed char") {
        // A narrow argument fills just part of its stack word, so the value is cut to its type and
        // then sign-extended: a short with the low bits 0xFFFF shows as -1, or as 0xFFFFFFFF in
        // the hexadecimal view.
        int nValue = sType == "short"
                         ? static_cast<short>(nLow)
                         : (sType == "signed char" ? static_cast<signed char>(nLow) : static_cast<int>(nLow));
        return view == VIEW_HEX ? Printf("0x%X", static_cast<unsigned>(nValue)) : Printf("%d", nValue);
    }
    if (sType == "DWORD" || sType == "unsigned int" || sType == "unsigned")
        return view == VIEW_DECIMAL ? Printf("%u", nLow) : Printf("0x%X", nLow);
    if (sType == "__int64")
        return view == VIEW_HEX ? Printf("0x%I64X", n64) : Printf("%I64d", static_cast<long long>(n64));
    if (sType == "DWORD64")
        return view == VIEW_DECIMAL ? Printf("%I64d", static_cast<long long>(n64)) : Printf("0x%I64X", n64);
    if (sType == "float") {
        float f;
        // Copying the bytes keeps the bit pattern, where a cast would convert the number: the word
        // 0x3F800000 is shown as 1.
        memcpy(&f, &nLow, sizeof f);
        return Printf("%g", f);
    }
    if (sType == "double") {
        double d;
        memcpy(&d, &n64, sizeof d);
        return Printf("%g", d);
    }
    if (sType == "BYTE") {
        // The upper bytes of the stack word do not belong to the argument and are masked off. 0x41
        // is shown as "0x41('A')" unless the decimal view is chosen.
        unsigned nByte = nLow & 0xFF;
        return view == VIEW_DECIMAL ? Printf("%hd('%hc')", static_cast<short>(nByte), static_cast<char>(nByte))
                                    : Printf("0x%X('%hc')", nByte, static_cast<char>(nByte));
    }
    if (sType == "WORD") {
        unsigned nShort = nLow & 0xFFFF;
        return view == VIEW_DECIMAL ? Printf("%hd('%C')", static_cast<short>(nShort), static_cast<wint_t>(nShort))
                                    : Printf("0x%X('%C')", nShort, static_cast<wint_t>(nShort));
    }
    // Text pointers were dealt with above, so what is left is shown as an address and not
    // followed.
    if (bPtr)
        return Printf("0x%08X", nLow);
    if (bRef) {
        unsigned nFirst = 0;
        // A reference is followed one step to show the first word of its object next to the
        // address.
        if (!ReadWord(reinterpret_cast<const void*>(nLow), nFirst))
            return Raw();
        return Printf("0x%08X {0x%08X, ...}", nLow, nFirst);
    }
    // Another type passed by value: its first words.
    std::string out = "{";
    // An unreadable word ends the list early; the closing dots are added either way.
    for (int i = 0; i < 3; ++i) {
        unsigned nValue = 0;
        if (!ReadWord(pWord + i, nValue))
            break;
        out += Printf("0x%08X,", nValue);
    }
    return out + "...}";
}

// A full signature "name(type, type)" as the text of a frame.
std::string SignatureText(unsigned nFlags, std::string s, const unsigned* pArgs)
{
    bool bMember = false;
    for (const char* pszAccess : {"public: ", "protected: ", "private: "}) {
        // An access word appears in names decorated with "?" and marks the function as a class
        // member. It is removed before the "virtual " test, which looks at the start of the text.
        if (StartsWith(s, pszAccess)) {
            s.erase(0, strlen(pszAccess));
            bMember = true;
            break;
        }
    }
    if (StartsWith(s, "virtual "))
        s.erase(0, 8);
    enum { CALL_OTHER, CALL_STACK, CALL_FAST } nCall = CALL_OTHER;
    size_t nOpen = s.find('(');
    for (const char* pszConvention : {"__thiscall ", "__stdcall ", "__cdecl ", "__fastcall "}) {
        size_t at = s.find(pszConvention);
        // A convention behind the first "(" belongs to a function pointer among the parameters and
        // must not be taken for that of the function.
        if (at != std::string::npos && at < nOpen) {
            s.erase(at, strlen(pszConvention));
            // The third character tells the names apart: "s" and "c" pass everything on the stack,
            // "f" uses registers. "__thiscall" leaves CALL_OTHER, as its object pointer travels in
            // a register and the listed parameters start at stack word 0.
            if (pszConvention[2] == 's' || pszConvention[2] == 'c')
                nCall = CALL_STACK;
            else if (pszConvention[2] == 'f')
                nCall = CALL_FAST;
            break;
        }
    }
    // The erased convention has moved the bracket, so its position is looked up again.
    nOpen = s.find('(');
    if (nOpen == std::string::npos)
        return s;
    // A member called through the stack has "this" as its first stack word.
    if (bMember && nCall == CALL_STACK) {
        // The added entry uses up the first stack word when the values are read. Without it each
        // value would be taken one word too early. "(void)" and "()" are replaced as a whole,
        // since nothing follows the pointer there.
        if (s.compare(nOpen, 6, "(void)") == 0)
            s.replace(nOpen, 6, "(this*)");
        else if (s.compare(nOpen, 2, "()") == 0)
            s.replace(nOpen, 2, "(this*)");
        else
            s.insert(nOpen + 1, "this*,");
    }
    if (nFlags & DBG_CTX_NO_TEMPLATES)
        s = CutTemplates(s);
    ShortenTypes(s);
    nOpen = s.find('(');

    std::string sName = s.substr(0, nOpen);
    std::string sList = s.substr(nOpen);
    size_t nClose = sList.rfind(')');
    // What follows the last ")", such as " const" of a member function, is kept and put back
    // behind the values.
    std::string sTail = nClose == std::string::npos ? std::string() : sList.substr(nClose + 1);
    if (!(nFlags & DBG_CTX_VALUES) || sList.compare(0, 6, "(void)") == 0 || sList.compare(0, 2, "()") == 0) {
        s = sName + sList;
    } else {
        View view = VIEW_DEFAULT;
        // With both bits set, as with neither, the default view stays.
        unsigned nViewBits = nFlags & (DBG_CTX_DECIMAL | DBG_CTX_HEXADECIMAL);
        if (nViewBits == DBG_CTX_DECIMAL)
            view = VIEW_DECIMAL;
        else if (nViewBits == DBG_CTX_HEXADECIMAL)
            view = VIEW_HEX;
        int nInRegisters = nCall == CALL_FAST ? (bMember ? 1 : 2) : 0;
        std::string out = sName + "(";
        std::string sParam;
        int nDepth = 0, nWord = 0, nParam = 0;
        size_t nEnd = nClose == std::string::npos ? sList.size() : nClose + 1;
        for (size_t i = 1; i < nEnd; ++i) {
            char c = sList[i];
            if (c == '<')
                ++nDepth;
            else if (c == '>' && nDepth > 0)
                --nDepth;
            // A comma inside template arguments does not end a parameter, so "Map<int,char>" stays
            // in one piece. For "(int,char*)" with the stack words 5 and 0 the result is
            // "(int=5,char*=NULL)".
            if ((c == ',' || c == ')') && nDepth == 0) {
                std::string sValue = nParam < nInRegisters ? "??" : ParameterValue(nFlags, view, sParam, pArgs, nWord);
                out += sParam + "=" + sValue + c;
                sParam.clear();
                ++nParam;
            } else {
                sParam += c;
            }
        }
        s = out + sTail;
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace

std::string FrameText(unsigned nFlags, unsigned nAddress, const char* pszName, const char* pszSignature,
                      unsigned nDisplacement, const unsigned* pArgs)
{
    // Without a symbol there is nothing to decode: the address takes the place of the name,
    // followed by up to five raw words if values are wanted. The offset is not added, because it
    // would have no function to refer to.
    if (!pszName || !*pszName) {
        std::string out = Printf("0x%08X", nAddress);
        if (!(nFlags & DBG_CTX_VALUES))
            return out + "()";
        out += "(";
        for (int i = 0; i < 5; ++i) {
            unsigned nWord;
            if (!ReadWord(pArgs + i, nWord))
                break;
            out += Printf("0x%08X,", nWord);
        }
        return out + "...)";
    }

    std::string out;
    // The flags are ranked: the decorated name wins over a signature, and a signature over the
    // plain name.
    if (nFlags & DBG_CTX_DECORATED) {
        out = pszName;
    } else if (nFlags & (DBG_CTX_SIGNATURE | DBG_CTX_VALUES)) {
        std::string s = pszSignature ? pszSignature : Undecorate(pszName, 0x450C);
        if (s.find('(') == std::string::npos) {
            // A C function: its argument count from a "@n" decoration, else five words.
            int nWords = 5;
            const char* pszAt = strrchr(s.c_str(), '@');
            // The "@n" decoration gives the argument size in bytes, and a stack word has four:
            // "_Foo@12" shows three words.
            if (s[0] == '_' && pszAt)
                nWords = atoi(pszAt + 1) / 4;
            out = s + RawWords(pArgs, nWords);
        } else {
            out = SignatureText(nFlags, s, pArgs);
        }
    } else {
        // Template arguments are cut here whether or not DBG_CTX_NO_TEMPLATES is set.
        out = CutTemplates(Undecorate(pszName, UNDNAME_NAME_ONLY));
    }
    if (nFlags & DBG_CTX_OFFSET)
        out += (nFlags & DBG_CTX_HEX_OFFSET) ? Printf(" + 0x%X bytes", nDisplacement)
                                             : Printf(" + %d bytes", nDisplacement);
    return out;
}

} // namespace __dbg_util
