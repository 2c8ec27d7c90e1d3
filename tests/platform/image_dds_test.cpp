/*
 * Checks that DecodeImage reads DDS files into ARGB texels: uncompressed layouts described by
 * channel masks, narrow masks widened to eight bits, DXT1, DXT3 and DXT5 blocks, edge blocks cut
 * to the image size, and malformed headers refused with an error. Each test builds its file with
 * the samples helpers, decodes it, and compares the texels or the failure. ColourBlock and RowsOf
 * build the DXT colour blocks and the 4 x 4 texel sets the block tests expect.
 */
#include <gtest/gtest.h>

#include "platform/image.h"
#include "tests/platform/image_samples.h"

using samples::Bytes;
using samples::MustDecode;

namespace {

// The size is asserted first, so the loop never reads past either vector; mismatches are printed
// as hex ARGB words.
void ExpectTexels(const std::vector<uint32_t>& expected, const DecodedImage& actual, const char* what)
{
    ASSERT_EQ(actual.texels.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual.texels[i], expected[i]) << what << " texel " << i << std::hex << " got 0x"
                                                 << actual.texels[i] << " want 0x" << expected[i];
    }
}

// Colour end points: pure red and pure blue in 5:6:5.
constexpr uint16_t RED_565 = 0xF800, BLUE_565 = 0x001F;
// Texel i of a block takes index i % 4: rows 0, 1, 2, 3 across.
constexpr uint32_t INDICES_0123 = 0xE4E4E4E4u;

// A DXT colour block: two 16-bit end points followed by the 32-bit word of 2-bit indices, written
// by samples::Put16 and Put32.
Bytes ColourBlock(uint16_t c0, uint16_t c1, uint32_t indices)
{
    Bytes b;
    samples::Put16(&b, c0);
    samples::Put16(&b, c1);
    samples::Put32(&b, indices);
    return b;
}

// Repeats one 4-texel row four times, matching INDICES_0123, where every row of the block has the
// same indices.
std::vector<uint32_t> RowsOf(const uint32_t row[4])
{
    std::vector<uint32_t> texels;
    for (int y = 0; y < 4; ++y) texels.insert(texels.end(), row, row + 4);
    return texels;
}

}  // namespace

TEST(DecodeImage, DdsUncompressedMasksGiveArgb)
{
    const std::vector<uint32_t> argb = {0x80FF0000u, 0xFF00FF00u, 0x000000FFu, 0x40102030u};
    // The same texels as A8B8G8R8 words (red in the low byte).
    std::vector<uint32_t> abgr;
    // Swaps the red and blue bytes: 0x40102030 becomes 0x40302010.
    for (uint32_t t : argb) abgr.push_back((t & 0xFF00FF00u) | (t >> 16 & 0xFF) | (t & 0xFF) << 16);
    Bytes rgb24;
    // Three bytes per texel, blue first: 0x80FF0000 is stored as 00 00 FF and loses its alpha,
    // hence the opaque expectation.
    for (uint32_t t : argb) rgb24.insert(rgb24.end(), {uint8_t(t), uint8_t(t >> 8), uint8_t(t >> 16)});
    std::vector<uint32_t> opaque;
    for (uint32_t t : argb) opaque.push_back(t | 0xFF000000u);

    const samples::DdsFormat x8r8g8b8{0x40, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}};  // no alpha flag
    const samples::DdsFormat a8b8g8r8{0x41, 0, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}};
    struct Case {
        const char* name;
        Bytes file;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"A8R8G8B8", samples::Dds(2, 2, samples::DDS_A8R8G8B8, samples::Words(argb)), argb},
        {"X8R8G8B8 ignores the top byte", samples::Dds(2, 2, x8r8g8b8, samples::Words(argb)), opaque},
        {"A8B8G8R8", samples::Dds(2, 2, a8b8g8r8, samples::Words(abgr)), argb},
        {"R8G8B8", samples::Dds(2, 2, samples::DDS_R8G8B8, rgb24), opaque},
    };
    for (const Case& c : cases) {
        const DecodedImage image = MustDecode(c.file);
        EXPECT_EQ(image.width, 2) << c.name;
        EXPECT_EQ(image.height, 2) << c.name;
        ExpectTexels(c.expected, image, c.name);
    }
}

