/*
 * Draws generated textures in software and writes them out. An Image holds float RGBA pixels; each
 * shape computes a coverage between 0 and 1 at the pixel centres of its bounding box, padded by
 * one pixel, and BlendPixel composites its colour over the pixel with that coverage. Resizing,
 * flipping, hash-based value noise and fractal noise build textures, and PNG (libpng simplified
 * API), 24-bit BMP and uncompressed 32-bit DDS encoders turn the finished Image into file bytes,
 * clamping each channel to 0..1 only at the 8-bit conversion.
 */
#include "tools/datagen/canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

float Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// Clamps, then rounds to nearest with halves away from zero: 0.5 gives 127.5 and so 128.
uint8_t To8(float x) { return uint8_t(std::lround(Clamp01(x) * 255.0f)); }

// Applies a coverage function over the pixels of a bounding box.
template <typename F>
void Cover(Image& img, float x0, float y0, float x1, float y1, const Rgba& colour, F coverage)
{
    // One pixel of padding keeps antialiased edges, which reach half a pixel past the shape,
    // inside the box; the box is clipped to the image.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(img.width - 1, int(std::ceil(x1)) + 1);
    int iy1 = std::min(img.height - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float c = coverage(x + 0.5f, y + 0.5f);
            if (c > 0) BlendPixel(img, x, y, colour, c);
        }
}

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1)
{
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    // Projects the point onto the segment and clamps to its ends; a zero-length segment uses t =
    // 0, the distance to the single point.
    float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
    t = Clamp01(t);
    float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// Mixes the bits of a 32-bit integer with xor-shift and multiply steps, so nearby inputs give
// unrelated outputs.
uint32_t HashInt(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Positive modulo, so Wrap(-1, 4) is 3; a period of 0 or less returns i unchanged and that axis
// does not repeat.
int Wrap(int i, int period) { return period > 0 ? ((i % period) + period) % period : i; }

} // namespace

// Little-endian: 0x11223344 is written as 44 33 22 11.
void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Writes the tag's characters without the terminating zero.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (const char* c = tag; *c; ++c) out.push_back(uint8_t(*c));
}
void PutLe16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Per-channel linear mix, alpha included; t is not clamped, so values outside 0..1 extrapolate.
Rgba Mix(const Rgba& p, const Rgba& q, float t)
{
    return Rgba{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// Scales the colour channels only; alpha is kept.
Rgba Shade(const Rgba& p, float factor)
{
    return Rgba{p.r * factor, p.g * factor, p.b * factor, p.a};
}

// One pixel per cell, width * height of them, each set to fill.
Image::Image(int w, int h, Rgba fill) : width(w), height(h), px(size_t(w) * h, fill) {}

// Source-over on non-premultiplied colour: out alpha = sa + da(1 - sa), colour weighted by each
// side's share; e.g. sa 0.5 over an opaque pixel gives alpha 1 and the average colour. Pixels
// outside the image are ignored, so callers need not clip.
void BlendPixel(Image& img, int x, int y, const Rgba& colour, float coverage)
{
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    Rgba& d = img.At(x, y);
    float sa = Clamp01(colour.a * coverage);
    float oa = sa + d.a * (1 - sa);
    // Both sides fully transparent: keep the source colour with alpha 0 instead of dividing by
    // zero.
    if (oa <= 0) {
        d = Rgba{colour.r, colour.g, colour.b, 0};
        return;
    }
    d.r = (colour.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (colour.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (colour.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

// Overwrites every pixel without blending; u and v are taken at pixel centres, so they lie
// strictly between 0 and 1.
void FillByUv(Image& img, const std::function<Rgba(float, float)>& shader)
{
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.At(x, y) = shader((x + 0.5f) / img.width, (y + 0.5f) / img.height);
}

void FillRect(Image& img, float x0, float y0, float x1, float y1, const Rgba& colour)
{
    Cover(img, x0, y0, x1, y1, colour, [&](float px, float py) {
        // Overlap of the unit pixel square with the rectangle on each axis; e.g. x0 = 2.25 and the
        // pixel centred at 2.5 spanning 2..3 gives 0.75.
        float cx = Clamp01(std::min(px + 0.5f, x1) - std::max(px - 0.5f, x0));
        float cy = Clamp01(std::min(py + 0.5f, y1) - std::max(py - 0.5f, y0));
        return cx * cy;
    });
}

// UV fractions are scaled to pixels before filling.
void FillRectUv(Image& img, float u0, float v0, float u1, float v1, const Rgba& colour)
{
    FillRect(img, u0 * img.width, v0 * img.height, u1 * img.width, v1 * img.height, colour);
}

void FillDisc(Image& img, float cx, float cy, float radius, const Rgba& colour)
{
    Cover(img, cx - radius, cy - radius, cx + radius, cy + radius, colour, [&](float px, float py) {
        // Signed distance from the edge; coverage ramps over one pixel, so a centre exactly on the
        // edge gets 0.5.
        float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - radius;
        return Clamp01(0.5f - d);
    });
}

void FillRing(Image& img, float cx, float cy, float r0, float r1, const Rgba& colour)
{
    Cover(img, cx - r1, cy - r1, cx + r1, cy + r1, colour, [&](float px, float py) {
        float r = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
        // Product of the outer ramp at r1 and the inner ramp at r0, each one pixel wide.
        return Clamp01(0.5f - (r - r1)) * Clamp01(0.5f + (r - r0));
    });
}

void DrawLine(Image& img, float x0, float y0, float x1, float y1, float width, const Rgba& colour)
{
    // The line is drawn as a capsule: distance to the segment minus half the width, with rounded
    // ends.
    float h = width * 0.5f;
    Cover(img, std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, colour,
          [&](float px, float py) { return Clamp01(0.5f - (SegmentDistance(px, py, x0, y0, x1, y1) - h)); });
}

void FillPolygon(Image& img, const std::vector<float>& xy, const Rgba& colour)
{
    size_t n = xy.size() / 2;
    // Fewer than three points draws nothing; an odd trailing coordinate is ignored.
    if (n < 3) return;
    float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (size_t i = 0; i < n; ++i) {
        x0 = std::min(x0, xy[2 * i]);
        x1 = std::max(x1, xy[2 * i]);
        y0 = std::min(y0, xy[2 * i + 1]);
        y1 = std::max(y1, xy[2 * i + 1]);
    }
    auto inside = [&](float px, float py) {
        bool in = false;
        // Even-odd crossing test; an edge that does not straddle py is skipped, so horizontal
        // edges never divide by zero.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    Cover(img, x0, y0, x1, y1, colour, [&](float px, float py) {
        // 4×4 samples at ±0.125 and ±0.375 from the centre; coverage is the share of them inside.
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx)
                hits += inside(px - 0.375f + sx * 0.25f, py - 0.375f + sy * 0.25f);
        return hits / 16.0f;
    });
}

void Blit(Image& dst, const Image& src, int x, int y)
{
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            const Rgba& s = src.At(i, j);
            // The source alpha becomes the coverage of an opaque colour, so it is applied once,
            // not squared.
            BlendPixel(dst, x + i, y + j, Rgba{s.r, s.g, s.b, 1}, s.a);
        }
}

Image Resized(const Image& src, int w, int h)
{
    Image out(w, h);
    // Each output pixel averages a box of source pixels at least one wide; downscaling 4 to 2
    // wide, x = 1 covers source columns 2 and 3.
    float sx = float(src.width) / w, sy = float(src.height) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Box filter over the source footprint, alpha-weighted colour.
            int xa = int(x * sx), xb = std::max(xa + 1, int((x + 1) * sx));
            int ya = int(y * sy), yb = std::max(ya + 1, int((y + 1) * sy));
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int j = ya; j < yb && j < src.height; ++j)
                for (int i = xa; i < xb && i < src.width; ++i) {
                    const Rgba& p = src.At(i, j);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    ++n;
                }
            // Colour is alpha-weighted so transparent pixels add no colour; alpha is the plain
            // mean, and an all-transparent box gives zero.
            out.At(x, y) = a > 0 ? Rgba{r / a, g / a, b / a, a / n} : Rgba{0, 0, 0, 0};
        }
    return out;
}

// Mirrors columns left to right.
Image FlippedAcross(const Image& src)
{
    Image out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.At(x, y) = src.At(src.width - 1 - x, y);
    return out;
}

// Mirrors rows top to bottom.
Image FlippedAlong(const Image& src)
{
    Image out(src.width, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) out.At(x, y) = src.At(x, src.height - 1 - y);
    return out;
}

float Hash01(int x, int y, int seed)
{
    // The top 24 bits of the hash are scaled by 2^-24 into 0 up to but not including 1.
    uint32_t h = HashInt(uint32_t(x) * 0x9E3779B1U ^ HashInt(uint32_t(y) + 0x85EBCA77U * uint32_t(seed + 1)));
    return (h >> 8) * (1.0f / 16777216.0f);
}

float ValueNoise(float x, float y, int seed, int periodX, int periodY)
{
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Smoothstep fade 3f² - 2f³, e.g. 0.25 becomes 0.15625, flat at lattice points.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Lattice coordinates wrap by the periods, so the noise tiles over periodX by periodY cells.
    auto h = [&](int i, int j) { return Hash01(Wrap(i, periodX), Wrap(j, periodY), seed); };
    float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * fx;
    float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

float Fbm(float x, float y, int seed, int octaves, int periodX, int periodY)
{
    // Each octave doubles frequency and periods and halves the weight, with a seed 101 apart;
    // dividing by the weight sum keeps the result in 0..1, e.g. three octaves sum to 0.875.
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, y, seed + o * 101, periodX, periodY);
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

std::vector<uint32_t> PackArgb(const Image& img)
{
    // One 0xAARRGGBB word per pixel, in the order of px.
    std::vector<uint32_t> out(img.px.size());
    for (size_t i = 0; i < img.px.size(); ++i) {
        const Rgba& p = img.px[i];
        out[i] = uint32_t(To8(p.a)) << 24 | uint32_t(To8(p.r)) << 16 | uint32_t(To8(p.g)) << 8 | To8(p.b);
    }
    return out;
}

// Rows are packed with no padding; the first libpng call, given a null buffer, only reports the
// size, and the second writes into a buffer of that size, trimmed to the size actually written.
// Failure throws with libpng's message.
std::vector<uint8_t> EncodePngFile(const Image& img, bool withAlpha)
{
    int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> raw;
    raw.reserve(img.px.size() * channels);
    for (const Rgba& p : img.px) {
        raw.push_back(To8(p.r));
        raw.push_back(To8(p.g));
        raw.push_back(To8(p.b));
        if (withAlpha) raw.push_back(To8(p.a));
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(img.width);
    image.height = uint32_t(img.height);
    image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, raw.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    out.resize(size);
    return out;
}

std::vector<uint8_t> EncodeBmp24(const Image& img)
{
    // Rows pad to a multiple of 4 bytes: width 5 gives 15, padded to 16.
    uint32_t rowBytes = (uint32_t(img.width) * 3 + 3) & ~3u;
    uint32_t dataBytes = rowBytes * uint32_t(img.height);
    std::vector<uint8_t> out;
    out.reserve(54 + dataBytes);
    PutTag(out, "BM");
    PutLe32(out, 54 + dataBytes); // file size
    PutLe32(out, 0);              // reserved
    PutLe32(out, 54);             // offset of the pixels
    PutLe32(out, 40);             // BITMAPINFOHEADER
    PutLe32(out, uint32_t(img.width));
    PutLe32(out, uint32_t(img.height)); // positive: bottom row first
    PutLe16(out, 1);                    // planes
    PutLe16(out, 24);                   // bits per pixel
    PutLe32(out, 0);                    // BI_RGB
    PutLe32(out, dataBytes);
    PutLe32(out, 2835); // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, 0);
    PutLe32(out, 0);
    // Bottom row first, each pixel in B, G, R order, then zero padding.
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            const Rgba& p = img.At(x, y);
            out.push_back(To8(p.b));
            out.push_back(To8(p.g));
            out.push_back(To8(p.r));
        }
        for (uint32_t pad = uint32_t(img.width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

// Magic, 124-byte header and uncompressed 32-bit pixels whose masks match PackArgb's layout.
std::vector<uint8_t> EncodeDds32(const Image& img)
{
    std::vector<uint8_t> out;
    PutTag(out, "DDS ");
    PutLe32(out, 124);                       // header size
    PutLe32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000); // caps, height, width, pitch, pixel format
    PutLe32(out, uint32_t(img.height));
    PutLe32(out, uint32_t(img.width));
    PutLe32(out, uint32_t(img.width) * 4); // pitch
    PutLe32(out, 0);                       // depth
    PutLe32(out, 0);                       // mip levels: none stored
    // Eleven reserved words.
    for (int i = 0; i < 11; ++i) PutLe32(out, 0);
    PutLe32(out, 32);          // pixel format size
    PutLe32(out, 0x40 | 0x1);  // RGB with alpha
    PutLe32(out, 0);           // no FourCC
    PutLe32(out, 32);          // bits per pixel
    PutLe32(out, 0x00FF0000);  // red mask
    PutLe32(out, 0x0000FF00);  // green
    PutLe32(out, 0x000000FF);  // blue
    PutLe32(out, 0xFF000000);  // alpha
    PutLe32(out, 0x1000);      // caps: texture
    // Remaining caps and reserved words, all zero.
    for (int i = 0; i < 4; ++i) PutLe32(out, 0);
    for (uint32_t texel : PackArgb(img)) PutLe32(out, texel); // B, G, R, A in memory
    return out;
}
