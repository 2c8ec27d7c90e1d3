// Image decoding from memory, by content: BMP, DDS (uncompressed, DXT1, DXT3,
// DXT5), PNG, JPEG, TGA and PPM.  The result is 32-bit texels in the byte
// order B, G, R, A (the A8R8G8B8 layout of a little-endian DWORD 0xAARRGGBB),
// top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;                // texels
    int height = 0;               // texels
    std::vector<uint32_t> texels; // width * height, 0xAARRGGBB, top row first
};

// Returns false on an unknown, truncated or malformed image and says why in
// *error (when given).  Never reads outside [data, data + size).
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error);

// Encodes 0xAARRGGBB texels, top row first, as a PNG file image.
bool EncodePng(const DecodedImage& image, std::vector<uint8_t>* png);
