// Picture.h: a picture of 8-bit red, green and blue samples, rows top down without padding,
// as the screenshot library's encoders take it.
#pragma once

#include <cstdint>
#include <vector>

struct RgbPicture {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> rgb; // nWidth * nHeight * 3 bytes

    const uint8_t* Row(int y) const { return rgb.data() + static_cast<size_t>(y) * nWidth * 3; }
};

// The picture in a file format, in memory; false when it cannot be encoded.
bool EncodeBmp(const RgbPicture& picture, std::vector<uint8_t>& out);
bool EncodeJpeg(const RgbPicture& picture, int nQuality, std::vector<uint8_t>& out);
bool EncodeGif(const RgbPicture& picture, std::vector<uint8_t>& out);
