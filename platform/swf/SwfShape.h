// Builds DEFINESHAPE tags from straight edges with solid and clipped bitmap fills.
#pragma once

#include <cstdint>
#include <vector>

#include "SwfBits.h"
#include "SwfTag.h"

namespace swf
{

class ShapeBuilder
{
public:
    // Fill styles, numbered from 1 in the order they are added.
    int AddSolidFill(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    int AddClippedBitmapFill(uint16_t bitmapId, const Matrix& bitmapToShape);

    // Path commands in absolute twips. SetFill applies to the edges that follow.
    void MoveTo(int32_t x, int32_t y);
    void SetFill(int fill);
    void LineTo(int32_t x, int32_t y);
    // A closed rectangle drawn as four edges (right, down, left, up) from its top left corner.
    void Rectangle(int32_t x, int32_t y, int32_t width, int32_t height, int fill);
    void Polygon(const std::vector<std::pair<int32_t, int32_t>>& points, int fill);

    // code: TagDefineShape (RGB colours) or TagDefineShape3 (RGBA colours).
    Tag Build(uint16_t code, uint16_t id, const Rect& bounds) const;

private:
    struct Fill {
        bool bitmap;
        uint8_t r, g, b, a;
        uint16_t bitmapId;
        Matrix matrix;
    };
    struct Command {
        enum Kind { Move, Style, Line } kind;
        int32_t x, y;
        int fill;
    };
    std::vector<Fill> m_fills;
    std::vector<Command> m_path;
};

// The full-frame picture shape of a movie: one clipped bitmap fill, scaled from pixels
// to twips and moved half a pixel up and left, over the given pixel rectangles.
struct PixelRect {
    int32_t x, y, width, height; // twips
};
Tag BitmapRectsShape(uint16_t shapeId, uint16_t bitmapId, int width, int height, const std::vector<PixelRect>& rects);

} // namespace swf
