/*
 * Writes and reads the tag records of a SWF stream. A record starts with a 16-bit little-endian
 * word that holds the code in its upper 10 bits and the body length in its lower 6, where 63 says
 * that a 32-bit length follows. AppendTagHeader picks the form when writing, and ParseTags takes
 * the long form even for short bodies.
 */
#include "SwfTag.h"

namespace swf
{

// Tags such as DEFINEFONTINFO and DEFINEBUTTONSOUND are left out, because their leading id refers
// to a character that another tag defines.
bool IsDefinition(uint16_t code)
{
    switch (code) {
    case TagDefineShape:
    case TagDefineBits:
    case TagDefineButton:
    case TagDefineFont:
    case TagDefineText:
    case TagDefineSound:
    case TagDefineBitsLossless:
    case TagDefineBitsJpeg2:
    case TagDefineShape2:
    case TagDefineShape3:
    case TagDefineText2:
    case TagDefineButton2:
    case TagDefineBitsJpeg3:
    case TagDefineBitsLossless2:
    case TagDefineEditText:
    case TagDefineSprite:
    case TagDefineMorphShape:
    case TagDefineFont2:
    case TagDefineVideoStream:
    case TagDefineFont3:
    case TagDefineShape4:
    case TagDefineMorphShape2:
    case TagDefineBinaryData:
    case TagDefineBitsJpeg4:
        return true;
    default:
        return false;
    }
}

static bool NeedsLongHeader(uint16_t code)
{
    switch (code) {
    case TagDefineBits:
    case TagDefineBitsJpeg2:
    case TagDefineBitsJpeg3:
    case TagDefineBitsJpeg4:
    case TagDefineBitsLossless:
    case TagDefineBitsLossless2:
    case TagSoundStreamBlock:
        return true;
    default:
        return false;
    }
}

void AppendTagHeader(std::vector<uint8_t>& out, uint16_t code, size_t size)
{
    bool longForm = size >= 63 || NeedsLongHeader(code);
    // A PLACEOBJECT2 with a body of 5 bytes gives 26 << 6 | 5 = 0x0685, written as 85 06.
    uint32_t head = static_cast<uint32_t>(code) << 6 | (longForm ? 0x3F : static_cast<uint32_t>(size));
    out.push_back(static_cast<uint8_t>(head));
    out.push_back(static_cast<uint8_t>(head >> 8));
    if (longForm) {
        uint32_t len = static_cast<uint32_t>(size);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(len >> (8 * i)));
    }
}

// The data must not point into out, because appending the header may reallocate it before the body
// is copied.
void AppendTag(std::vector<uint8_t>& out, uint16_t code, const uint8_t* data, size_t size)
{
    AppendTagHeader(out, code, size);
    if (size)
        out.insert(out.end(), data, data + size);
}

// Adds to tags without clearing it, and tags read before a failure stay there. Data that ends on a
// tag boundary without an END tag counts as success.
bool ParseTags(const uint8_t* data, size_t size, std::vector<Tag>& tags, size_t* used)
{
    size_t pos = 0;
    bool ok = true;
    while (pos < size) {
        if (size - pos < 2) {
            ok = false;
            break;
        }
        uint32_t head = data[pos] | (data[pos + 1] << 8);
        pos += 2;
        uint16_t code = static_cast<uint16_t>(head >> 6);
        size_t len = head & 0x3F;
        if (len == 0x3F) {
            if (size - pos < 4) {
                ok = false;
                break;
            }
            len = data[pos] | (data[pos + 1] << 8) | (data[pos + 2] << 16) | (static_cast<size_t>(data[pos + 3]) << 24);
            pos += 4;
        }
        // Compared with what is left, so that a huge length cannot overflow a sum of pos and len.
        if (len > size - pos) {
            ok = false;
            break;
        }
        tags.emplace_back(code, std::vector<uint8_t>(data + pos, data + pos + len));
        pos += len;
        // Bytes after the END tag stay unread, and used tells the caller where they begin.
        if (code == TagEnd)
            break;
    }
    if (used)
        *used = pos;
    return ok;
}

} // namespace swf
