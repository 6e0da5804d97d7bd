/*
 * Records fills and path commands, then turns them into the bit-packed body of a shape tag in
 * Build. Commands use absolute positions while edge records hold deltas, so Build tracks a pen and
 * writes differences. Moves and fill changes are held back until the next line and merged into one
 * style record. BitmapRectsShape uses the same builder for a picture made of rectangles.
 */
#include "SwfShape.h"

#include <algorithm>
#include <cstdlib>

namespace swf
{

int ShapeBuilder::AddSolidFill(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    m_fills.push_back({false, r, g, b, a, 0, Matrix()});
    // The size after the push is the 1-based index; 0 stays free to mean no fill.
    return static_cast<int>(m_fills.size());
}

int ShapeBuilder::AddClippedBitmapFill(uint16_t bitmapId, const Matrix& bitmapToShape)
{
    m_fills.push_back({true, 0, 0, 0, 0, bitmapId, bitmapToShape});
    return static_cast<int>(m_fills.size());
}

void ShapeBuilder::MoveTo(int32_t x, int32_t y)
{
    m_path.push_back({Command::Move, x, y, 0});
}

void ShapeBuilder::SetFill(int fill)
{
    m_path.push_back({Command::Style, 0, 0, fill});
}

void ShapeBuilder::LineTo(int32_t x, int32_t y)
{
    m_path.push_back({Command::Line, x, y, 0});
}

void ShapeBuilder::Rectangle(int32_t x, int32_t y, int32_t width, int32_t height, int fill)
{
    MoveTo(x, y);
    SetFill(fill);
    LineTo(x + width, y);
    LineTo(x + width, y + height);
    LineTo(x, y + height);
    LineTo(x, y);
}

void ShapeBuilder::Polygon(const std::vector<std::pair<int32_t, int32_t>>& points, int fill)
{
    if (points.empty())
        return;
    MoveTo(points[0].first, points[0].second);
    SetFill(fill);
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].first, points[i].second);
    // If the last point repeats the first, this closing line has no length and Build writes no
    // edge for it.
    LineTo(points[0].first, points[0].second);
}

// The longest delta a straight edge holds: its bit count is a 4-bit field plus 2.
const int32_t kLongestEdge = 65535;

// Each delta must fit in 17 signed bits. For (400, 0) the width is 10, stored as 8; two 0 bits
// then select a horizontal edge, and 400 follows in 10 bits.
static void WriteEdge(BitWriter& w, int32_t dx, int32_t dy)
{
    w.Bits(1, 1); // edge
    w.Bits(1, 1); // straight
    // At least 2, because the field stores the width minus 2 and cannot hold a negative number.
    int bits = std::max({SignedBits(dx), SignedBits(dy), 2});
    w.Bits(static_cast<uint32_t>(bits - 2), 4);
    if (dx && dy) {
        w.Bits(1, 1);
        w.SignedBits(dx, bits);
        w.SignedBits(dy, bits);
    } else {
        w.Bits(0, 1);
        w.Bits(dx ? 0 : 1, 1); // vertical when there is no horizontal part
        w.SignedBits(dx ? dx : dy, bits);
    }
}

// A line longer than one edge holds goes out as several edges along it, whose ends
// are rounded to twips and add up to the whole line.
static void WriteLine(BitWriter& w, int32_t dx, int32_t dy)
{
    int64_t longest = std::max(std::llabs(dx), std::llabs(dy));
    // Rounded up: a line of (100000, 3) takes 2 pieces that end at (50000, 2) and (100000, 3), so
    // the edges written are (50000, 2) and (50000, 1).
    int64_t pieces = (longest + kLongestEdge - 1) / kLongestEdge;
    if (pieces <= 1) {
        WriteEdge(w, dx, dy);
        return;
    }
    int32_t doneX = 0, doneY = 0;
    for (int64_t k = 1; k <= pieces; ++k) {
        // Rounded to the nearest twip, halves away from zero, so that both signs split alike.
        auto at = [&](int32_t d) {
            // Widened first, since the product of a long delta and k can exceed 32 bits.
            int64_t num = static_cast<int64_t>(d) * k;
            return static_cast<int32_t>(num >= 0 ? (num + pieces / 2) / pieces : -((-num + pieces / 2) / pieces));
        };
        int32_t x = at(dx), y = at(dy);
        WriteEdge(w, x - doneX, y - doneY);
        doneX = x;
        doneY = y;
    }
}

