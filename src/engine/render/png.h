#pragma once
// PNG files for `Image` (RGBA8, straight alpha): the writer serves screenshots
// and the art dumps, the reader serves tests and tools.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace eng {

/// Encodes an image as PNG bytes; `level` is the zlib level (0..9). Each row
/// takes the best of the first `filters` row filters (None, Sub, Up,
/// Average, Paeth): 3 decodes several times faster than all 5 and is a
/// little larger.
std::vector<uint8_t> EncodePng(const Image& img, int level = 6, int filters = 5);
/// Writes a PNG file; false (with `error` filled when given) on failure.
bool WritePng(const std::string& path, const Image& img, std::string* error = nullptr, int level = 6);

/// Decodes 8-bit, non-interlaced PNG of colour type grey, grey+alpha, RGB,
/// RGBA or palette (with tRNS). Anything else fails with a reason.
bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
bool ReadPng(const std::string& path, Image& out, std::string* error = nullptr);

}  // namespace eng
