// Drawing surface of the demo data generator: floating-point RGBA images,
// anti-aliased shapes by coverage, deterministic noise, and the file
// encoders (PNG, 24-bit BMP, uncompressed 32-bit DDS).
//
// Image coordinates: x to the right, y downward, in pixels; pixel (x, y)
// covers [x, x + 1) x [y, y + 1).  Texture coordinates (u, v) map to
// (u * width, v * height), so v = 0 is the top row as the program samples it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1; // 0..1, straight (not premultiplied) alpha
};

inline Rgba Rgb8(int r, int g, int b, float a = 1.0f)
{
    return Rgba{r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Rgba Mix(const Rgba& p, const Rgba& q, float t);          // p at t = 0, q at t = 1, alpha too
Rgba Shade(const Rgba& p, float factor);                   // colour times factor, alpha kept

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> px; // width * height, top row first

    Image() = default;
    Image(int w, int h, Rgba fill = Rgba{0, 0, 0, 0});
    Rgba& At(int x, int y) { return px[size_t(y) * width + x]; }
    const Rgba& At(int x, int y) const { return px[size_t(y) * width + x]; }
};

// Paints `colour` over the image with `coverage` 0..1 (source-over).
void BlendPixel(Image& img, int x, int y, const Rgba& colour, float coverage);

// Fills every pixel from a function of its centre in texture units (u, v).
void FillByUv(Image& img, const std::function<Rgba(float u, float v)>& shader);

// Shapes, in pixel coordinates, anti-aliased over about one pixel.
void FillRect(Image& img, float x0, float y0, float x1, float y1, const Rgba& colour);
void FillDisc(Image& img, float cx, float cy, float radius, const Rgba& colour);
void FillRing(Image& img, float cx, float cy, float r0, float r1, const Rgba& colour);
void DrawLine(Image& img, float x0, float y0, float x1, float y1, float width, const Rgba& colour);
void FillPolygon(Image& img, const std::vector<float>& xy, const Rgba& colour); // x0, y0, x1, y1, ...
// Rectangle given in texture units.
void FillRectUv(Image& img, float u0, float v0, float u1, float v1, const Rgba& colour);

// Copies src into dst at (x, y), source-over.
void Blit(Image& dst, const Image& src, int x, int y);
Image Resized(const Image& src, int w, int h);       // box / bilinear resample
Image FlippedAcross(const Image& src);               // mirror left-right
Image FlippedAlong(const Image& src);                // mirror top-bottom

// Deterministic noise.  Hash01 gives a value in [0, 1) for integer inputs;
// ValueNoise is smooth value noise wrapping with the given periods (in
// lattice cells; 0 = no wrap); Fbm sums octaves with halving amplitude.
float Hash01(int x, int y, int seed);
float ValueNoise(float x, float y, int seed, int periodX = 0, int periodY = 0);
float Fbm(float x, float y, int seed, int octaves, int periodX = 0, int periodY = 0);

// Little-endian byte writers of the file formats.
void PutLe32(std::vector<uint8_t>& out, uint32_t v);
void PutLe16(std::vector<uint8_t>& out, uint16_t v);
void PutTag(std::vector<uint8_t>& out, const char* tag); // the characters, no terminator

// Encoders.  Alpha is written only where `withAlpha`.
std::vector<uint8_t> EncodePngFile(const Image& img, bool withAlpha);
std::vector<uint8_t> EncodeBmp24(const Image& img);
std::vector<uint8_t> EncodeDds32(const Image& img);
// Packs to 0xAARRGGBB texels (rounded), top row first.
std::vector<uint32_t> PackArgb(const Image& img);
