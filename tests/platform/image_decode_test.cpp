/*
 * Exercises DecodeImage on PNG, BMP, TGA, PNM, JPEG and DDS files built by the samples helpers,
 * and checks the input that EncodePng accepts. Most tests build a known image, encode it, decode
 * it and compare texel by texel as 0xAARRGGBB words, top row first. Others check how PNM samples
 * and palette indices map to texels, and that dimensions past 8192 and unknown content are refused
 * with a message. The DamagedImages fixture supplies one sample per format; every truncation of it
 * must be refused, and damaged headers must be refused or decode to a well-formed image.
 */
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "platform/image.h"
#include "platform/image_formats.h"
#include "tests/platform/image_samples.h"

using samples::Bytes;
using samples::MustDecode;

namespace {

// Sizes are asserted first, so the texel loop only runs on images of the same shape.
void ExpectTexels(const DecodedImage& expected, const DecodedImage& actual, const std::string& what)
{
    ASSERT_EQ(actual.width, expected.width) << what;
    ASSERT_EQ(actual.height, expected.height) << what;
    ASSERT_EQ(actual.texels.size(), expected.texels.size()) << what;
    for (size_t i = 0; i < expected.texels.size(); ++i) {
        EXPECT_EQ(actual.texels[i], expected.texels[i]) << what << " texel " << i;
    }
}

// A 3 x 2 image with varied alpha.
DecodedImage TranslucentSample()
{
    // Alpha values 0x80, 0xFF, 0x00, 0x40, 0xC0 and 0x01 cover both extremes and values between
    // them.
    return samples::Image(3, 2, {0x80FF0000u, 0xFF00FF00u, 0x000000FFu,  //
                                 0x40102030u, 0xC0FFFFFFu, 0x01000000u});
}

// An RGB PNG (no alpha channel) of the opaque sample.
Bytes RgbPng()
{
    const DecodedImage image = samples::OpaqueSample();
    std::vector<uint8_t> bgr;
    // PNG_FORMAT_BGR takes blue, green and red bytes per texel: the low three bytes of each ARGB
    // word, in that order.
    for (uint32_t t : image.texels) {
        bgr.push_back(uint8_t(t));
        bgr.push_back(uint8_t(t >> 8));
        bgr.push_back(uint8_t(t >> 16));
    }
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = image.width;
    header.height = image.height;
    header.format = PNG_FORMAT_BGR;
    png_alloc_size_t size = 0;
    // With a null buffer, libpng only reports the size needed; the second call writes into a
    // vector of that size and reports the size actually used.
    png_image_write_to_memory(&header, nullptr, &size, 0, bgr.data(), 0, nullptr);
    Bytes png(size);
    EXPECT_TRUE(png_image_write_to_memory(&header, png.data(), &size, 0, bgr.data(), 0, nullptr));
    png.resize(size);
    return png;
}

}  // namespace

TEST(DecodeImage, ReadsEachFormatTopRowFirstWithExactTexels)
{
    const DecodedImage opaque = samples::OpaqueSample();
    const DecodedImage translucent = TranslucentSample();
    // Five 24-bit texels take 15 bytes, so each BMP row needs one pad byte to reach 16.
    const DecodedImage wide = samples::Image(5, 1, {0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF0A0B0Cu, 0xFF0D0E0Fu});
    struct Case {
        const char* name;
        Bytes file;
        DecodedImage expected;
    };
    const Case cases[] = {
        {"PNG with alpha", samples::Png(translucent), translucent},
        {"PNG without alpha", RgbPng(), opaque},
        {"BMP 24-bit bottom-up", samples::Bmp(opaque), opaque},
        {"BMP 24-bit top-down", samples::Bmp(opaque, 24, true), opaque},
        {"BMP 24-bit padded rows", samples::Bmp(wide), wide},
        {"BMP 32-bit with alpha", samples::Bmp(translucent, 32), translucent},
        {"TGA 24-bit", samples::Tga(opaque, 24, false), opaque},
        {"TGA 32-bit top-down", samples::Tga(translucent, 32, false, true), translucent},
        {"TGA 24-bit packed", samples::Tga(opaque, 24, true), opaque},
        {"PPM", samples::Ppm(opaque), opaque},
    };
    for (const Case& c : cases) ExpectTexels(c.expected, MustDecode(c.file), c.name);
}

