// DefaultLibraryGen.cpp: writes the note library Kestrova ships, default.shp: a few notes of
// every kind to start from (a welcome note, a picture of an arrow with a see-through
// background, an ellipse to point at something, a plain caption and a frame that shows only
// its border). Built for the build machine from the notes' own file code.
//
//   defaultshpgen <output path>
#include "ShapeFormat.h"

#include <cstdio>
#include <cstring>

namespace
{

const uint32_t KEY = 0xC0C0C0; // the notes' default transparent colour, as COLORREF

// A COLORREF (0x00BBGGRR) from its parts.
uint32_t Rgb(int r, int g, int b)
{
    return (uint32_t)r | ((uint32_t)g << 8) | ((uint32_t)b << 16);
}

void SetFont(ShapeRecord& record, int nHeight, int nWeight)
{
    record.font[0] = (uint8_t)nHeight;
    record.font[4] = 0; // the face's own width
    record.font[16] = (uint8_t)(nWeight & 0xFF);
    record.font[17] = (uint8_t)(nWeight >> 8);
}

// A note at (x, y) of w x h: its window and base rectangles, and the text rectangle that a
// note of that size gets.
ShapeRecord Note(const char* pszName, const char* pszText, int x, int y, int w, int h)
{
    ShapeRecord record;
    record.strName = pszName;
    record.strText = pszText;
    record.rectWindow = {x, y, x + w, y + h};
    record.rectBase = record.rectWindow;
    if (w > 60 && h > 60)
        record.rectText = {20, 20, w - 20, h - 20};
    else
        record.rectText = {1, 1, w - 2, h - 2};
    return record;
}

void PutU16(std::vector<uint8_t>& out, uint32_t n)
{
    out.push_back((uint8_t)n);
    out.push_back((uint8_t)(n >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((uint8_t)(n >> (8 * i)));
}

// A 24-bit BMP file of an arrow pointing to the lower left, on the key colour.
std::vector<uint8_t> ArrowBitmap()
{
    const int W = 64, H = 64;
    const int nRow = (W * 3 + 3) & ~3;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutU32(out, 14 + 40 + nRow * H);
    PutU32(out, 0);
    PutU32(out, 14 + 40);
    PutU32(out, 40);
    PutU32(out, W);
    PutU32(out, H);
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);
    PutU32(out, nRow * H);
    PutU32(out, 3780); // 96 pixels per inch
    PutU32(out, 3780);
    PutU32(out, 0);
    PutU32(out, 0);
    // The shaft along the diagonal from the top right, the head a triangle at the lower left.
    auto inside = [](int x, int y) {
        if (x < 0 || y < 0 || x >= W || y >= H)
            return false;
        bool bShaft = x + y >= 58 && x + y <= 68 && x >= 14 && x <= 58 && y >= 5;
        bool bHead = x >= 4 && y <= 59 && y - x >= 27;
        return bShaft || bHead;
    };
    for (int y = H - 1; y >= 0; --y) { // bottom-up rows
        for (int x = 0; x < W; ++x) {
            uint8_t r = 0xC0, g = 0xC0, b = 0xC0;
            if (inside(x, y)) {
                bool bEdge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                r = bEdge ? 0x80 : 0xE0;
                g = bEdge ? 0x10 : 0x30;
                b = bEdge ? 0x10 : 0x30;
            }
            out.push_back(b);
            out.push_back(g);
            out.push_back(r);
        }
        for (int nPad = W * 3; nPad < nRow; ++nPad)
            out.push_back(0);
    }
    return out;
}

std::vector<ShapeRecord> DefaultNotes()
{
    std::vector<ShapeRecord> notes;

    ShapeRecord welcome = Note("Welcome",
                               "Right click a note to edit, clone or close it. Drag notes from the Notes page "
                               "onto the screen.",
                               120, 120, 320, 200);
    welcome.crFill = Rgb(255, 250, 190);
    welcome.crBorder = Rgb(40, 84, 168);
    welcome.nBorderWidth = 4;
    SetFont(welcome, 16, 400);
    notes.push_back(welcome);

    ShapeRecord arrow = Note("Arrow", "", 480, 160, 64, 64);
    arrow.nType = 1; // the picture's own outline
    arrow.crTransparent = KEY;
    arrow.bBorder = 0;
    arrow.picture = ArrowBitmap();
    notes.push_back(arrow);

    ShapeRecord look = Note("Look Here", "Look here", 600, 140, 200, 120);
    look.nKind = 1; // ellipse
    look.crFill = Rgb(255, 255, 255);
    look.crBorder = Rgb(200, 30, 30);
    look.crText = Rgb(200, 30, 30);
    look.nBorderWidth = 6;
    SetFont(look, 20, 700);
    notes.push_back(look);

    ShapeRecord caption = Note("Caption", "Step 1", 120, 360, 240, 60);
    caption.nType = 0; // plain
    caption.crFill = Rgb(40, 40, 40);
    caption.crText = Rgb(255, 255, 255);
    caption.bBorder = 0;
    SetFont(caption, 18, 700);
    notes.push_back(caption);

    ShapeRecord frame = Note("Frame", "", 420, 320, 300, 200);
    frame.nKind = 2;                  // rectangle
    frame.bTransparentBackground = 1; // only the border shows
    frame.crFill = Rgb(255, 255, 255);
    frame.crBorder = Rgb(220, 0, 0);
    frame.nBorderWidth = 4;
    notes.push_back(frame);
    return notes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <output path>\n", argv[0]);
        return 2;
    }
    std::vector<ShapeRecord> notes = DefaultNotes();
    ShapeMemorySink sink;
    bool bWritten = WriteShapeLibraryHeader(sink, (uint32_t)notes.size());
    for (const ShapeRecord& note : notes)
        bWritten = bWritten && WriteShapeRecord(sink, note);
    FILE* pFile = fopen(argv[1], "wb");
    if (!bWritten || pFile == NULL || fwrite(sink.bytes.data(), 1, sink.bytes.size(), pFile) != sink.bytes.size() ||
        fclose(pFile) != 0) {
        fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
