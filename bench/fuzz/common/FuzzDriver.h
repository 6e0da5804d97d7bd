// FuzzDriver.h: what a mutation driver gives the common loop of bench/fuzz/.
//
// A driver is one program for one parser of outside input, built from its own folder with
// kv_add_fuzz_driver(). It defines FuzzSetUp and FuzzOne; the common part (FuzzMain.cpp)
// runs the seed files and then mutated inputs through FuzzOne, one after the other in one
// process, keeps the inputs that reach code no earlier input reached (when the parser's
// sources are built with coverage, see CMakeLists.txt), and writes out the inputs that
// crash it, hang it or take longest.
//
// Findings: an access violation, a stack overflow or any other fault, abort(), an
// exception that leaves FuzzOne, and a failed FuzzCheck. FuzzOne must therefore return
// normally for every input, whatever the parser thinks of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzSettings {
    // Mutated inputs stay at most this long (seed files may be longer).
    size_t nMaxSize = 64 * 1024;
    // Pieces of the format (keywords, tags, magic numbers) that the mutator inserts.
    std::vector<std::string> tokens;
};

// Once, before the first input: the parser's surroundings, tokens and limits.
void FuzzSetUp(FuzzSettings& settings);

// One input.
void FuzzOne(const uint8_t* pData, size_t nSize);

// A broken invariant of the parser (a round trip that changes a value, a result outside its
// range): counted and kept like a crash.
void FuzzCheck(bool bCondition, const char* pszWhat);

// A copy of the bytes that ends where readable memory ends, so that reading one byte past
// the end faults. Valid until the next call; at most 16 MB.
const uint8_t* FuzzGuardedCopy(const uint8_t* pData, size_t nSize);

// A folder of the driver's own for files it needs to write, emptied at start ("Z:/..."
// form, no trailing slash).
const std::string& FuzzScratchFolder();

// Writes the bytes as the file of that name in the scratch folder, for parsers that read
// files; its path, or an empty one when it could not be written.
std::string FuzzScratchFile(const char* pszName, const uint8_t* pData, size_t nSize);
