// A small uncompressed AVI for the stand-ins' tests, its RIFF chunks written out here (so
// that the readers under test share no code with the writer): 160 x 120 24-bit pictures at
// 10 a second whose colours change from frame to frame, and 22,050 Hz mono 16-bit sound as
// long as the pictures (a 441 Hz square wave).
#pragma once

#include <string>

// False when the file cannot be written.
bool WriteTestAvi(const std::string& path, int frames);