TEST(DecodeImage, DdsNarrowMasksWidenToEightBits)
{
    // A 16-bit-per-channel layout is not offered, but a 32-bit word with
    // 2:10:10:10 fields is: 10-bit fields keep their top 8 bits, the 2-bit
    // alpha repeats (binary 10 -> 10101010).
    const samples::DdsFormat a2r10g10b10{0x41, 0, 32, {0x3FF00000u, 0xFFC00u, 0x3FFu, 0xC0000000u}};
    // Alpha 2 repeats to 0xAA, red 0x3FF keeps 0xFF, green 0x200 gives 0x80, and blue 0x004 gives
    // 0x01 (0x004 >> 2).
    const uint32_t word = 2u << 30 | 0x3FFu << 20 | 0x200u << 10 | 0x004u;
    const DecodedImage image = MustDecode(samples::Dds(1, 1, a2r10g10b10, samples::Words({word})));
    ExpectTexels({0xAAFF8001u}, image, "A2R10G10B10");
}

TEST(DecodeImage, DxtBlocksDecodeExactly)
{
    // Red and blue end points: two thirds are 0xAA/0x55, the half 0x80.
    const uint32_t fourColours[4] = {0xFFFF0000u, 0xFF0000FFu, 0xFFAA0055u, 0xFF5500AAu};
    // With c0 < c1, DXT1 offers the two end points, their half (0x80 red, 0x80 blue) and
    // transparent black.
    const uint32_t threeColours[4] = {0xFF0000FFu, 0xFFFF0000u, 0xFF800080u, 0x00000000u};

    // DXT3: alpha nibble i / 15 * 255 = 17 * i for texel i.
    Bytes dxt3;
    // Byte i holds texel 2i in its low nibble and texel 2i + 1 in its high nibble, so texel t gets
    // nibble t and texel 15 gets alpha 255.
    for (int i = 0; i < 8; ++i) dxt3.push_back(uint8_t((2 * i) | (2 * i + 1) << 4));
    const Bytes dxt3Colour = ColourBlock(BLUE_565, RED_565, INDICES_0123);  // four colours even when c0 < c1
    dxt3.insert(dxt3.end(), dxt3Colour.begin(), dxt3Colour.end());
    std::vector<uint32_t> dxt3Expected;
    // c0 is blue here, so index 0 is blue and index 2 lies one third of the way from blue toward
    // red.
    const uint32_t swappedFour[4] = {0xFF0000FFu, 0xFFFF0000u, 0xFF5500AAu, 0xFFAA0055u};
    for (uint32_t i = 0; i < 16; ++i) dxt3Expected.push_back((swappedFour[i % 4] & 0xFFFFFFu) | (17 * i) << 24);

    // DXT5: texel i takes alpha index i % 8 (3 bits each, 48 bits).
    auto dxt5Block = [](uint8_t a0, uint8_t a1) {
        Bytes b = {a0, a1};
        uint64_t bits = 0;
        // Texel i sits at bits 3i to 3i + 2, written out little-endian over six bytes.
        for (int i = 0; i < 16; ++i) bits |= uint64_t(i % 8) << (3 * i);
        for (int i = 0; i < 6; ++i) b.push_back(uint8_t(bits >> (8 * i)));
        // Red for both end points and index 0 everywhere, so every texel is red and only alpha
        // varies.
        const Bytes colour = ColourBlock(RED_565, RED_565, 0);
        b.insert(b.end(), colour.begin(), colour.end());
        return b;
    };
    // a0 = 255 > a1 = 0 selects eight alphas; index 2 is 6/7 * 255 = 218.6, rounded to 219.
    const uint32_t eightAlphas[8] = {255, 0, 219, 182, 146, 109, 73, 36};  // (7 - i) / 7 steps, rounded
    // a0 = 0 <= a1 = 255 selects six alphas, with indices 6 and 7 fixed at 0 and 255.
    const uint32_t sixAlphas[8] = {0, 255, 51, 102, 153, 204, 0, 255};     // fifths, then 0 and 255
    std::vector<uint32_t> dxt5Eight, dxt5Six;
    for (int i = 0; i < 16; ++i) {
        dxt5Eight.push_back(0xFF0000u | eightAlphas[i % 8] << 24);
        dxt5Six.push_back(0xFF0000u | sixAlphas[i % 8] << 24);
    }

    struct Case {
        const char* name;
        Bytes file;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"DXT1 four colours", samples::Dds(4, 4, samples::DDS_DXT1, ColourBlock(RED_565, BLUE_565, INDICES_0123)),
         RowsOf(fourColours)},
        {"DXT1 three colours and transparent",
         samples::Dds(4, 4, samples::DDS_DXT1, ColourBlock(BLUE_565, RED_565, INDICES_0123)), RowsOf(threeColours)},
        {"DXT3", samples::Dds(4, 4, samples::DDS_DXT3, dxt3), dxt3Expected},
        {"DXT5 eight alphas", samples::Dds(4, 4, samples::DDS_DXT5, dxt5Block(255, 0)), dxt5Eight},
        {"DXT5 six alphas", samples::Dds(4, 4, samples::DDS_DXT5, dxt5Block(0, 255)), dxt5Six},
    };
    for (const Case& c : cases) ExpectTexels(c.expected, MustDecode(c.file), c.name);
}