Tag ShapeBuilder::Build(uint16_t code, uint16_t id, const Rect& bounds) const
{
    bool alpha = code == TagDefineShape3;
    BitWriter w;
    w.U16(id);
    w.WriteRect(bounds);
    size_t count = m_fills.size();
    // A count byte of 0xFF announces a 16-bit count, a form that DEFINESHAPE does not have. A
    // DEFINESHAPE3 with 300 fills writes 0xFF and then 300.
    if (count >= 255 && code != TagDefineShape) {
        w.U8(0xFF);
        w.U16(static_cast<uint32_t>(count));
    } else {
        w.U8(static_cast<uint32_t>(std::min<size_t>(count, 255)));
    }
    for (const Fill& f : m_fills) {
        if (f.bitmap) {
            w.U8(0x41);
            w.U16(f.bitmapId);
            w.WriteMatrix(f.matrix);
        } else {
            w.U8(0x00);
            w.Rgb(f.r, f.g, f.b);
            if (alpha)
                w.U8(f.a);
        }
    }
    w.U8(0); // no line styles
    // Wide enough for the highest index, which is the count itself: 1 fill takes 1 bit, 4 fills
    // take 3.
    int fillBits = UnsignedBits(static_cast<uint32_t>(count));
    w.Bits(static_cast<uint32_t>(fillBits), 4);
    w.Bits(0, 4);

    int32_t penX = 0, penY = 0;
    // -1 means that no change is waiting, while 0 is a real value that switches the fill off.
    int pendingFill = -1;
    bool pendingMove = false;
    int32_t moveX = 0, moveY = 0;
    auto flushStyle = [&]() {
        // With nothing pending, the flags below would come out as six 0 bits, the pattern of the
        // end of shape record, and a reader would stop there.
        if (!pendingMove && pendingFill < 0)
            return;
        w.Bits(0, 1);                        // style change
        w.Bits(0, 1);                        // new styles
        w.Bits(0, 1);                        // line style
        w.Bits(0, 1);                        // fill style 1
        w.Bits(pendingFill >= 0 ? 1 : 0, 1); // fill style 0
        w.Bits(pendingMove ? 1 : 0, 1);
        if (pendingMove) {
            // Unlike edges, a move is written as an absolute position; the origin needs no
            // coordinate bits at all.
            int bits = moveX || moveY ? std::max(SignedBits(moveX), SignedBits(moveY)) : 0;
            w.Bits(static_cast<uint32_t>(bits), 5);
            w.SignedBits(moveX, bits);
            w.SignedBits(moveY, bits);
        }
        if (pendingFill >= 0)
            w.Bits(static_cast<uint32_t>(pendingFill), fillBits);
        pendingMove = false;
        pendingFill = -1;
    };
    for (const Command& c : m_path) {
        switch (c.kind) {
        case Command::Move:
            pendingMove = true;
            moveX = penX = c.x;
            moveY = penY = c.y;
            break;
        case Command::Style:
            pendingFill = c.fill;
            break;
        case Command::Line:
            // Lines are the one place where style changes are written, so a move or fill with no
            // line after it leaves no trace in the tag.
            flushStyle();
            if (c.x != penX || c.y != penY)
                WriteLine(w, c.x - penX, c.y - penY);
            penX = c.x;
            penY = c.y;
            break;
        }
    }
    w.Bits(0, 6); // end of shape
    w.Align();
    return Tag(code, std::move(w.Data()));
}

Tag BitmapRectsShape(uint16_t shapeId, uint16_t bitmapId, int width, int height, const std::vector<PixelRect>& rects)
{
    ShapeBuilder shape;
    int fill = shape.AddClippedBitmapFill(bitmapId, Matrix::Scale(20.0, 20.0, -10, -10));
    bool first = true;
    for (const PixelRect& r : rects) {
        shape.MoveTo(r.x, r.y);
        // A fill stays selected across moves, so setting it once covers the rectangles that
        // follow.
        if (first)
            shape.SetFill(fill);
        first = false;
        shape.LineTo(r.x + r.width, r.y);
        shape.LineTo(r.x + r.width, r.y + r.height);
        shape.LineTo(r.x, r.y + r.height);
        shape.LineTo(r.x, r.y);
    }
    Rect bounds{0, width * 20, 0, height * 20};
    return shape.Build(TagDefineShape, shapeId, bounds);
}

} // namespace swf
