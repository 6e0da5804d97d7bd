// A look at an AVI file's structure before the system's AVI file library reads it.
//
// The library trusts a few things that only a damaged file gets wrong, and Wine's stops
// the program or loops on them: a chunk whose stream number is one past the streams, a
// stream list missing among the stream lists, more palette changes in a stream than it
// keeps, chunk sizes that lead back to where they started, a stream without a time scale,
// a stream length whose index would not fit 4 GB. A file that shows one of
// them is not handed to the library. The check reads the headers, the chunk headers of
// the movie list and the index; nothing else of the file.
#pragma once

#include <string>

// True when the file's RIFF structure is one the AVI file library reads safely; else
// false, with what is wrong in `why` (for the console).
bool AviStructureIsSafe(const wchar_t* path, std::string* why = nullptr);
