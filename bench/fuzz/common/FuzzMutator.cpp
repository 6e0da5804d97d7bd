// FuzzMutator.cpp: bit and byte changes, integer edge values, ranges erased, repeated and
// copied, tokens of the format, splices of two inputs and changed decimal numbers.
#include "FuzzMutator.h"

#include <cctype>
#include <cstdio>
#include <cstring>

CFuzzRandom::CFuzzRandom(uint64_t nSeed) : m_nState(nSeed ? nSeed : 0x9E3779B97F4A7C15ull) {}

uint32_t CFuzzRandom::Next()
{
    m_nState ^= m_nState << 13;
    m_nState ^= m_nState >> 7;
    m_nState ^= m_nState << 17;
    return static_cast<uint32_t>(m_nState >> 16);
}

size_t CFuzzRandom::Below(size_t nBelow)
{
    return nBelow ? Next() % nBelow : 0;
}

namespace
{
const uint32_t INTERESTING[] = {0,       1,          2,          7,          8,          0x0F,       0x10,
                                0x1F,    0x20,       0x3F,       0x40,       0x7F,       0x80,       0xFF,
                                0x100,   0x3FF,      0x400,      0x7FFF,     0x8000,     0xFFFE,     0xFFFF,
                                0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF, 0x3FFFFFFF, 0x40000000};

void PutLittleEndian(uint8_t* p, uint32_t nValue, size_t nWidth)
{
    for (size_t i = 0; i < nWidth; ++i)
        p[i] = static_cast<uint8_t>(nValue >> (8 * i));
}

uint32_t GetLittleEndian(const uint8_t* p, size_t nWidth)
{
    uint32_t nValue = 0;
    for (size_t i = 0; i < nWidth; ++i)
        nValue |= static_cast<uint32_t>(p[i]) << (8 * i);
    return nValue;
}

size_t Width(CFuzzRandom& random)
{
    static const size_t WIDTHS[] = {1, 2, 4};
    return WIDTHS[random.Below(3)];
}
} // namespace

const CFuzzMutator::Mutation CFuzzMutator::MUTATIONS[] = {
    &CFuzzMutator::FlipBit,          &CFuzzMutator::RandomByte,     &CFuzzMutator::SameKindByte,
    &CFuzzMutator::InterestingValue, &CFuzzMutator::AddToValue,     &CFuzzMutator::EraseRange,
    &CFuzzMutator::InsertBytes,      &CFuzzMutator::RepeatRange,    &CFuzzMutator::CopyRange,
    &CFuzzMutator::InsertToken,      &CFuzzMutator::OverwriteToken, &CFuzzMutator::Splice,
    &CFuzzMutator::DecimalNumber,
};

CFuzzMutator::CFuzzMutator(CFuzzRandom& random, const std::vector<std::string>& tokens)
    : m_random(random), m_tokens(tokens)
{
}

void CFuzzMutator::Mutate(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther)
{
    const size_t nMutations = sizeof MUTATIONS / sizeof MUTATIONS[0];
    size_t nStack = 1 + m_random.Below(m_random.OneIn(4) ? 8 : 2);
    for (size_t i = 0; i < nStack; ++i)
        (this->*MUTATIONS[m_random.Below(nMutations)])(data, nMaxSize, pOther);
    if (data.size() > nMaxSize)
        data.resize(nMaxSize);
}

size_t CFuzzMutator::RangeLength(size_t nLimit)
{
    if (nLimit == 0)
        return 0;
    size_t nLength = m_random.OneIn(8) ? 1 + m_random.Below(nLimit) : 1 + m_random.Below(nLimit < 16 ? nLimit : 16);
    return nLength;
}

void CFuzzMutator::Insert(FuzzBytes& data, size_t nAt, const uint8_t* pBytes, size_t nCount, size_t nMaxSize)
{
    if (data.size() >= nMaxSize)
        return;
    if (nCount > nMaxSize - data.size())
        nCount = nMaxSize - data.size();
    data.insert(data.begin() + nAt, pBytes, pBytes + nCount);
}

void CFuzzMutator::FlipBit(FuzzBytes& data, size_t, const FuzzBytes*)
{
    if (!data.empty())
        data[m_random.Below(data.size())] ^= static_cast<uint8_t>(1u << m_random.Below(8));
}

void CFuzzMutator::RandomByte(FuzzBytes& data, size_t, const FuzzBytes*)
{
    if (!data.empty())
        data[m_random.Below(data.size())] = static_cast<uint8_t>(m_random.Next());
}

// A digit for a digit, a hexadecimal digit for one, a letter for a letter: text formats
// stay readable to their parser a little longer.
void CFuzzMutator::SameKindByte(FuzzBytes& data, size_t, const FuzzBytes*)
{
    if (data.empty())
        return;
    uint8_t& ch = data[m_random.Below(data.size())];
    static const char DIGITS[] = "0123456789", HEX[] = "0123456789abcdefABCDEF",
                      LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", BLANKS[] = " \t\r\n";
    const char* pszKind = isdigit(ch)    ? DIGITS
                          : isxdigit(ch) ? HEX
                          : isalpha(ch)  ? LETTERS
                          : isspace(ch)  ? BLANKS
                                         : NULL;
    if (pszKind)
        ch = static_cast<uint8_t>(pszKind[m_random.Below(strlen(pszKind))]);
    else
        ch = static_cast<uint8_t>(0x20 + m_random.Below(0x5F));
}

