// BMP and TGA images through stb_image (from the system's libstb), PPM and
// PGM read here.  stb_image reads zeros past the end of a short file instead
// of failing, so each header is checked here first and the file must hold
// every byte that the header promises.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include <stb_image.h>

#include "platform/image_formats.h"

namespace {

// Texels from stb_image's R, G, B, A bytes; stb_image gives A = 255 to an
// image without alpha.
bool DecodeWithStb(const char* format, const uint8_t* data, size_t size, int width, int height,
                   DecodedImage* image, std::string* error)
{
    if (size > INT_MAX) return ImageError(error, std::string(format) + ": file too large");
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (rgba == nullptr) {
        return ImageError(error, std::string(format) + ": " + stbi_failure_reason());
    }
    if (w != width || h != height) {
        stbi_image_free(rgba);
        return ImageError(error, std::string(format) + ": header of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " texels decoded as " + std::to_string(w) + " x " +
                                     std::to_string(h));
    }
    DecodedImage decoded;
    decoded.width = w;
    decoded.height = h;
    decoded.texels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < decoded.texels.size(); ++i) {
        const stbi_uc* p = rgba + 4 * i;
        decoded.texels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    stbi_image_free(rgba);
    *image = std::move(decoded);
    return true;
}

bool CheckFits(const char* format, uint64_t needed, size_t size, std::string* error)
{
    if (needed > size) {
        return ImageError(error, std::string(format) + ": expected " + std::to_string(needed) +
                                     " bytes of file, found " + std::to_string(size));
    }
    return true;
}

// ---------------------------------------------------------------------------
// PPM (P6) and PGM (P5): "P6", whitespace, width, height and the largest
// sample value as decimal numbers separated by whitespace or "#" comments,
// one whitespace byte, then the samples (two bytes each above 255).
struct PnmCursor {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

bool IsPnmSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void SkipPnmSpace(PnmCursor* c)
{
    while (c->pos < c->size) {
        if (IsPnmSpace(c->data[c->pos])) {
            ++c->pos;
        } else if (c->data[c->pos] == '#') {
            while (c->pos < c->size && c->data[c->pos] != '\n' && c->data[c->pos] != '\r') ++c->pos;
        } else {
            break;
        }
    }
}

// A decimal number of at most 5 digits (65535 is the largest legal value).
bool ReadPnmNumber(PnmCursor* c, uint32_t* value)
{
    SkipPnmSpace(c);
    size_t digits = 0;
    uint32_t v = 0;
    while (c->pos < c->size && c->data[c->pos] >= '0' && c->data[c->pos] <= '9') {
        if (++digits > 5) return false;
        v = v * 10 + (c->data[c->pos] - '0');
        ++c->pos;
    }
    *value = v;
    return digits > 0;
}

constexpr uint32_t BMP_FILE_HEADER = 14;  // bytes before the info header

// stb_image reads a BMP palette of as many colours as fit between the
// headers and the texels (its own count, core headers included) into a
// table of 256 and looks texel indices up unchecked: an index past the
// colours read would take stray memory.  Such a file is refused.
bool CheckPaletteIndices(const uint8_t* data, uint32_t pixelOffset, uint32_t infoSize, int64_t width, int64_t height,
                         uint32_t bitCount, uint64_t rowBytes, std::string* error)
{
    const int64_t colours = infoSize == 12 ? (int64_t{pixelOffset} - BMP_FILE_HEADER - 24) / 3
                                           : (int64_t{pixelOffset} - BMP_FILE_HEADER - infoSize) / 4;
    if (colours < 1 || colours > 256) {
        return ImageError(error, "BMP: palette of " + std::to_string(colours) + " colours, expected 1 to 256");
    }
    const uint32_t mask = (1u << bitCount) - 1;
    for (int64_t y = 0; y < height; ++y) {
        const uint8_t* row = data + pixelOffset + uint64_t(y) * rowBytes;
        for (int64_t x = 0; x < width; ++x) {
            const uint64_t bit = uint64_t(x) * bitCount;
            const uint32_t index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & mask;
            if (index >= colours) {
                return ImageError(error, "BMP: texel " + std::to_string(x) + ", " + std::to_string(y) +
                                             " uses colour " + std::to_string(index) + " of a palette of " +
                                             std::to_string(colours));
            }
        }
    }
    return true;
}

}  // namespace

bool DecodePnmImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error)
{
    const uint32_t channels = data[1] == '6' ? 3 : 1;
    PnmCursor c{data, size, 2};
    uint32_t width = 0, height = 0, maxValue = 0;
    if (c.pos >= size || !IsPnmSpace(data[c.pos]) || !ReadPnmNumber(&c, &width) || !ReadPnmNumber(&c, &height) ||
        !ReadPnmNumber(&c, &maxValue) || c.pos >= size || !IsPnmSpace(data[c.pos])) {
        return ImageError(error, "PPM: malformed header: expected width, height and largest value");
    }
    ++c.pos;  // the one whitespace byte before the samples
    if (maxValue == 0 || maxValue > 65535) {
        return ImageError(error, "PPM: largest value " + std::to_string(maxValue) + ", expected 1 to 65535");
    }
    if (!CheckImageSize("PPM", width, height, error)) return false;
    const uint64_t sampleBytes = maxValue > 255 ? 2 : 1;
    if (!CheckFits("PPM", c.pos + uint64_t{width} * height * channels * sampleBytes, size, error)) return false;
    // Read here, not by stb_image: its two-byte path converts the samples as
    // if they were one byte each and then reads past its own buffer.
    // Samples scale from 0..largest to 0..255, rounded; grey fills all three.
    DecodedImage decoded;
    decoded.width = static_cast<int>(width);
    decoded.height = static_cast<int>(height);
    decoded.texels.resize(size_t{width} * height);
    const uint8_t* sample = data + c.pos;
    const auto next = [&]() {
        uint32_t v = *sample++;
        if (sampleBytes == 2) v = v << 8 | *sample++;
        v = std::min(v, maxValue);
        return (v * 255 + maxValue / 2) / maxValue;
    };
    for (uint32_t& texel : decoded.texels) {
        const uint32_t r = next();
        const uint32_t g = channels == 3 ? next() : r;
        const uint32_t b = channels == 3 ? next() : r;
        texel = 0xFF000000u | r << 16 | g << 8 | b;
    }
    *image = std::move(decoded);
    return true;
}

