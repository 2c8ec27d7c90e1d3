// Standalone driver for the image-decode fuzz target: mutates small valid
// images of every format the decoder reads with a fixed seed for a bounded
// time.
//   image_decode_fuzz [--seconds S] [--iterations N] [--seed X]
#include <cstdint>
#include <vector>

#include "tests/fuzz/fuzz_kit.h"
#include "tests/platform/image_samples.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using samples::Bytes;

// Values at the edges of the header fields: sizes and sides around the
// largest side allowed, zero, negatives, bit counts, compression codes and
// the formats' four-character codes.
constexpr uint32_t EDGE_WORDS[] = {
    0u,     1u,     2u,     3u,     4u,          8u,          16u,         24u,
    32u,    124u,   255u,   256u,   8191u,       8192u,       8193u,       65535u,
    65536u, 0x20u,  0x28u,  0x36u,  0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu,
    0x31545844u /* DXT1 */, 0x33545844u /* DXT3 */, 0x35545844u /* DXT5 */, 0x20534444u /* "DDS " */,
};

// The valid images the mutations start from: each format and its variants.
std::vector<Bytes> SeedFiles()
{
    using namespace samples;
    const DecodedImage image = OpaqueSample();
    const DecodedImage square = Image(4, 4, std::vector<uint32_t>(16, 0x80402010u));
    std::vector<Bytes> files = {
        Bmp(image, 24), Bmp(image, 32), Bmp(image, 24, true),
        Tga(image, 24, false), Tga(image, 32, true), Tga(square, 32, true, true),
        Ppm(image), Png(image), Png(square), Jpeg(image), Jpeg(image, true),
        Dds(3, 2, DDS_A8R8G8B8, Words(image.texels)),
        Dds(4, 4, DDS_DXT1, Bytes(8, 0x55)), Dds(4, 4, DDS_DXT3, Bytes(16, 0xA5)),
        Dds(8, 4, DDS_DXT5, Bytes(32, 0x3C)),
    };
    Bytes rgb;
    for (uint32_t t : image.texels) rgb.insert(rgb.end(), {uint8_t(t), uint8_t(t >> 8), uint8_t(t >> 16)});
    files.push_back(Dds(3, 2, DDS_R8G8B8, rgb));
    return files;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<Bytes> seeds = SeedFiles();
    return fuzz::RunFor("image decode fuzz", fuzz::ParseOptions(argc, argv), [&](fuzz::Random& random) {
        Bytes file = seeds[random.Below(seeds.size())];
        for (size_t k = 1 + random.Below(6); k > 0; --k) fuzz::MutateBytes(file, random, EDGE_WORDS, 1 << 16);
        LLVMFuzzerTestOneInput(file.data(), file.size());
    });
}