void CFuzzMutator::InterestingValue(FuzzBytes& data, size_t, const FuzzBytes*)
{
    size_t nWidth = Width(m_random);
    if (data.size() < nWidth)
        return;
    uint32_t nValue = INTERESTING[m_random.Below(sizeof INTERESTING / sizeof INTERESTING[0])];
    PutLittleEndian(&data[m_random.Below(data.size() - nWidth + 1)], nValue, nWidth);
}

void CFuzzMutator::AddToValue(FuzzBytes& data, size_t, const FuzzBytes*)
{
    size_t nWidth = Width(m_random);
    if (data.size() < nWidth)
        return;
    uint8_t* p = &data[m_random.Below(data.size() - nWidth + 1)];
    int nDelta = static_cast<int>(m_random.Below(35)) - 17;
    PutLittleEndian(p, GetLittleEndian(p, nWidth) + static_cast<uint32_t>(nDelta), nWidth);
}

void CFuzzMutator::EraseRange(FuzzBytes& data, size_t, const FuzzBytes*)
{
    if (data.empty())
        return;
    size_t nLength = RangeLength(data.size());
    size_t nAt = m_random.Below(data.size() - nLength + 1);
    data.erase(data.begin() + nAt, data.begin() + nAt + nLength);
}

void CFuzzMutator::InsertBytes(FuzzBytes& data, size_t nMaxSize, const FuzzBytes*)
{
    uint8_t bytes[128];
    size_t nCount = 1 + m_random.Below(m_random.OneIn(4) ? sizeof bytes : 8);
    if (m_random.OneIn(2)) {
        memset(bytes, static_cast<int>(m_random.Next() & 0xFF), nCount);
    } else {
        for (size_t i = 0; i < nCount; ++i)
            bytes[i] = static_cast<uint8_t>(m_random.Next());
    }
    Insert(data, m_random.Below(data.size() + 1), bytes, nCount, nMaxSize);
}

// A range inserted again right after itself, sometimes many times: nesting and long runs.
void CFuzzMutator::RepeatRange(FuzzBytes& data, size_t nMaxSize, const FuzzBytes*)
{
    if (data.empty())
        return;
    size_t nLength = RangeLength(data.size());
    size_t nAt = m_random.Below(data.size() - nLength + 1);
    FuzzBytes range(data.begin() + nAt, data.begin() + nAt + nLength);
    size_t nTimes = m_random.OneIn(8) ? 1 + m_random.Below(256) : 1;
    for (size_t i = 0; i < nTimes && data.size() < nMaxSize; ++i)
        Insert(data, nAt + nLength, range.data(), range.size(), nMaxSize);
}

void CFuzzMutator::CopyRange(FuzzBytes& data, size_t, const FuzzBytes*)
{
    if (data.size() < 2)
        return;
    size_t nLength = RangeLength(data.size() / 2);
    size_t nFrom = m_random.Below(data.size() - nLength + 1), nTo = m_random.Below(data.size() - nLength + 1);
    memmove(&data[nTo], &data[nFrom], nLength);
}

void CFuzzMutator::InsertToken(FuzzBytes& data, size_t nMaxSize, const FuzzBytes*)
{
    if (m_tokens.empty())
        return;
    const std::string& token = m_tokens[m_random.Below(m_tokens.size())];
    Insert(data, m_random.Below(data.size() + 1), reinterpret_cast<const uint8_t*>(token.data()), token.size(),
           nMaxSize);
}

void CFuzzMutator::OverwriteToken(FuzzBytes& data, size_t, const FuzzBytes*)
{
    if (m_tokens.empty())
        return;
    const std::string& token = m_tokens[m_random.Below(m_tokens.size())];
    if (token.size() > data.size())
        return;
    memcpy(&data[m_random.Below(data.size() - token.size() + 1)], token.data(), token.size());
}

// The head of this input with the tail of the other, or a piece of the other put in.
void CFuzzMutator::Splice(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther)
{
    if (!pOther || pOther->empty())
        return;
    if (m_random.OneIn(2)) {
        size_t nKeep = m_random.Below(data.size() + 1), nFrom = m_random.Below(pOther->size());
        data.resize(nKeep);
        Insert(data, nKeep, pOther->data() + nFrom, pOther->size() - nFrom, nMaxSize);
    } else {
        size_t nLength = RangeLength(pOther->size());
        size_t nFrom = m_random.Below(pOther->size() - nLength + 1);
        Insert(data, m_random.Below(data.size() + 1), pOther->data() + nFrom, nLength, nMaxSize);
    }
}

// A decimal number of the text replaced by an edge value or a near one.
void CFuzzMutator::DecimalNumber(FuzzBytes& data, size_t nMaxSize, const FuzzBytes*)
{
    if (data.empty())
        return;
    size_t nStart = m_random.Below(data.size());
    while (nStart < data.size() && !isdigit(data[nStart]))
        ++nStart;
    if (nStart == data.size())
        return;
    size_t nEnd = nStart;
    while (nEnd < data.size() && isdigit(data[nEnd]))
        ++nEnd;
    char szNumber[32];
    long long nValue = static_cast<long long>(INTERESTING[m_random.Below(sizeof INTERESTING / sizeof INTERESTING[0])]);
    if (m_random.OneIn(3))
        nValue = -nValue;
    if (m_random.OneIn(4))
        nValue = nValue * 1000003 + 1;
    int nLength = snprintf(szNumber, sizeof szNumber, "%lld", nValue);
    data.erase(data.begin() + nStart, data.begin() + nEnd);
    Insert(data, nStart, reinterpret_cast<const uint8_t*>(szNumber), static_cast<size_t>(nLength), nMaxSize);
}
