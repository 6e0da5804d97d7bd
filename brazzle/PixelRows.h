// The loops over rows of pixels that every frame runs: conversion of the source's
// pixels, the difference of two pictures, and the pixels of the movie's bitmaps. Each
// uses the processor's vector instructions where it has them (SSE2, SSSE3) and plain
// code on processors without.
#pragma once

#include <cstddef>
#include <cstdint>

namespace PixelRows
{

// out = a XOR b for n pixels; returns how many differ.
size_t Xor(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t n);
// 24-bit pixels (blue, green, red) to 0x00RRGGBB.
void Bgr24ToXrgb(const uint8_t* src, uint32_t* dst, size_t n);
// 0xAARRGGBB pixels to the bytes alpha, red, green, blue of a bitmap, all opaque.
void ToOpaqueArgb(const uint32_t* src, uint8_t* dst, size_t n);
// The same where the difference is not 0; 0 (transparent) where it is.
void ToChangedArgb(const uint32_t* src, const uint32_t* difference, uint8_t* dst, size_t n);
// Both in one: the pixels of `now` that differ from `before`, opaque, the others
// transparent; returns how many differ.
size_t ChangedArgb(const uint32_t* before, const uint32_t* now, uint8_t* dst, size_t n);

} // namespace PixelRows
