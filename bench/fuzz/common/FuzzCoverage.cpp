// FuzzCoverage.cpp: the call that instrumented code makes at each edge of its control
// flow. An edge is this place hashed with the one passed before it, so that the same
// block reached from two places counts twice.
#include "FuzzCoverage.h"

#include <cstring>

namespace
{
alignas(16) uint8_t g_edges[FUZZ_COVERAGE_BYTES];
uintptr_t g_nPrevious;
} // namespace

extern "C" void __sanitizer_cov_trace_pc()
{
    uintptr_t nHere = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    uint32_t nEdge = static_cast<uint32_t>((nHere ^ g_nPrevious) * 0x9E3779B1u) >> 16; // 16 bits
    g_edges[nEdge >> 3] |= static_cast<uint8_t>(1u << (nEdge & 7));
    g_nPrevious = nHere >> 1;
}

void FuzzCoverageStart()
{
    memset(g_edges, 0, sizeof g_edges);
    g_nPrevious = 0;
}

size_t FuzzCoverageMerge(uint8_t* pTotal)
{
    size_t nNew = 0;
    const uint32_t* pEdges = reinterpret_cast<const uint32_t*>(g_edges);
    uint32_t* pAll = reinterpret_cast<uint32_t*>(pTotal);
    for (size_t i = 0; i < FUZZ_COVERAGE_BYTES / 4; ++i) {
        uint32_t nFresh = pEdges[i] & ~pAll[i];
        if (nFresh) {
            nNew += static_cast<size_t>(__builtin_popcount(nFresh));
            pAll[i] |= nFresh;
        }
    }
    return nNew;
}
