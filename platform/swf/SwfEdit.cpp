/*
 * Patches character ids and depths inside tag bodies and folds shared JPEG tables into the
 * pictures. For ids, a parser for each kind of tag walks the body with a BitReader just to collect
 * the byte offsets of id fields, and MapCharacterIds then overwrites those two-byte fields.
 * Sprites are taken apart and rebuilt, with their inner tags going through the same function.
 * DepthOffsets does the collecting for depths and serves both MarkDepths and ShiftDepths.
 * RenumberIds completes its id table from the top-level definitions before it changes the first
 * tag.
 */
#include "SwfEdit.h"

#include "SwfBits.h"
#include "SwfPlace.h"

namespace swf
{

namespace
{

// Replaces the little-endian id at a byte offset by its mapped value. A body too short to hold
// both bytes there is left as it is.
void MapAt(Tag& tag, size_t offset, const IdMap& map)
{
    if (offset + 2 > tag.data.size())
        return;
    uint16_t id = static_cast<uint16_t>(tag.data[offset] | (tag.data[offset + 1] << 8));
    uint16_t to = map(id);
    tag.data[offset] = static_cast<uint8_t>(to);
    tag.data[offset + 1] = static_cast<uint8_t>(to >> 8);
}

// The low four bits of the first byte count the colour stops, each a ratio byte and an RGB or RGBA
// colour. A focal gradient ends with a two-byte focal point.
void SkipGradient(BitReader& r, bool alpha, bool focal)
{
    uint32_t count = r.U8() & 0x0F;
    for (uint32_t i = 0; i < count; ++i)
        r.Skip(alpha ? 5 : 4);
    if (focal)
        r.U16();
}

// One fill style; collects the body offset of its bitmap id. False for unknown types.
bool ReadFillStyle(BitReader& r, bool alpha, std::vector<size_t>& bitmapIds)
{
    uint32_t type = r.U8();
    if (type == 0x00) {
        r.Skip(alpha ? 4 : 3);
    } else if (type == 0x10 || type == 0x12 || type == 0x13) {
        r.ReadMatrix();
        SkipGradient(r, alpha, type == 0x13);
    } else if (type >= 0x40 && type <= 0x43) {
        // The offset is taken before the id is read; the type byte just before it leaves the
        // reader aligned, so Pos() is the id's first byte.
        bitmapIds.push_back(r.Pos());
        r.U16();
        r.ReadMatrix();
    } else {
        return false;
    }
    return true;
}

// A fill style array. Stops early (the parse then fails) at an unknown style.
bool ReadFillStyles(BitReader& r, uint16_t code, std::vector<size_t>& bitmapIds)
{
    bool alpha = code == TagDefineShape3 || code == TagDefineShape4;
    uint32_t count = r.U8();
    // From DEFINESHAPE2 on, 255 announces a 16-bit count; in DEFINESHAPE it simply means 255
    // styles.
    if (count == 0xFF && code != TagDefineShape)
        count = r.U16();
    for (uint32_t i = 0; i < count && !r.Failed(); ++i)
        if (!ReadFillStyle(r, alpha, bitmapIds))
            return false;
    return !r.Failed();
}

// Line styles matter for ids because those of DEFINESHAPE4 can contain a whole fill style, bitmap
// included. In the other versions a line is just a width and a colour.
bool ReadLineStyles(BitReader& r, uint16_t code, std::vector<size_t>& bitmapIds)
{
    bool alpha = code == TagDefineShape3 || code == TagDefineShape4;
    uint32_t count = r.U8();
    if (count == 0xFF && code != TagDefineShape)
        count = r.U16();
    for (uint32_t i = 0; i < count && !r.Failed(); ++i) {
        r.U16(); // width
        if (code != TagDefineShape4) {
            r.Skip(alpha ? 4 : 3);
            continue;
        }
        uint32_t flags = r.U16();
        // First byte: start cap (2), join (2), has fill, no h-scale, no v-scale, hinting.
        uint32_t join = (flags >> 4) & 3;
        bool hasFill = (flags & 0x08) != 0;
        // Join 2 is a miter join, whose limit is stored between the flags and the fill or colour.
        if (join == 2)
            r.U16();
        if (hasFill) {
            if (!ReadFillStyle(r, true, bitmapIds))
                return false;
        } else {
            r.Skip(4);
        }
    }
    return !r.Failed();
}

// Collects the offsets of bitmap ids in all fill styles of a shape. The edges hold no ids, but
// they must be walked bit by bit, since a style change among them can bring new style arrays with
// further bitmap fills.
bool ShapeBitmapIds(const Tag& tag, std::vector<size_t>& bitmapIds)
{
    BitReader r(tag.data);
    r.U16();
    r.ReadRect();
    // Version 4 has a second rectangle, the bounds of the edges, and a flags byte before its
    // styles.
    if (tag.code == TagDefineShape4) {
        r.ReadRect();
        r.U8();
    }
    if (!ReadFillStyles(r, tag.code, bitmapIds) || !ReadLineStyles(r, tag.code, bitmapIds))
        return false;
    int fillBits = static_cast<int>(r.Bits(4));
    int lineBits = static_cast<int>(r.Bits(4));
    while (!r.Failed()) {
        if (r.Bits(1)) {
            bool straight = r.Bits(1) != 0;
            // The width is stored less 2, so it runs from 2 to 17. A curve's four deltas can take
            // 68 bits, more than Bits returns, which does not matter as only the position counts.
            int bits = static_cast<int>(r.Bits(4)) + 2;
            if (straight) {
                if (r.Bits(1))
                    r.Bits(2 * bits);
                else {
                    // This bit tells a vertical from a horizontal line; either has a single delta.
                    r.Bits(1);
                    r.Bits(bits);
                }
            } else {
                r.Bits(4 * bits);
            }
            continue;
        }
        // A record that is no edge starts with five flags; all zero, they end the shape.
        uint32_t flags = r.Bits(5);
        if (flags == 0)
            break;
        // The fields follow in this fixed order. The style indexes still have the old widths, so
        // the new arrays and widths must be read last.
        if (flags & 0x01) {
            int bits = static_cast<int>(r.Bits(5));
            r.Bits(2 * bits);
        }
        if (flags & 0x02)
            r.Bits(fillBits);
        if (flags & 0x04)
            r.Bits(fillBits);
        if (flags & 0x08)
            r.Bits(lineBits);
        if (flags & 0x10) {
            if (tag.code == TagDefineShape)
                return false;
            if (!ReadFillStyles(r, tag.code, bitmapIds) || !ReadLineStyles(r, tag.code, bitmapIds))
                return false;
            fillBits = static_cast<int>(r.Bits(4));
            lineBits = static_cast<int>(r.Bits(4));
        }
    }
    return !r.Failed();
}

bool ButtonCharacterIds(const Tag& tag, std::vector<size_t>& ids)
{
    BitReader r(tag.data);
    r.U16();
    bool second = tag.code == TagDefineButton2;
    if (second) {
        r.U8();
        r.U16();
    }
    for (;;) {
        uint32_t flags = r.U8();
        // A read past the end also yields 0, so failure has to be tested before the zero that ends
        // the records.
        if (r.Failed())
            return false;
        if (flags == 0)
            return true;
        if (flags & 0x10) // filter lists are not read here
            return false;
        // The record goes on with id, depth and matrix; only DEFINEBUTTON2 adds a colour
        // transform.
        ids.push_back(r.Pos());
        r.U16();
        r.U16();
        r.ReadMatrix();
        if (second)
            r.SkipCxform(true);
        if (flags & 0x20)
            r.U8();
    }
}

bool TextFontIds(const Tag& tag, std::vector<size_t>& ids)
{
    BitReader r(tag.data);
    r.U16();
    r.ReadRect();
    r.ReadMatrix();
    int glyphBits = static_cast<int>(r.U8());
    int advanceBits = static_cast<int>(r.U8());
    bool alpha = tag.code == TagDefineText2;
    for (;;) {
        uint32_t flags = r.U8();
        if (r.Failed())
            return false;
        if (flags == 0)
            return true;
        // This flag stands for two fields that are apart: the font id here, and the text height
        // after the colour and the offsets.
        if (flags & 0x08) {
            ids.push_back(r.Pos());
            r.U16();
        }
        if (flags & 0x04)
            r.Skip(alpha ? 4 : 3);
        if (flags & 0x01)
            r.U16();
        if (flags & 0x02)
            r.U16();
        if (flags & 0x08)
            r.U16();
        uint32_t glyphs = r.U8();
        // Glyph entries are packed without gaps: 3 glyphs of 5 + 7 bits are 36 bits, and Align
        // then steps to the end of the fifth byte, where the next record starts.
        r.Bits(static_cast<int>(glyphs) * (glyphBits + advanceBits));
        r.Align();
    }
}

bool EditTextFontId(const Tag& tag, std::vector<size_t>& ids)
{
    BitReader r(tag.data);
    r.U16();
    r.ReadRect();
    uint32_t first = r.U8();
    r.U8();
    // The low bit says that a font id comes right after the two flag bytes. Nothing behind it is
    // needed, so reading stops there.
    if (first & 0x01) {
        ids.push_back(r.Pos());
        r.U16();
    }
    return !r.Failed();
}

bool ButtonSoundIds(const Tag& tag, std::vector<size_t>& ids)
{
    BitReader r(tag.data);
    r.U16();
    for (int i = 0; i < 4; ++i) {
        size_t at = r.Pos();
        // Id 0 means no sound for this button event, and then no sound details follow.
        if (r.U16() == 0)
            continue;
        ids.push_back(at);
        uint32_t flags = r.U8();
        if (flags & 0x01)
            r.U32();
        if (flags & 0x02)
            r.U32();
        if (flags & 0x04)
            r.U16();
        if (flags & 0x08) {
            uint32_t points = r.U8();
            // An envelope point is 8 bytes: a 32-bit position and two 16-bit levels.
            r.Skip(points * 8);
        }
    }
    return !r.Failed();
}

// The body is the sprite's id, a frame count (2 bytes each) and a tag list. The inner tags are
// changed as copies and swapped in once all have succeeded, so a failure leaves the sprite
// untouched. Its own id is mapped here because MapCharacterIds returns directly from this call.
bool SpriteIds(Tag& tag, const IdMap& map)
{
    if (tag.data.size() < 4)
        return false;
    std::vector<Tag> inner;
    if (!ParseTags(tag.data.data() + 4, tag.data.size() - 4, inner))
        return false;
    std::vector<uint8_t> body(tag.data.begin(), tag.data.begin() + 4);
    for (Tag& t : inner) {
        if (!MapCharacterIds(t, map))
            return false;
        AppendTag(body, t);
    }
    tag.data.swap(body);
    MapAt(tag, 0, map);
    return true;
}

} // namespace

// The first switch finds ids within the body, the second adds the one at its start. Writing begins
// only when all offsets are known, so a tag that gives false is unchanged.
bool MapCharacterIds(Tag& tag, const IdMap& map)
{
    std::vector<size_t> at;
    switch (tag.code) {
    case TagDefineSprite:
        return SpriteIds(tag, map);
    case TagDefineShape:
    case TagDefineShape2:
    case TagDefineShape3:
    case TagDefineShape4:
        if (!ShapeBitmapIds(tag, at))
            return false;
        break;
    case TagDefineButton:
    case TagDefineButton2:
        if (!ButtonCharacterIds(tag, at))
            return false;
        break;
    case TagDefineText:
    case TagDefineText2:
        if (!TextFontIds(tag, at))
            return false;
        break;
    case TagDefineEditText:
        if (!EditTextFontId(tag, at))
            return false;
        break;
    case TagDefineButtonSound:
        if (!ButtonSoundIds(tag, at))
            return false;
        break;
    case TagPlaceObject2:
        // One flags byte and the two-byte depth come before the id, hence offset 3.
        if (!tag.data.empty() && (tag.data[0] & PlaceHasCharacter))
            at.push_back(3);
        break;
    case TagPlaceObject3:
        if (tag.data.size() >= 4 && (tag.data[0] & PlaceHasCharacter)) {
            BitReader r(tag.data);
            r.U16();
            r.U16();
            // With either bit set, a class name stands between the depth and the id and moves the
            // id by its length.
            if ((tag.data[1] & 0x08) || (tag.data[1] & 0x10))
                r.String();
            at.push_back(r.Pos());
        }
        break;
    case TagExportAssets: {
        BitReader r(tag.data);
        uint32_t count = r.U16();
        for (uint32_t i = 0; i < count && !r.Failed(); ++i) {
            at.push_back(r.Pos());
            r.U16();
            r.String();
        }
        if (r.Failed())
            return false;
        break;
    }
    case TagDefineMorphShape:
    case TagDefineMorphShape2:
        return false; // their fill styles are not read here
    default:
        break;
    }
    // Definitions and references whose first field is a character id.
    switch (tag.code) {
    case TagPlaceObject:
    case TagRemoveObject:
    case TagFreeCharacter:
    case TagStartSound:
    case TagDefineFontInfo:
    case TagDefineFontInfo2:
    case TagDefineFontName:
    case TagDefineFontAlignZones:
    case TagDefineScalingGrid:
    case TagDefineButtonCxform:
    case TagDefineButtonSound:
    case TagVideoFrame:
        at.push_back(0);
        break;
    default:
        if (IsDefinition(tag.code))
            at.push_back(0);
        break;
    }
    // An offset must be listed only once, as MapAt maps whatever it finds: with 1 to 2 and 2 to 3
    // in the map, a repeated offset would turn 1 into 3.
    for (size_t offset : at)
        MapAt(tag, offset, map);
    return true;
}

void MarkDefinedIds(const std::vector<Tag>& tags, std::vector<bool>& used)
{
    // Resizing keeps marks already set, so the ids of several tag lists can be gathered in one
    // vector.
    used.resize(65536);
    for (const Tag& tag : tags) {
        if (IsDefinition(tag.code) && tag.data.size() >= 2)
            used[tag.FirstU16()] = true;
    }
}

// Collects where a tag keeps its depths. The tag's own depth comes first, which MarkDepths relies
// on. Tags without a depth give true and an empty list; false means a placement that could not be
// parsed.
static bool DepthOffsets(const Tag& tag, std::vector<size_t>& at)
{
    switch (tag.code) {
    case TagPlaceObject:
    case TagRemoveObject:
        at.push_back(2);
        return true;
    case TagRemoveObject2:
        at.push_back(0);
        return true;
    case TagPlaceObject2: {
        PlaceInfo info;
        if (!ParsePlaceObject2(tag, info))
            return false;
        at.push_back(1);
        if (info.flags & PlaceHasClipDepth) {
            // The clip depth comes after the optional fields, so those present are stepped over in
            // their stored order, starting at the end of the matrix.
            BitReader r(tag.data);
            r.Skip(info.matrixEnd);
            if (info.flags & PlaceHasCxform)
                r.SkipCxform(true);
            if (info.flags & PlaceHasRatio)
                r.U16();
            if (info.flags & PlaceHasName)
                r.String();
            at.push_back(r.Pos());
        }
        return true;
    }
    case TagPlaceObject3:
        at.push_back(2);
        return true;
    default:
        return true;
    }
}

uint16_t MarkDepths(const std::vector<Tag>& tags, std::vector<bool>& used)
{
    used.resize(65536);
    uint16_t highest = 0;
    for (const Tag& tag : tags) {
        std::vector<size_t> at;
        // The result is not looked at: a placement that cannot be parsed leaves the list empty and
        // is passed over. Only the first offset is used below, so clip depths are neither marked
        // nor counted in the highest.
        DepthOffsets(tag, at);
        if (at.empty() || at[0] + 2 > tag.data.size())
            continue;
        uint16_t depth = static_cast<uint16_t>(tag.data[at[0]] | (tag.data[at[0] + 1] << 8));
        used[depth] = true;
        if (depth > highest)
            highest = depth;
    }
    return highest;
}

bool RenumberIds(Movie& movie, const std::vector<bool>& taken)
{
    std::vector<bool> defined;
    MarkDefinedIds(movie.tags, defined);
    std::vector<uint16_t> map(65536);
    // Numbering starts at 1, so 0 is never handed out. The counter is wider than an id, so running
    // out shows as 65536 rather than wrapping to 0.
    uint32_t next = 1;
    for (uint32_t id = 0; id < 65536; ++id) {
        map[id] = static_cast<uint16_t>(id);
        if (!defined[id])
            continue;
        // Ids beyond the end of `taken` count as free. With 1, 2 and 5 defined and 1 and 3 taken,
        // the new ids are 2, 4 and 5.
        while (next < taken.size() && taken[next])
            ++next;
        if (next >= 65536)
            return false;
        map[id] = static_cast<uint16_t>(next++);
    }
    // Ids the movie does not define at its top level map to themselves.
    IdMap lookup = [&map](uint16_t id) { return map[id]; };
    for (Tag& tag : movie.tags)
        if (!MapCharacterIds(tag, lookup))
            return false;
    return true;
}

bool ShiftDepths(Movie& movie, int delta)
{
    for (Tag& tag : movie.tags) {
        std::vector<size_t> at;
        if (!DepthOffsets(tag, at))
            return false;
        for (size_t offset : at) {
            if (offset + 2 > tag.data.size())
                return false;
            // The sum is made as an int so that a depth past 65535 is noticed before it is cut to
            // 16 bits: 65500 + 100 fails. Tags before the failing one have been shifted by then.
            int depth = tag.data[offset] | (tag.data[offset + 1] << 8);
            depth += delta;
            if (depth > 0xFFFF)
                return false;
            tag.data[offset] = static_cast<uint8_t>(depth);
            tag.data[offset + 1] = static_cast<uint8_t>(depth >> 8);
        }
    }
    return true;
}

void MergeJpegTables(Movie& movie)
{
    std::vector<uint8_t> tables;
    bool haveTables = false;
    // If there are several JPEGTABLES tags, the last one serves all pictures.
    for (const Tag& tag : movie.tags) {
        if (tag.code == TagJpegTables) {
            tables = tag.data;
            haveTables = true;
        }
    }
    if (!haveTables)
        return;
    // The tables' stream ends with an end-of-image marker and the picture's begins with
    // a start-of-image marker: join them into one stream.
    if (tables.size() >= 2 && tables[tables.size() - 2] == 0xFF && tables.back() == 0xD9)
        tables.resize(tables.size() - 2);
    std::vector<Tag> out;
    for (Tag& tag : movie.tags) {
        if (tag.code == TagJpegTables)
            continue;
        // The new body is the id, the tables without their end marker, then the picture without
        // its start marker: FF D8 tables FF D9 and FF D8 picture FF D9 become FF D8 tables picture
        // FF D9.
        if (tag.code == TagDefineBits && tag.data.size() >= 2) {
            std::vector<uint8_t> body(tag.data.begin(), tag.data.begin() + 2);
            body.insert(body.end(), tables.begin(), tables.end());
            size_t image = 2;
            if (tag.data.size() >= 4 && tag.data[2] == 0xFF && tag.data[3] == 0xD8)
                image = 4;
            // With no table bytes to put in front, the picture's own start marker is the only one
            // and must stay.
            if (tables.empty())
                image = 2;
            body.insert(body.end(), tag.data.begin() + static_cast<ptrdiff_t>(image), tag.data.end());
            out.emplace_back(TagDefineBitsJpeg2, std::move(body));
            continue;
        }
        // Other tags are moved, not copied, which leaves the old list hollow until the swap below
        // replaces it.
        out.push_back(std::move(tag));
    }
    movie.tags.swap(out);
}

} // namespace swf
