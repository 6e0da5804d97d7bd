// FuzzCoverage.h: the edges of the parser's code that one input passed through, for the
// loop to keep the inputs that reach something new. Only sources built with
// -fsanitize-coverage=trace-pc (a driver's INSTRUMENT list) report edges.
#pragma once

#include <cstddef>
#include <cstdint>

const size_t FUZZ_COVERAGE_BYTES = 8192; // one bit an edge, hashed

// Forgets the edges of the last input.
void FuzzCoverageStart();
// Adds the edges of the input just run to pTotal (FUZZ_COVERAGE_BYTES long); the number of
// edges that were not there before.
size_t FuzzCoverageMerge(uint8_t* pTotal);
