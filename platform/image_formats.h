// Decoders of the single image formats behind DecodeImage (platform/image.h).
// Each one is handed the whole file image, already recognised by its
// leading bytes, and fills `image` only when the whole image decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image.h"

// Largest accepted width or height, in texels.  A header may claim any size;
// 8192 x 8192 x 4 bytes (256 MiB) is the most a texture file may ask for.
constexpr uint32_t MAX_IMAGE_SIDE = 8192;
// Most scans accepted in one JPEG file.  Every scan of a progressive file
// is a pass over all of its coefficients, so a legal file of many scans
// decodes slowly (704 scans at 8192 x 8192 take 12 s).  libjpeg's default
// progressive script writes 10 scans (6 for greyscale) and encoders that
// optimise their scans write a few dozen at most; 100 refuses no real
// texture and bounds the work at about a seventh of that file's.
constexpr int MAX_JPEG_SCANS = 100;

bool DecodePngImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error);
bool DecodeJpegImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error);
bool DecodeDdsImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error);
// BMP, TGA and PPM/PGM: the header is checked here, the texels come from
// stb_image.
bool DecodeBmpImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error);
bool DecodeTgaImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error);
bool DecodePnmImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error);
// True when the 18-byte header could be a TGA header (TGA has no signature).
bool LooksLikeTga(const uint8_t* data, size_t size);

inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ReadLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Stores `message` in *error when given; always returns false.
bool ImageError(std::string* error, const std::string& message);
// Refuses a zero or oversized dimension, naming the format.
bool CheckImageSize(const char* format, uint64_t width, uint64_t height, std::string* error);
