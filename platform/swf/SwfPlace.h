// Display-list tags: placing, moving and removing objects, freeing characters,
// frames, the background colour, and reading back a PLACEOBJECT2.
#pragma once

#include <cstdint>
#include <string>

#include "SwfBits.h"
#include "SwfTag.h"

namespace swf
{

Tag PlaceObject2(uint16_t depth, uint16_t characterId, const Matrix* matrix, const char* name = nullptr);
Tag RemoveObject2(uint16_t depth);
Tag FreeCharacter(uint16_t id);
Tag SetBackgroundColor(uint8_t r, uint8_t g, uint8_t b);
inline Tag ShowFrame()
{
    return Tag(TagShowFrame);
}
inline Tag End()
{
    return Tag(TagEnd);
}

enum PlaceFlags : uint8_t {
    PlaceMove = 0x01,
    PlaceHasCharacter = 0x02,
    PlaceHasMatrix = 0x04,
    PlaceHasCxform = 0x08,
    PlaceHasRatio = 0x10,
    PlaceHasName = 0x20,
    PlaceHasClipDepth = 0x40,
    PlaceHasClipActions = 0x80,
};

// The fields of a PLACEOBJECT2 up to its name, and where its matrix lies in the body.
struct PlaceInfo {
    uint8_t flags = 0;
    uint16_t depth = 0;
    uint16_t characterId = 0;
    Matrix matrix;
    std::string name;
    size_t matrixStart = 0, matrixEnd = 0; // body offsets; equal when there is no matrix
};
bool ParsePlaceObject2(const Tag& tag, PlaceInfo& info);

// Moves a PLACEOBJECT or PLACEOBJECT2 by (dx, dy) twips; a PLACEOBJECT2 without a
// matrix gets the identity moved by the offset. False when the tag does not parse.
bool TranslatePlacement(Tag& tag, int32_t dx, int32_t dy);

} // namespace swf
