// DDS images: the top level of an uncompressed 24- or 32-bit RGB(A) surface
// described by bit masks, or of a DXT1, DXT3 or DXT5 block-compressed one.
// Further mip levels in the file are not read: the texture loader makes its
// own chain.
//
// Layout: "DDS ", a 124-byte header (the pixel format record at header byte
// 72), then the surfaces.
#include <array>

#include "platform/image_formats.h"

namespace {

constexpr size_t MAGIC_BYTES = 4;
constexpr uint32_t HEADER_BYTES = 124;
constexpr uint32_t PIXEL_FORMAT_BYTES = 32;
constexpr size_t DATA_OFFSET = MAGIC_BYTES + HEADER_BYTES;

// Pixel format flags
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1;
constexpr uint32_t DDPF_FOURCC = 0x4;
constexpr uint32_t DDPF_RGB = 0x40;

constexpr uint32_t FourCc(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

struct DdsHeader {
    uint32_t height, width;  // texels
    uint32_t formatFlags;
    uint32_t fourCc;
    uint32_t bitCount;       // bits per texel of an uncompressed surface
    uint32_t masks[4];       // red, green, blue, alpha
};

DdsHeader ReadDdsHeader(const uint8_t* data)
{
    const uint8_t* h = data + MAGIC_BYTES;
    const uint8_t* pf = h + 72;
    return DdsHeader{ReadLe32(h + 8),   ReadLe32(h + 12),
                     ReadLe32(pf + 4),  ReadLe32(pf + 8),
                     ReadLe32(pf + 12), {ReadLe32(pf + 16), ReadLe32(pf + 20), ReadLe32(pf + 24), ReadLe32(pf + 28)}};
}

// ---------------------------------------------------------------------------
// Uncompressed: each channel is a contiguous mask, widened to 8 bits by
// repeating its top bits (5 bits 0x1F -> 0xFF).
struct Channel {
    uint32_t mask;
    int shift;  // position of the mask's lowest bit
    int bits;   // width of the mask
};

bool MakeChannel(uint32_t mask, Channel* channel)
{
    *channel = Channel{mask, 0, 0};
    if (mask == 0) return true;
    while (!((mask >> channel->shift) & 1)) ++channel->shift;
    const uint32_t field = mask >> channel->shift;
    if (field & (field + 1)) return false;  // not contiguous
    while (channel->bits < 32 && ((field >> channel->bits) & 1)) ++channel->bits;
    return true;
}

uint32_t ExpandChannel(uint32_t texel, const Channel& c)
{
    if (c.bits == 0) return 0;
    uint32_t value = (texel & c.mask) >> c.shift;
    if (c.bits >= 8) return value >> (c.bits - 8);
    uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += c.bits) wide = (wide << c.bits) | value;
    const int excess = ((8 + c.bits - 1) / c.bits) * c.bits - 8;
    return wide >> excess;
}

bool DecodeUncompressed(const uint8_t* texels, const DdsHeader& h, DecodedImage* image, std::string* error)
{
    const bool hasAlpha = (h.formatFlags & DDPF_ALPHAPIXELS) && h.masks[3] != 0;
    Channel channels[4];
    for (int i = 0; i < 4; ++i) {
        if (!MakeChannel(i == 3 && !hasAlpha ? 0 : h.masks[i], &channels[i])) {
            return ImageError(error, "DDS: colour mask " + std::to_string(h.masks[i]) + " is not one run of bits");
        }
    }
    const size_t bytes = h.bitCount / 8;
    for (size_t i = 0; i < image->texels.size(); ++i) {
        const uint8_t* p = texels + i * bytes;
        const uint32_t texel = bytes == 4 ? ReadLe32(p) : uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        const uint32_t a = hasAlpha ? ExpandChannel(texel, channels[3]) : 255;
        image->texels[i] = a << 24 | ExpandChannel(texel, channels[0]) << 16 | ExpandChannel(texel, channels[1]) << 8 |
                           ExpandChannel(texel, channels[2]);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Block compression: 4 x 4 texel blocks, row by row.  A colour block holds
// two RGB 5:6:5 end points and 2-bit indices (texel 0 in the low bits).
constexpr uint32_t Rgb565ToArgb(uint16_t c)
{
    const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return 0xFF000000u | ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 | ((b << 3) | (b >> 2));
}

// (weightA * a + weightB * b) / (weightA + weightB) per 8-bit channel, rounded.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weightA, uint32_t weightB)
{
    const uint32_t total = weightA + weightB;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((weightA * ca + weightB * cb + total / 2) / total) << shift;
    }
    return out;
}

// DXT1 picks three colours and transparent black when colour 0 <= colour 1;
// the colour blocks of DXT3 and DXT5 always use four colours.
void DecodeColourBlock(const uint8_t* block, bool allowTransparent, uint32_t out[16])
{
    const uint16_t c0 = ReadLe16(block), c1 = ReadLe16(block + 2);
    std::array<uint32_t, 4> palette{Rgb565ToArgb(c0), Rgb565ToArgb(c1), 0, 0};
    if (c0 > c1 || !allowTransparent) {
        palette[2] = Blend(palette[0], palette[1], 2, 1);
        palette[3] = Blend(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = Blend(palette[0], palette[1], 1, 1);
        palette[3] = 0x00000000u;
    }
    const uint32_t indices = ReadLe32(block + 4);
    for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

// DXT3: sixteen explicit 4-bit alphas, texel 0 in the low nibble.
void ApplyExplicitAlpha(const uint8_t* block, uint32_t texels[16])
{
    for (int i = 0; i < 16; ++i) {
        const uint32_t a = (block[i / 2] >> (4 * (i & 1))) & 0xF;
        texels[i] = (texels[i] & 0x00FFFFFFu) | (a * 17) << 24;
    }
}

// DXT5: two 8-bit end points and 3-bit indices into eight interpolated
// alphas (or six, plus 0 and 255, when alpha 0 <= alpha 1).
void ApplyInterpolatedAlpha(const uint8_t* block, uint32_t texels[16])
{
    const uint32_t a0 = block[0], a1 = block[1];
    uint32_t alphas[8] = {a0, a1};
    if (a0 > a1) {
        for (uint32_t i = 1; i < 7; ++i) alphas[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
    } else {
        for (uint32_t i = 1; i < 5; ++i) alphas[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    uint64_t indices = 0;
    for (int i = 0; i < 6; ++i) indices |= uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) {
        texels[i] = (texels[i] & 0x00FFFFFFu) | alphas[(indices >> (3 * i)) & 7] << 24;
    }
}

void DecodeBlocks(const uint8_t* blocks, uint32_t fourCc, DecodedImage* image)
{
    const size_t blockBytes = fourCc == FourCc('D', 'X', 'T', '1') ? 8 : 16;
    const int blocksWide = (image->width + 3) / 4, blocksHigh = (image->height + 3) / 4;
    for (int by = 0; by < blocksHigh; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx) {
            const uint8_t* block = blocks + (size_t(by) * blocksWide + bx) * blockBytes;
            uint32_t texels[16];
            if (fourCc == FourCc('D', 'X', 'T', '1')) {
                DecodeColourBlock(block, true, texels);
            } else {
                DecodeColourBlock(block + 8, false, texels);
                if (fourCc == FourCc('D', 'X', 'T', '3')) {
                    ApplyExplicitAlpha(block, texels);
                } else {
                    ApplyInterpolatedAlpha(block, texels);
                }
            }
            // Blocks on the right and bottom edges may reach past the image.
            for (int y = 0; y < 4 && by * 4 + y < image->height; ++y) {
                for (int x = 0; x < 4 && bx * 4 + x < image->width; ++x) {
                    image->texels[size_t(by * 4 + y) * image->width + bx * 4 + x] = texels[y * 4 + x];
                }
            }
        }
    }
}

}  // namespace

bool DecodeDdsImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error)
{
    if (size < DATA_OFFSET) {
        return ImageError(error, "DDS: file of " + std::to_string(size) + " bytes, expected a header of " +
                                     std::to_string(DATA_OFFSET));
    }
    if (ReadLe32(data + MAGIC_BYTES) != HEADER_BYTES || ReadLe32(data + MAGIC_BYTES + 72) != PIXEL_FORMAT_BYTES) {
        return ImageError(error, "DDS: header size " + std::to_string(ReadLe32(data + MAGIC_BYTES)) +
                                     " and pixel format size " + std::to_string(ReadLe32(data + MAGIC_BYTES + 72)) +
                                     ", expected 124 and 32");
    }
    const DdsHeader h = ReadDdsHeader(data);
    if (!CheckImageSize("DDS", h.width, h.height, error)) return false;

    uint64_t surfaceBytes = 0;
    const bool compressed = (h.formatFlags & DDPF_FOURCC) != 0;
    if (compressed) {
        const bool dxt1 = h.fourCc == FourCc('D', 'X', 'T', '1');
        if (!dxt1 && h.fourCc != FourCc('D', 'X', 'T', '3') && h.fourCc != FourCc('D', 'X', 'T', '5')) {
            return ImageError(error, "DDS: compression code " + std::to_string(h.fourCc) +
                                         ", expected DXT1, DXT3 or DXT5");
        }
        surfaceBytes = uint64_t{(h.width + 3) / 4} * ((h.height + 3) / 4) * (dxt1 ? 8 : 16);
    } else {
        if (!(h.formatFlags & DDPF_RGB) || (h.bitCount != 24 && h.bitCount != 32)) {
            return ImageError(error, "DDS: pixel format flags " + std::to_string(h.formatFlags) + " with " +
                                         std::to_string(h.bitCount) + " bits, expected 24- or 32-bit RGB");
        }
        surfaceBytes = uint64_t{h.width} * h.height * (h.bitCount / 8);
    }
    if (DATA_OFFSET + surfaceBytes > size) {
        return ImageError(error, "DDS: top level needs " + std::to_string(surfaceBytes) + " bytes, the file holds " +
                                     std::to_string(size - DATA_OFFSET));
    }

    DecodedImage decoded;
    decoded.width = static_cast<int>(h.width);
    decoded.height = static_cast<int>(h.height);
    decoded.texels.resize(size_t{h.width} * h.height);
    if (compressed) {
        DecodeBlocks(data + DATA_OFFSET, h.fourCc, &decoded);
    } else if (!DecodeUncompressed(data + DATA_OFFSET, h, &decoded, error)) {
        return false;
    }
    *image = std::move(decoded);
    return true;
}