TEST(DecodeImage, PnmSamplesScaleToTheirLargestValue)
{
    // Two-byte samples (largest value above 255) are big-endian; every
    // sample scales from 0..largest to 0..255, rounded; grey fills red,
    // green and blue; a sample above the largest value counts as the largest.
    struct Case {
        const char* name;
        std::string header;
        Bytes samples;
        std::vector<uint32_t> expected;
    };
    // For example, 0x8000 of 65535 scales to 127.5 and rounds to 0x80, and 0x00FF gives 0.99,
    // which rounds to 1. In grey, 500 of 1000 gives 0x80, and 0xFFFF, above 1000, gives 255. 7 of
    // 15 gives 119 (0x77).
    const Case cases[] = {
        {"two-byte colour", "P6 2 1 65535\n", {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x12, 0x34, 0x00, 0xFF, 0xFF, 0x00},
         {0xFFFF0080u, 0xFF1201FEu}},
        {"two-byte grey, largest 1000", "P5 3 1 1000\n", {0x03, 0xE8, 0x01, 0xF4, 0xFF, 0xFF},
         {0xFFFFFFFFu, 0xFF808080u, 0xFFFFFFFFu}},
        {"one-byte colour, largest 15", "P6 1 1 15\n", {15, 7, 0}, {0xFFFF7700u}},
        {"one-byte grey", "P5 2 1 255\n", {0x00, 0x9A}, {0xFF000000u, 0xFF9A9A9Au}},
    };
    for (const Case& c : cases) {
        Bytes file;
        samples::PutBytes(&file, c.header);
        file.insert(file.end(), c.samples.begin(), c.samples.end());
        // Each case is a single row as wide as its expected texels.
        ExpectTexels(samples::Image(static_cast<int>(c.expected.size()), 1, c.expected), MustDecode(file), c.name);
    }
}

namespace {

// A one-row BMP of `bits` per texel with a palette of the given colours
// (0x00RRGGBB) and the row's bytes as stored.
Bytes PalettedBmp(int width, int bits, const std::vector<uint32_t>& palette, const Bytes& row)
{
    Bytes b;
    // Pixel data follows the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry. The file is one 4-byte row longer than that.
    const uint32_t offset = 54 + 4 * static_cast<uint32_t>(palette.size());
    samples::PutBytes(&b, "BM");
    samples::Put32(&b, offset + 4);
    samples::Put32(&b, 0);
    samples::Put32(&b, offset);
    samples::Put32(&b, 40);
    samples::Put32(&b, width);
    samples::Put32(&b, 1);
    samples::Put16(&b, 1);
    samples::Put16(&b, bits);
    for (int i = 0; i < 6; ++i) samples::Put32(&b, 0);
    for (uint32_t colour : palette) samples::Put32(&b, colour);
    b.insert(b.end(), row.begin(), row.end());
    // Pads the row to the 4-byte boundary that the file size written above counts on.
    b.resize(offset + 4, 0);
    return b;
}

}  // namespace

TEST(DecodeImage, PalettedBmpLooksUpItsPaletteAndRefusesIndicesPastIt)
{
    // Three texels using colours 0, 1, 1 of two; then the same row against a
    // palette of one colour, whose colour 1 does not exist.
    const std::vector<uint32_t> two = {0x102030u, 0xA0B0C0u}, one = {0x102030u};
    const DecodedImage expected = samples::Image(3, 1, {0xFF102030u, 0xFFA0B0C0u, 0xFFA0B0C0u});
    struct Case {
        const char* name;
        int bits;
        Bytes row;
    };
    // 4-bit indices take the high nibble first (0x01, 0x10 give 0, 1, 1), and 1-bit indices the
    // high bit first (0x60 is 0110, giving 0, 1, 1).
    const Case cases[] = {{"8-bit", 8, {0, 1, 1}}, {"4-bit", 4, {0x01, 0x10}}, {"1-bit", 1, {0x60}}};
    for (const Case& c : cases) {
        ExpectTexels(expected, MustDecode(PalettedBmp(3, c.bits, two, c.row)), c.name);
        const Bytes pastThePalette = PalettedBmp(3, c.bits, one, c.row);
        DecodedImage refused;
        std::string error;
        EXPECT_FALSE(DecodeImage(pastThePalette.data(), pastThePalette.size(), &refused, &error)) << c.name;
        // The message names the palette size that index 1 went past.
        EXPECT_NE(error.find("palette of 1"), std::string::npos) << error;
    }
}

