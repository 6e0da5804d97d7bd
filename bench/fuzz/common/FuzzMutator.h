// FuzzMutator.h: the mutations of the fuzz loop, on byte strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> FuzzBytes;

// A small fast random generator (xorshift with a 64-bit state); the same seed gives the
// same run.
class CFuzzRandom
{
public:
    explicit CFuzzRandom(uint64_t nSeed);
    uint32_t Next();
    // 0 .. nBelow - 1; 0 when nBelow is 0.
    size_t Below(size_t nBelow);
    bool OneIn(unsigned n) { return Below(n) == 0; }

private:
    uint64_t m_nState;
};

class CFuzzMutator
{
public:
    CFuzzMutator(CFuzzRandom& random, const std::vector<std::string>& tokens);

    // One to eight stacked mutations of data; pOther (another input, may be NULL) serves
    // the splices. The result is never longer than nMaxSize.
    void Mutate(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);

private:
    typedef void (CFuzzMutator::*Mutation)(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    static const Mutation MUTATIONS[];

    void FlipBit(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void RandomByte(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void SameKindByte(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void InterestingValue(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void AddToValue(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void EraseRange(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void InsertBytes(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void RepeatRange(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void CopyRange(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void InsertToken(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void OverwriteToken(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void Splice(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);
    void DecimalNumber(FuzzBytes& data, size_t nMaxSize, const FuzzBytes* pOther);

    // A length for a range: mostly short, sometimes up to nLimit.
    size_t RangeLength(size_t nLimit);
    void Insert(FuzzBytes& data, size_t nAt, const uint8_t* pBytes, size_t nCount, size_t nMaxSize);

    CFuzzRandom& m_random;
    const std::vector<std::string>& m_tokens;
};