TEST(DecodeImage, DxtEdgeBlocksAreCutToTheImage)
{
    // 5 x 5 texels take 2 x 2 blocks: red, blue, white, black in block order.
    Bytes blocks;
    for (uint16_t c : {RED_565, BLUE_565, uint16_t(0xFFFF), uint16_t(0x0000)}) {
        // Each block uses one colour for both end points and index 0 throughout, so the whole
        // block is flat.
        const Bytes b = ColourBlock(c, c, 0);
        blocks.insert(blocks.end(), b.begin(), b.end());
    }
    const DecodedImage image = MustDecode(samples::Dds(5, 5, samples::DDS_DXT1, blocks));
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 5);
    // At takes x, then y. (3, 3) is the last texel of block 0; (4, 0), (0, 4) and (4, 4) fall in
    // the one-texel strips of blocks 1, 2 and 3 that survive the cut.
    EXPECT_EQ(samples::At(image, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(samples::At(image, 4, 0), 0xFF0000FFu);
    EXPECT_EQ(samples::At(image, 0, 4), 0xFFFFFFFFu);
    EXPECT_EQ(samples::At(image, 4, 4), 0xFF000000u);
}

TEST(DecodeImage, DdsBadHeadersAreRefused)
{
    const Bytes block = ColourBlock(RED_565, BLUE_565, 0);
    // Patches one 32-bit field of an otherwise valid 4 x 4 DXT1 file, so only that field is wrong.
    auto withField = [&](size_t offset, uint32_t value) {
        Bytes file = samples::Dds(4, 4, samples::DDS_DXT1, block);
        samples::Poke32(&file, offset, value);
        return file;
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    // Offsets follow the DDS header after the four-byte magic: header size at 4, height at 12,
    // width at 16, pixel format size at 76, and its four-character code at 84.
    const Case cases[] = {
        {"header size 100", withField(4, 100)},
        {"pixel format size 0", withField(76, 0)},
        {"width 0", withField(16, 0)},
        {"height 0x7FFFFFFF", withField(12, 0x7FFFFFFFu)},
        {"width 8192, data for 4", withField(16, 8192)},
        {"DXT2", withField(84, samples::FourCc("DXT2"))},
        {"DX10 header", withField(84, samples::FourCc("DX10"))},
        {"16-bit RGB", samples::Dds(1, 1, {0x40, 0, 16, {0xF800, 0x7E0, 0x1F, 0}}, Bytes(2))},
        {"split mask", samples::Dds(1, 1, {0x40, 0, 32, {0xF0F000, 0xFF00, 0xFF, 0}}, Bytes(4))},
        {"no RGB flag", samples::Dds(1, 1, {0x0, 0, 32, {0xFF0000, 0xFF00, 0xFF, 0}}, Bytes(4))},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(DecodeImage(c.file.data(), c.file.size(), &image, &error)) << c.name;
        // Every refusal must also say why.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