TEST(DecodeImage, PackedTgaRunsRepeatOneTexel)
{
    const DecodedImage striped = samples::Image(4, 2, {0xFF112233u, 0xFF112233u, 0xFF112233u, 0xFF112233u,  //
                                                       0xFF445566u, 0xFF778899u, 0xFFAABBCCu, 0xFFDDEEFFu});
    const Bytes file = samples::Tga(striped, 24, true);
    // An 18-byte header, then a run packet for the uniform row (one header byte and one 3-byte
    // texel) and a raw packet for the varied row (one header byte and four texels).
    EXPECT_EQ(file.size(), 18u + (1 + 3) + (1 + 4 * 3));  // one run packet, one raw packet
    ExpectTexels(striped, MustDecode(file), "packed TGA");
}

TEST(DecodeImage, JpegKeepsBlockColoursAndOpaqueAlpha)
{
    // Four 8 x 8 blocks of one colour each: every JPEG block is flat, so
    // only colour-space rounding remains.
    constexpr int TOLERANCE = 3;
    const uint32_t colours[4] = {0xFFC02010u, 0xFF20C040u, 0xFF3050D0u, 0xFF808080u};
    DecodedImage image = samples::Image(16, 16, std::vector<uint32_t>(256));
    for (int y = 0; y < 16; ++y) {
        // Each 8 x 8 quarter takes one colour and lines up with the JPEG blocks.
        for (int x = 0; x < 16; ++x) image.texels[y * 16 + x] = colours[(y / 8) * 2 + x / 8];
    }
    struct Case {
        const char* name;
        bool grey;
    };
    for (const Case& c : {Case{"colour", false}, Case{"greyscale", true}}) {
        const DecodedImage decoded = MustDecode(samples::Jpeg(image, c.grey));
        ASSERT_EQ(decoded.width, 16);
        ASSERT_EQ(decoded.height, 16);
        for (int i = 0; i < 256; ++i) {
            const uint32_t want = image.texels[i];
            const uint32_t got = decoded.texels[i];
            ASSERT_EQ(got >> 24, 0xFFu) << c.name << " texel " << i;
            for (int shift = 0; shift < 24; shift += 8) {
                // The greyscale file is compared on every channel with the original's green byte.
                const int wantChannel = int((c.grey ? want >> 8 : want >> shift) & 0xFF);
                EXPECT_NEAR(int((got >> shift) & 0xFF), wantChannel, TOLERANCE) << c.name << " texel " << i;
            }
        }
    }
}

