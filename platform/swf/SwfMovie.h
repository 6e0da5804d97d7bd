// A whole SWF movie in memory: header fields and its top-level tags (the contents of
// a sprite stay inside its DEFINESPRITE body). Reads and writes FWS and CWS files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SwfBits.h"
#include "SwfTag.h"

namespace swf
{

struct Movie {
    uint8_t version = 7;
    Rect frame;              // the stage in twips
    uint16_t frameRate = 0;  // 8.8 fixed point
    uint16_t frameCount = 0; // as read; writing counts SHOWFRAME tags instead
    bool compressed = false; // as read
    std::vector<Tag> tags;

    uint16_t CountFrames() const;
};

enum class ReadResult {
    Ok,
    NotSwf,    // no FWS/CWS signature or a header that does not parse
    Truncated, // the compressed stream or a tag ends before the END tag
};

ReadResult ReadMovie(const uint8_t* data, size_t size, Movie& movie);
inline ReadResult ReadMovie(const std::vector<uint8_t>& data, Movie& movie)
{
    return ReadMovie(data.data(), data.size(), movie);
}

// Serialises the movie with the frame count of its SHOWFRAME tags; an END tag is
// added when the tags lack one. Compressed movies use zlib at the given level.
bool WriteMovie(const Movie& movie, bool compress, std::vector<uint8_t>& out, int level = 6);

} // namespace swf
