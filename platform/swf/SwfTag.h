// SWF tags: codes, the tag record, and serialising and parsing tag streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swf
{

enum TagCode : uint16_t {
    TagEnd = 0,
    TagShowFrame = 1,
    TagDefineShape = 2,
    TagFreeCharacter = 3,
    TagPlaceObject = 4,
    TagRemoveObject = 5,
    TagDefineBits = 6,
    TagDefineButton = 7,
    TagJpegTables = 8,
    TagSetBackgroundColor = 9,
    TagDefineFont = 10,
    TagDefineText = 11,
    TagDoAction = 12,
    TagDefineFontInfo = 13,
    TagDefineSound = 14,
    TagStartSound = 15,
    TagDefineButtonSound = 17,
    TagSoundStreamHead = 18,
    TagSoundStreamBlock = 19,
    TagDefineBitsLossless = 20,
    TagDefineBitsJpeg2 = 21,
    TagDefineShape2 = 22,
    TagDefineButtonCxform = 23,
    TagProtect = 24,
    TagPlaceObject2 = 26,
    TagRemoveObject2 = 28,
    TagDefineShape3 = 32,
    TagDefineText2 = 33,
    TagDefineButton2 = 34,
    TagDefineBitsJpeg3 = 35,
    TagDefineBitsLossless2 = 36,
    TagDefineEditText = 37,
    TagDefineSprite = 39,
    TagFrameLabel = 43,
    TagSoundStreamHead2 = 45,
    TagDefineMorphShape = 46,
    TagDefineFont2 = 48,
    TagExportAssets = 56,
    TagDoInitAction = 59,
    TagDefineVideoStream = 60,
    TagVideoFrame = 61,
    TagDefineFontInfo2 = 62,
    TagFileAttributes = 69,
    TagPlaceObject3 = 70,
    TagDefineFontAlignZones = 73,
    TagDefineFont3 = 75,
    TagDefineScalingGrid = 78,
    TagDefineShape4 = 83,
    TagDefineMorphShape2 = 84,
    TagDefineBinaryData = 87,
    TagDefineFontName = 88,
    TagDefineBitsJpeg4 = 90,
};

struct Tag {
    uint16_t code = TagEnd;
    std::vector<uint8_t> data;

    Tag() = default;
    Tag(uint16_t c) : code(c) {}
    Tag(uint16_t c, std::vector<uint8_t> d) : code(c), data(std::move(d)) {}

    // The first two bytes of the body as a 16-bit number (a character id for most
    // definitions), 0 when the body is shorter.
    uint16_t FirstU16() const { return data.size() >= 2 ? static_cast<uint16_t>(data[0] | (data[1] << 8)) : 0; }
};

// A tag whose first body field is the id of the character it defines.
bool IsDefinition(uint16_t code);

// Appends the header of a tag with a body of `size` bytes: the long form for bitmaps
// and sound blocks, which players expect in that form, and for bodies of 63 bytes or more.
void AppendTagHeader(std::vector<uint8_t>& out, uint16_t code, size_t size);

// Appends the tag with its header.
void AppendTag(std::vector<uint8_t>& out, uint16_t code, const uint8_t* data, size_t size);
inline void AppendTag(std::vector<uint8_t>& out, const Tag& tag)
{
    AppendTag(out, tag.code, tag.data.data(), tag.data.size());
}

// Splits a tag stream up to and including its END tag (or to the end of the data).
// Returns false when a tag's length runs past the data.
bool ParseTags(const uint8_t* data, size_t size, std::vector<Tag>& tags, size_t* used = nullptr);

} // namespace swf
