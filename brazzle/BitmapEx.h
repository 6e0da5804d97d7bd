// The in-memory picture of Brazzle: a Windows bitmap held as 32-bit pixels
// 0xAARRGGBB, stored bottom row first and addressed with y = 0 at the top.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

class CBitmapEx
{
public:
    CBitmapEx();
    CBitmapEx(const CBitmapEx&) = delete;
    CBitmapEx& operator=(const CBitmapEx&) = delete;
    virtual ~CBitmapEx();

    // A picture of 32-bit pixels, all 0; negative sizes count as 0.
    void Create(long width, long height);
    // A deep copy of the other picture; nothing happens when it has no data.
    void Copy(const CBitmapEx& other);
    // Reads a .bmp file and converts it to 32 bits. False (and no data) when the file
    // cannot be read, is not a bitmap, has fewer than 8 bits a pixel or is too short.
    bool Load(const wchar_t* path);
    // Takes a packed device-independent bitmap: info header, colour table, pixels.
    bool LoadFromMemory(const void* dib, size_t size);
    void Clear();
    // Trades pictures with the other (their pixel buffers change hands, nothing is copied).
    void Swap(CBitmapEx& other);

    // result = a XOR b per pixel; returns the number of differing pixels, -1 when a
    // picture is missing, -2 when one has no data, -3 when the sizes differ.
    static long Compare(CBitmapEx* result, const CBitmapEx* a, const CBitmapEx* b);
    // result = source with alpha 255 where the mask pixel is not 0, else 0.
    static long Mask(CBitmapEx* result, const CBitmapEx* source, const CBitmapEx* mask);

    // Copies the source rectangle to (x, y), clipped to both pictures.
    void Draw(long x, long y, long width, long height, const CBitmapEx& source, long sx, long sy);
    // Blends the whole source onto this picture at (x, y) with an opacity in percent.
    void DrawBlended(long x, long y, const CBitmapEx& source, long opacity);
    // Blends the source, scaled to the target rectangle, skipping pixels equal to the
    // transparent colour (0x00RRGGBB, compared with the whole 32-bit pixel).
    void DrawTransparent(long x, long y, long width, long height, const CBitmapEx& source, uint32_t transparent,
                         long opacity);

    long Width() const { return m_info.biWidth; }
    long Height() const { return m_info.biHeight; }
    bool HasData() const { return m_data != nullptr; }
    size_t DataSize() const { return m_dataSize; }
    uint32_t* Bits() { return reinterpret_cast<uint32_t*>(m_data); }
    const uint32_t* Bits() const { return reinterpret_cast<const uint32_t*>(m_data); }
    // Row y counted from the top.
    uint32_t* Row(long y) { return Bits() + static_cast<size_t>(Height() - 1 - y) * static_cast<size_t>(Width()); }
    const uint32_t* Row(long y) const
    {
        return Bits() + static_cast<size_t>(Height() - 1 - y) * static_cast<size_t>(Width());
    }
    uint32_t GetPixel(long x, long y) const { return Row(y)[x]; }
    void SetPixel(long x, long y, uint32_t value) { Row(y)[x] = value; }
    const BITMAPINFOHEADER& Info() const { return m_info; }

    int drawMode = 0; // stretched drawing: 0 nearest, 1 bilinear, 2 bicubic

private:
    static long PrepareResult(CBitmapEx* result, const CBitmapEx* a, const CBitmapEx* b);
    bool LoadPacked(const uint8_t* data, size_t size, size_t pixelOffset);
    bool Allocate32(long width, long height);

    BITMAPFILEHEADER m_file;
    BITMAPINFOHEADER m_info;
    RGBQUAD m_palette[256];
    int m_paletteEntries = 0;
    long m_pitch = 0;
    int m_bytesPerPixel = 0;
    size_t m_dataSize = 0;
    uint8_t* m_data = nullptr;
};