// A legal progressive file of many scans is refused, since each scan is a
// pass over the whole image; ordinary progressive files still load.
TEST(DecodeImage, JpegWithTooManyScansIsRefused)
{
    DecodedImage image = samples::Image(16, 16, std::vector<uint32_t>(256));
    // Texel i has the value i in each of red, green and blue, so a texel's position can be read
    // from its value.
    for (int i = 0; i < 256; ++i) image.texels[i] = 0xFF000000u | uint32_t(i * 0x010101);
    struct Case {
        const char* name;
        int scans;  // 0: libjpeg's default script
        int written;
        bool decodes;
    };
    const Case cases[] = {
        {"default script", 0, 6, true},
        {"at the limit", MAX_JPEG_SCANS, MAX_JPEG_SCANS, true},
        {"one past the limit", MAX_JPEG_SCANS + 1, MAX_JPEG_SCANS + 1, false},
        {"127 scans", 127, 127, false},
    };
    for (const Case& c : cases) {
        const Bytes file = samples::ProgressiveJpeg(image, c.scans);
        int sosMarkers = 0;  // entropy-coded data stuffs every 0xFF byte, so FF DA is always a scan header
        for (size_t i = 0; i + 1 < file.size(); ++i) sosMarkers += file[i] == 0xFF && file[i + 1] == 0xDA;
        ASSERT_EQ(sosMarkers, c.written) << c.name;
        DecodedImage decoded;
        std::string error;
        EXPECT_EQ(DecodeImage(file.data(), file.size(), &decoded, &error), c.decodes) << c.name << ": " << error;
        if (c.decodes) {
            EXPECT_EQ(decoded.width, 16) << c.name;
            // Texel (5, 3) is index 3 * 16 + 5 = 53, allowed to be off by 2 after lossy coding.
            EXPECT_NEAR(int(samples::At(decoded, 5, 3) & 0xFF), 3 * 16 + 5, 2) << c.name;
        } else {
            EXPECT_NE(error.find("scans"), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(DecodeImage, ContentChoosesTheDecoderAndUnknownContentIsRefused)
{
    // A PNG is a PNG whatever it is called; text and a GIF signature are not images we read.
    const Bytes png = samples::Png(TranslucentSample());
    DecodedImage image;
    EXPECT_TRUE(DecodeImage(png.data(), png.size(), &image, nullptr));
    const Bytes unknown[] = {Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!', '!', '!', '!', '!'},
                             Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    for (const Bytes& file : unknown) {
        std::string error;
        EXPECT_FALSE(DecodeImage(file.data(), file.size(), &image, &error));
        EXPECT_NE(error.find("unknown image format"), std::string::npos) << error;
    }
    EXPECT_FALSE(DecodeImage(nullptr, 0, &image, nullptr));
}

TEST(DecodeImage, OversizedDimensionsAreRefusedBeforeDecoding)
{
    // Headers claiming 8193 texels on a side, with hardly any data behind them.
    Bytes bmp = samples::Bmp(samples::OpaqueSample());
    // Offset 18 is the info-header width, after the 14-byte file header and the 4-byte header
    // size.
    samples::Poke32(&bmp, 18, 8193);
    Bytes tga = samples::Tga(samples::OpaqueSample(), 24, false);
    // TGA stores the width at bytes 12-13 and the height at 14-15, little-endian, so this sets the
    // height.
    tga[14] = uint8_t(8193 & 0xFF);
    tga[15] = uint8_t(8193 >> 8);
    Bytes ppm;
    samples::PutBytes(&ppm, "P6 3 8193 255\n");
    // 64 bytes fall far short of the blocks an 8193 x 4 DXT1 image needs.
    Bytes dds = samples::Dds(8193, 4, samples::DDS_DXT1, Bytes(64));
    // PNG: big-endian width at byte 16 of the IHDR chunk, whose CRC covers bytes 12 to 28.
    Bytes png = samples::Png(samples::OpaqueSample());
    png[16] = 0;
    png[17] = 0;
    png[18] = uint8_t(8193 >> 8);
    png[19] = uint8_t(8193 & 0xFF);
    // The CRC is recomputed over the chunk type and its 13 data bytes, so the file is refused only
    // for its size, not its checksum; it is stored big-endian right after them, at byte 29.
    const uint32_t crc = uint32_t(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = uint8_t(crc >> (24 - 8 * i));
    // JPEG: big-endian height and width in the frame header (marker FF C0).
    DecodedImage block = samples::Image(8, 8, std::vector<uint32_t>(64, 0xFF808080u));
    Bytes jpeg = samples::Jpeg(block);
    // After FF C0, the frame header holds a 2-byte length, a 1-byte precision, then a 2-byte
    // height and a 2-byte width, so bytes i + 7 and i + 8 are the width.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 7] = uint8_t(8193 >> 8);
            jpeg[i + 8] = uint8_t(8193 & 0xFF);
            break;
        }
    }
    std::string error;
    DecodedImage image;
    for (const Bytes* file : {&bmp, &tga, &ppm, &dds, &png, &jpeg}) {
        EXPECT_FALSE(DecodeImage(file->data(), file->size(), &image, &error));
        // Every refusal must name the rejected size.
        EXPECT_NE(error.find("8193"), std::string::npos) << error;
    }
}

// Every prefix of each file is refused, and random damage to the header
// bytes never reads outside the file (checked by running under the address
// sanitizer) nor yields an image with a bad size.
class DamagedImages : public ::testing::Test {
protected:
    struct Sample {
        const char* name;
        Bytes file;
    };
    std::vector<Sample> Samples() const
    {
        const DecodedImage image = TranslucentSample();
        // One white texel in an otherwise flat block gives JPEG and packed TGA something other
        // than a single colour to store.
        DecodedImage block = samples::Image(8, 8, std::vector<uint32_t>(64, 0xFF336699u));
        block.texels[9] = 0xFFFFFFFFu;
        return {
            {"PNG", samples::Png(image)},
            {"JPEG", samples::Jpeg(block)},
            {"BMP", samples::Bmp(image, 32)},
            {"TGA", samples::Tga(image, 32, false)},
            {"TGA packed", samples::Tga(block, 24, true)},
            {"PPM", samples::Ppm(image)},
            {"DDS", samples::Dds(3, 2, samples::DDS_A8R8G8B8, samples::Words(image.texels))},
            {"DDS DXT5", samples::Dds(8, 8, samples::DDS_DXT5, Bytes(64, 0x5A))},
        };
    }
};

TEST_F(DamagedImages, EveryTruncationIsRefused)
{
    for (const Sample& s : Samples()) {
        ASSERT_FALSE(s.file.empty()) << s.name;
        // Lengths run from 0 up to one byte short of the whole file.
        for (size_t length = 0; length < s.file.size(); ++length) {
            // An exact-size heap copy, so a read past the end is caught.
            const Bytes cut(s.file.begin(), s.file.begin() + length);
            DecodedImage image;
            EXPECT_FALSE(DecodeImage(cut.data(), cut.size(), &image, nullptr)) << s.name << " cut to " << length;
        }
    }
}

TEST_F(DamagedImages, CorruptHeadersAreReadSafely)
{
    constexpr int TRIALS_PER_SAMPLE = 400;
    constexpr size_t HEADER_SPAN = 160;  // bytes that may be damaged
    // A fixed seed makes the damage the same on every run, so a failing trial can be reproduced.
    std::mt19937 random(20261214u);
    for (const Sample& s : Samples()) {
        // Damage stays within the first 160 bytes, or within the whole file if it is shorter.
        const size_t span = std::min(HEADER_SPAN, s.file.size());
        for (int trial = 0; trial < TRIALS_PER_SAMPLE; ++trial) {
            Bytes damaged = s.file;
            const int hits = 1 + int(random() % 4);
            for (int h = 0; h < hits; ++h) {
                const size_t at = random() % span;
                // Three kinds of damage: one flipped bit, a 0xFF byte, or a random byte.
                switch (random() % 3) {
                    case 0: damaged[at] ^= uint8_t(1u << (random() % 8)); break;
                    case 1: damaged[at] = 0xFF; break;
                    default: damaged[at] = uint8_t(random()); break;
                }
            }
            DecodedImage image;
            // A damaged file may still decode; when it does, each side must lie in 1 to 8192 and
            // the texel count must match.
            if (DecodeImage(damaged.data(), damaged.size(), &image, nullptr)) {
                EXPECT_GE(image.width, 1) << s.name << " trial " << trial;
                EXPECT_GE(image.height, 1) << s.name << " trial " << trial;
                EXPECT_LE(image.width, 8192) << s.name << " trial " << trial;
                EXPECT_LE(image.height, 8192) << s.name << " trial " << trial;
                EXPECT_EQ(image.texels.size(), size_t(image.width) * image.height) << s.name << " trial " << trial;
            }
        }
    }
}

TEST(EncodePng, RefusesAnImageWhoseTexelsDoNotMatchItsSize)
{
    Bytes png;
    // Three texels for a 3 x 2 image are refused, and so is an empty 0 x 0 image.
    EXPECT_FALSE(EncodePng(samples::Image(3, 2, {1, 2, 3}), &png));
    EXPECT_FALSE(EncodePng(samples::Image(0, 0, {}), &png));
}
