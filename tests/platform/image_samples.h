// Small image files built in memory for the decoder and texture tests, one
// builder per format, from 0xAARRGGBB texels given top row first.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/d3d8.h"
#include "platform/image.h"

namespace samples {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes* b, uint32_t v)
{
    b->push_back(uint8_t(v));
    b->push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes* b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutBytes(Bytes* b, const std::string& s)
{
    for (char c : s) b->push_back(uint8_t(c));
}
inline void Poke32(Bytes* b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) (*b)[at + i] = uint8_t(v >> (8 * i));
}

inline DecodedImage Image(int width, int height, std::vector<uint32_t> texels)
{
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.texels = std::move(texels);
    return image;
}

// Decodes a file that must decode, reporting the decoder's reason if not.
inline DecodedImage MustDecode(const Bytes& file)
{
    DecodedImage image;
    std::string error;
    EXPECT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
    return image;
}

inline uint32_t At(const DecodedImage& image, int x, int y) { return image.texels[size_t(y) * image.width + x]; }

// A 3 x 2 image with distinct opaque colours.
inline DecodedImage OpaqueSample()
{
    return Image(3, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,  //
                        0xFF102030u, 0xFFFFFFFFu, 0xFF000000u});
}

// BMP, 24-bit (alpha dropped) or 32-bit, rows bottom first unless topDown.
inline Bytes Bmp(const DecodedImage& image, int bits = 24, bool topDown = false)
{
    const uint32_t rowBytes = (uint32_t(image.width) * bits + 31) / 32 * 4;
    Bytes b;
    PutBytes(&b, "BM");
    Put32(&b, 54 + rowBytes * image.height);
    Put32(&b, 0);
    Put32(&b, 54);
    Put32(&b, 40);
    Put32(&b, image.width);
    Put32(&b, topDown ? uint32_t(-image.height) : uint32_t(image.height));
    Put16(&b, 1);
    Put16(&b, bits);
    Put32(&b, 0);  // uncompressed
    Put32(&b, rowBytes * image.height);
    Put32(&b, 2835);
    Put32(&b, 2835);
    Put32(&b, 0);
    Put32(&b, 0);
    for (int row = 0; row < image.height; ++row) {
        const int y = topDown ? row : image.height - 1 - row;
        const size_t start = b.size();
        for (int x = 0; x < image.width; ++x) {
            const uint32_t t = At(image, x, y);
            for (int i = 0; i < bits / 8; ++i) b.push_back(uint8_t(t >> (8 * i)));
        }
        b.resize(start + rowBytes, 0);
    }
    return b;
}

// TGA, 24- or 32-bit, uncompressed or run-length packed (one packet per
// row: a run when the row is one colour, raw texels otherwise); rows bottom
// first unless topDown.
inline Bytes Tga(const DecodedImage& image, int bits, bool packed, bool topDown = false)
{
    Bytes b = {0, 0, uint8_t(packed ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(&b, image.width);
    Put16(&b, image.height);
    b.push_back(uint8_t(bits));
    b.push_back(uint8_t((topDown ? 0x20 : 0) | (bits == 32 ? 8 : 0)));
    for (int row = 0; row < image.height; ++row) {
        const int y = topDown ? row : image.height - 1 - row;
        bool oneColour = true;
        for (int x = 1; x < image.width; ++x) oneColour = oneColour && At(image, x, y) == At(image, 0, y);
        const int stored = packed && oneColour ? 1 : image.width;
        if (packed) b.push_back(uint8_t((oneColour ? 0x80 : 0) | (image.width - 1)));
        for (int x = 0; x < stored; ++x) {
            const uint32_t t = At(image, x, y);
            for (int i = 0; i < bits / 8; ++i) b.push_back(uint8_t(t >> (8 * i)));
        }
    }
    return b;
}

// Binary PPM with a comment line in the header.
inline Bytes Ppm(const DecodedImage& image)
{
    Bytes b;
    PutBytes(&b, "P6\n# made by the test\n" + std::to_string(image.width) + " " + std::to_string(image.height) +
                     "\n255\n");
    for (uint32_t t : image.texels) {
        b.push_back(uint8_t(t >> 16));
        b.push_back(uint8_t(t >> 8));
        b.push_back(uint8_t(t));
    }
    return b;
}

inline Bytes Png(const DecodedImage& image)
{
    Bytes b;
    EncodePng(image, &b);
    return b;
}

// DDS header for a surface of the given pixel format, followed by `texels`.
struct DdsFormat {
    uint32_t flags;     // DDPF_*: 0x1 alpha, 0x4 four-character code, 0x40 RGB
    uint32_t fourCc;
    uint32_t bitCount;
    uint32_t masks[4];  // red, green, blue, alpha
};
inline uint32_t FourCc(const char* code) { return uint32_t(code[0]) | code[1] << 8 | code[2] << 16 | uint32_t(code[3]) << 24; }
inline Bytes Dds(uint32_t width, uint32_t height, const DdsFormat& format, const Bytes& texels)
{
    Bytes b;
    PutBytes(&b, "DDS ");
    Put32(&b, 124);
    Put32(&b, 0x1007);  // caps, height, width, pixel format
    Put32(&b, height);
    Put32(&b, width);
    Put32(&b, 0);
    Put32(&b, 0);
    Put32(&b, 1);
    for (int i = 0; i < 11; ++i) Put32(&b, 0);
    Put32(&b, 32);
    Put32(&b, format.flags);
    Put32(&b, format.fourCc);
    Put32(&b, format.bitCount);
    for (uint32_t m : format.masks) Put32(&b, m);
    Put32(&b, 0x1000);  // a texture
    for (int i = 0; i < 4; ++i) Put32(&b, 0);
    b.insert(b.end(), texels.begin(), texels.end());
    return b;
}
inline const DdsFormat DDS_A8R8G8B8{0x41, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}};
inline const DdsFormat DDS_R8G8B8{0x40, 0, 24, {0xFF0000, 0xFF00, 0xFF, 0}};
inline const DdsFormat DDS_DXT1{0x4, FourCc("DXT1"), 0, {}};
inline const DdsFormat DDS_DXT3{0x4, FourCc("DXT3"), 0, {}};
inline const DdsFormat DDS_DXT5{0x4, FourCc("DXT5"), 0, {}};

// Texels of a 32-bit image, little-endian words in row order.
inline Bytes Words(const std::vector<uint32_t>& words)
{
    Bytes b;
    for (uint32_t w : words) Put32(&b, w);
    return b;
}

// JPEG at quality 100 without chroma subsampling (RGB), or greyscale from
// the green channel (image_samples.cpp).
Bytes Jpeg(const DecodedImage& image, bool grey = false);
// Progressive greyscale JPEG (from the green channel) of `scans` scans, 64
// to 127, or with libjpeg's default script (6 scans) when `scans` is 0.
Bytes ProgressiveJpeg(const DecodedImage& image, int scans);

// One mip level of a texture, read back through LockRect.
inline DecodedImage ReadLevel(IDirect3DTexture8* texture, UINT level)
{
    DecodedImage image;
    D3DSURFACE_DESC desc{};
    D3DLOCKED_RECT locked{};
    if (FAILED(texture->GetLevelDesc(level, &desc)) || FAILED(texture->LockRect(level, &locked, nullptr, 0))) {
        return image;
    }
    image.width = int(desc.Width);
    image.height = int(desc.Height);
    for (UINT y = 0; y < desc.Height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                                size_t(y) * locked.Pitch);
        image.texels.insert(image.texels.end(), row, row + desc.Width);
    }
    texture->UnlockRect(level);
    return image;
}

}  // namespace samples