// ---------------------------------------------------------------------------
// BMP: file header (14 bytes), an info header of 12 (core), 40, 56, 108 or
// 124 bytes, optional palette, then rows padded to 4 bytes.  Only
// uncompressed and bit-field pixels are read.
bool DecodeBmpImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error)
{
    if (size < BMP_FILE_HEADER + 16) return ImageError(error, "BMP: file of " + std::to_string(size) + " bytes is too short");
    const uint32_t pixelOffset = ReadLe32(data + 10);
    const uint32_t infoSize = ReadLe32(data + 14);
    int64_t width = 0, height = 0;
    uint32_t bitCount = 0, compression = 0;
    if (infoSize == 12) {
        width = ReadLe16(data + 18);
        height = ReadLe16(data + 20);
        bitCount = ReadLe16(data + 24);
    } else if (infoSize == 40 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
        if (size < BMP_FILE_HEADER + 40) return ImageError(error, "BMP: info header cut short");
        width = static_cast<int32_t>(ReadLe32(data + 18));
        height = static_cast<int32_t>(ReadLe32(data + 22));
        bitCount = ReadLe16(data + 28);
        compression = ReadLe32(data + 30);
    } else {
        return ImageError(error, "BMP: info header of " + std::to_string(infoSize) +
                                     " bytes, expected 12, 40, 56, 108 or 124");
    }
    if (height < 0) height = -height;  // rows stored top row first
    if (!CheckImageSize("BMP", width < 0 ? 0 : width, height, error)) return false;
    const bool bitFields = compression == 3 && (bitCount == 16 || bitCount == 32);
    if (compression != 0 && !bitFields) {
        return ImageError(error, "BMP: compression " + std::to_string(compression) +
                                     " with " + std::to_string(bitCount) + " bits, expected uncompressed");
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
        return ImageError(error, "BMP: " + std::to_string(bitCount) + " bits per texel, expected 1, 4, 8, 16, 24 or 32");
    }
    if (pixelOffset < BMP_FILE_HEADER + infoSize) {
        return ImageError(error, "BMP: texels at offset " + std::to_string(pixelOffset) + ", inside the header");
    }
    const uint64_t rowBytes = (uint64_t(width) * bitCount + 31) / 32 * 4;
    if (!CheckFits("BMP", pixelOffset + rowBytes * uint64_t(height), size, error)) return false;
    if (bitCount <= 8 && !CheckPaletteIndices(data, pixelOffset, infoSize, width, height, bitCount, rowBytes, error))
        return false;
    return DecodeWithStb("BMP", data, size, static_cast<int>(width), static_cast<int>(height), image, error);
}

// ---------------------------------------------------------------------------
// TGA: an 18-byte header, an identification field, a colour map for
// colour-mapped images, then the texels, raw or run-length packed.
bool LooksLikeTga(const uint8_t* data, size_t size)
{
    if (size < 18) return false;
    const uint8_t mapType = data[1], imageType = data[2], bits = data[16];
    const bool mapped = imageType == 1 || imageType == 9;
    const bool direct = imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
    if (mapType == 1) {
        const uint8_t entryBits = data[7];
        return mapped && (bits == 8 || bits == 16) &&
               (entryBits == 8 || entryBits == 15 || entryBits == 16 || entryBits == 24 || entryBits == 32);
    }
    return mapType == 0 && direct && (bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32);
}

bool DecodeTgaImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error)
{
    const uint32_t width = ReadLe16(data + 12), height = ReadLe16(data + 14);
    if (!CheckImageSize("TGA", width, height, error)) return false;
    const bool mapped = data[1] == 1;
    const uint32_t mapSkip = ReadLe16(data + 3);  // bytes skipped before the map, as stb_image reads it
    const uint32_t mapEntries = ReadLe16(data + 5);
    if (mapped && mapEntries == 0) return ImageError(error, "TGA: colour map without entries");
    const uint64_t mapBytes = mapped ? mapSkip + uint64_t{mapEntries} * ((data[7] + 7u) / 8) : 0;
    const uint64_t texelBytes = (data[16] + 7u) / 8;
    uint64_t pos = 18 + uint64_t{data[0]} + mapBytes;
    uint64_t texelsLeft = uint64_t{width} * height;
    if (data[2] < 8) {
        pos += texelsLeft * texelBytes;
    } else {
        // Packets: a count byte, then one texel repeated (top bit set) or
        // count raw texels; a packet may run across rows.
        while (texelsLeft > 0) {
            if (pos >= size) return CheckFits("TGA", pos + 1, size, error);  // the count byte
            const uint8_t packet = data[pos++];
            const uint64_t count = std::min<uint64_t>((packet & 0x7F) + 1u, texelsLeft);
            pos += (packet & 0x80) ? texelBytes : count * texelBytes;
            texelsLeft -= count;
        }
    }
    if (!CheckFits("TGA", pos, size, error)) return false;
    return DecodeWithStb("TGA", data, size, static_cast<int>(width), static_cast<int>(height), image, error);
}
