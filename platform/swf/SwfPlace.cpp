/*
 * Builds the bodies of display-list tags with BitWriter and edits placements that are already
 * serialised. ParsePlaceObject2 records the byte range of the matrix, and TranslatePlacement
 * replaces just that range, so the fields around it are carried over byte for byte.
 */
#include "SwfPlace.h"

namespace swf
{

Tag PlaceObject2(uint16_t depth, uint16_t characterId, const Matrix* matrix, const char* name)
{
    BitWriter w;
    // PlaceMove is not set: the tag places a new character and does not modify the one at that
    // depth.
    uint8_t flags = PlaceHasCharacter;
    if (matrix)
        flags |= PlaceHasMatrix;
    if (name)
        flags |= PlaceHasName;
    w.U8(flags);
    w.U16(depth);
    w.U16(characterId);
    if (matrix)
        w.WriteMatrix(*matrix);
    if (name)
        w.String(name);
    return Tag(TagPlaceObject2, std::move(w.Data()));
}

Tag RemoveObject2(uint16_t depth)
{
    BitWriter w;
    w.U16(depth);
    return Tag(TagRemoveObject2, std::move(w.Data()));
}

Tag FreeCharacter(uint16_t id)
{
    BitWriter w;
    w.U16(id);
    return Tag(TagFreeCharacter, std::move(w.Data()));
}

Tag SetBackgroundColor(uint8_t r, uint8_t g, uint8_t b)
{
    BitWriter w;
    w.Rgb(r, g, b);
    return Tag(TagSetBackgroundColor, std::move(w.Data()));
}

bool ParsePlaceObject2(const Tag& tag, PlaceInfo& info)
{
    if (tag.code != TagPlaceObject2)
        return false;
    BitReader r(tag.data);
    info = PlaceInfo();
    info.flags = static_cast<uint8_t>(r.U8());
    info.depth = static_cast<uint16_t>(r.U16());
    if (info.flags & PlaceHasCharacter)
        info.characterId = static_cast<uint16_t>(r.U16());
    // After flags, depth and character id the offset is 5, without an id it is 3. This empty range
    // marks where a matrix would be inserted.
    info.matrixStart = info.matrixEnd = r.Pos();
    if (info.flags & PlaceHasMatrix) {
        info.matrix = r.ReadMatrix();
        info.matrixEnd = r.Pos();
    }
    // The optional fields have to be consumed in this order to reach the name behind them.
    if (info.flags & PlaceHasCxform)
        r.SkipCxform(true);
    if (info.flags & PlaceHasRatio)
        r.U16();
    if (info.flags & PlaceHasName)
        info.name = r.String();
    return !r.Failed();
}

bool TranslatePlacement(Tag& tag, int32_t dx, int32_t dy)
{
    size_t start, end;
    Matrix m;
    if (tag.code == TagPlaceObject) {
        BitReader r(tag.data);
        // Character id and depth come before the matrix, so start is 4.
        r.U16();
        r.U16();
        start = r.Pos();
        m = r.ReadMatrix();
        end = r.Pos();
        if (r.Failed())
            return false;
    } else if (tag.code == TagPlaceObject2) {
        PlaceInfo info;
        if (!ParsePlaceObject2(tag, info))
            return false;
        start = info.matrixStart;
        end = info.matrixEnd;
        m = info.matrix;
        // Byte 0 holds the flags, and it has to change before the prefix is copied below. If there
        // was no matrix, start equals end and the new one is inserted without replacing any bytes.
        tag.data[0] |= PlaceHasMatrix;
    } else {
        return false;
    }
    m.translateX += dx;
    m.translateY += dy;
    BitWriter w;
    w.WriteMatrix(m);
    std::vector<uint8_t> data(tag.data.begin(), tag.data.begin() + static_cast<ptrdiff_t>(start));
    data.insert(data.end(), w.Data().begin(), w.Data().end());
    data.insert(data.end(), tag.data.begin() + static_cast<ptrdiff_t>(end), tag.data.end());
    tag.data.swap(data);
    return true;
}

} // namespace swf
