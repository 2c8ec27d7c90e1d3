// The demo data set made at build time: every texture, bitmap and wave the
// program asks for is there in the form its loaders expect, and making the
// set again gives the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "platform/image.h"

namespace {

namespace fs = std::filesystem;

// All paths hang off VARNHOLD_BINARY_DIR, which the build has to define; textures are looked up in
// the run folder, bitmaps and waves in the resource folder, and kGenerator is the tool that writes
// both.
const fs::path kRunDir = fs::path(VARNHOLD_BINARY_DIR) / "run";
const fs::path kResourceDir = fs::path(VARNHOLD_BINARY_DIR) / "tools" / "datagen" / "resources";
const fs::path kGenerator = fs::path(VARNHOLD_BINARY_DIR) / "tools" / "datagen" / "varnhold_datagen";

// Every name the program loads, as it asks for it.
const char* const kTextureFiles[] = {
    // scene
    "blank", "earth", "trackside1", "smoke", "vapour", "cabgen2", "cabgen4",
    "track1A", "track1B", "track1C", "track2A", "track2B", "track2C", "track3A", "track3B", "track3C",
    "track4A", "track4B", "track4C", "track5C", "track6C", "track7C", "track8C",
    "track9A", "track9B", "track9C", "track10A", "track10B", "track10C", "track11A", "track11B", "track11C",
    "track12C", "track13A", "track13B", "track13C", "track14A", "track14B", "track14C", "track15C",
    "track19C", "track20A", "track20B", "track20C",
    // vehicles and cabs
    "loco001a", "loco001b", "loco001c", "loco001d", "Loco101a",
    "cab001a", "cab001b", "cab001c", "cab001d", "cab101a",
    "stoc001", "stoc002", "stoc003", "stoc004", "stoc005", "stoc006", "stoc007",
    // lineside objects and landmarks
    "objects1", "objects2", "treeshadow", "flora1", "flora2", "landmarke",
    "tree1", "tree2", "tree3", "tree4", "tree5", "tree6", "tree7", "tree8", "tree9", "tree10", "tree11", "tree12",
};

// A zero width skips the size check entirely, height included, since only the width is tested
// before comparing.
struct BitmapSize {
    const char* name;
    int width, height; // 0: any
};
const BitmapSize kBitmaps[] = {
    {"background0", 0, 0}, {"background1", 0, 0}, {"background2", 0, 0}, {"background3", 0, 0},
    {"background4", 0, 0}, {"background5", 0, 0}, {"background6", 0, 0}, {"background7", 0, 0},
    {"background8", 0, 0}, {"background9", 0, 0}, {"background10", 0, 0}, {"background11", 0, 0},
    {"terrainA", 0, 0}, {"terrainA2B", 0, 0}, {"terrainB", 0, 0}, {"terrainB2C", 0, 0}, {"terrainC", 0, 0},
    {"horizon", 0, 0}, {"logo", 512, 128},
    {"cabgen1", 512, 512}, {"cabgen3", 512, 512}, {"cabgen5", 512, 512},
    {"landmarka", 512, 512}, {"landmarkb", 512, 512}, {"landmarkc", 512, 512}, {"landmarkd", 512, 256},
};

struct WaveKind {
    const char* name;
    bool loops; // played looping: must join its end to its start without a click
};
// Waves are read from the resource folder as name.wav; the ones marked as looping are also checked
// by LoopsJoinWithoutAClick.
const WaveKind kWaves[] = {
    // spoken words
    {"zero", false}, {"one", false}, {"two", false}, {"three", false}, {"four", false}, {"five", false},
    {"six", false}, {"seven", false}, {"eight", false}, {"nine", false}, {"point", false}, {"speechon", false},
    {"speechoff", false}, {"regulator", false}, {"reverser", false}, {"trainbrake", false}, {"percent", false},
    {"auto", false}, {"manual", false}, {"distance", false}, {"kilometers", false}, {"velocity", false},
    {"kph", false}, {"minus", false}, {"boilerpressure", false}, {"psi", false}, {"release", false},
    {"hold", false}, {"apply", false}, {"emergency", false}, {"waterlevel", false}, {"trainpipe", false},
    {"chamber", false}, {"iom", false}, {"lsinjector", false}, {"rassister", false}, {"blower", false},
    {"gshaker", false}, {"stoker", false}, {"esinjector", false}, {"sander", false}, {"dynamo", false},
    {"drifter", false}, {"ejector", false}, {"ccocks", false}, {"left", false}, {"right", false},
    {"back", false}, {"front", false}, {"finecoal", false}, {"fdposition", false}, {"locobrake", false},
    {"trainnumber", false}, {"unitnumber", false}, {"no", false}, {"cabview", false}, {"outsideview", false},
    {"tracksideview", false}, {"throttle", false}, {"dynamicbrake", false}, {"notch", false},
    {"directcurrent", false}, {"kilopascal", false}, {"setup", false}, {"up", false}, {"down", false},
    {"neutral", false}, {"on", false}, {"off", false},
    // locomotive, train and scene sounds
    {"chug0", false}, {"chug1", false}, {"chug2", false}, {"chug3", false}, {"chug4", false}, {"chug5", false},
    {"chug6", false}, {"chug7", false}, {"chug8", false}, {"chug9", false}, {"chug10", false}, {"chug11", false},
    {"whistle", true}, {"horn1", true}, {"horn2", true}, {"tracksound1", false}, {"tracksound2", false},
    {"wind", true}, {"click1", false}, {"click2", false}, {"steam", true}, {"noise", true}, {"coach", true},
    {"brake1", true}, {"brake2", true}, {"diesel1", true}, {"diesel2", true}, {"diesel3", true},
};

std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Little-endian readers for header fields; byte 3 is widened to uint32_t before its shift so a set
// top bit does not land in an int's sign bit. Bytes 20 00 00 00 give 32.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; }
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The texture file as the program finds it: name.tex first, else name.dds.
fs::path TexturePath(const std::string& name)
{
    fs::path tex = kRunDir / (name + ".tex");
    return fs::exists(tex) ? tex : kRunDir / (name + ".dds");
}

// The image as the program's texture loader decodes it, or fails the test.
DecodedImage Decode(const fs::path& path)
{
    std::vector<uint8_t> file = ReadAll(path);
    DecodedImage image;
    std::string error;
    // EXPECT rather than ASSERT: a failed decode is recorded and a default image is returned, so
    // callers check for empty texels before indexing into it.
    EXPECT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << path << ": " << error;
    return image;
}

// Takes alpha as the top byte of a 32-bit texel stored row by row, width texels per row; there is
// no bounds check, so x and y must lie inside the image.
uint8_t Alpha(const DecodedImage& image, int x, int y) { return uint8_t(image.texels[size_t(y) * image.width + x] >> 24); }

// Requires more than 8 bytes but compares only the first four signature bytes.
bool IsPng(const std::vector<uint8_t>& b) { return b.size() > 8 && std::memcmp(b.data(), "\x89PNG", 4) == 0; }

TEST(DemoTextures, EveryTextureFileIsThereAsPngOrUncompressedDds)
{
    for (const char* name : kTextureFiles) {
        SCOPED_TRACE(name);
        fs::path path = TexturePath(name);
        // ASSERT stops this test at the first missing name instead of trying to read and decode a
        // file that is not there.
        ASSERT_TRUE(fs::exists(path));
        std::vector<uint8_t> file = ReadAll(path);
        // A .tex file must hold PNG data under its own extension; otherwise the DDS branch needs
        // at least 128 bytes, the 4-byte magic plus the 124-byte header.
        if (path.extension() == ".tex") {
            EXPECT_TRUE(IsPng(file));
        } else {
            ASSERT_GE(file.size(), 128u);
            EXPECT_EQ(0, std::memcmp(file.data(), "DDS ", 4));
            // Offset 88 is the pixel format's bit-count field: 4 bytes of magic, then 84 bytes
            // into the header.
            EXPECT_EQ(32u, Le32(file, 88)); // uncompressed 32-bit texels
        }
        DecodedImage image = Decode(path);
        EXPECT_GT(image.width, 0);
        // The decoded buffer must hold exactly width × height texels, so 256 × 128 gives 32768.
        EXPECT_EQ(size_t(image.width) * image.height, image.texels.size());
    }
}

TEST(DemoTextures, SomeTexturesComeAsDdsOnly)
{
    int dds = 0;
    for (const char* name : kTextureFiles)
        if (!fs::exists(kRunDir / (std::string(name) + ".tex"))) ++dds;
    EXPECT_GE(dds, 2);
}

TEST(DemoTextures, ParticleAtlasesAreTransparentAtTexelZero)
{
    for (const char* name : {"smoke", "vapour"}) {
        SCOPED_TRACE(name);
        DecodedImage atlas = Decode(TexturePath(name));
        ASSERT_FALSE(atlas.texels.empty());
        // The first texel must have alpha 0; the next check samples width/8, height/16, the middle
        // of a cell a quarter wide and an eighth high, which is texel (64, 64) in a 512 × 1024
        // atlas.
        EXPECT_EQ(0, Alpha(atlas, 0, 0));
        // The puffs themselves are there: the centre of cell 0 is opaque enough.
        EXPECT_GT(Alpha(atlas, atlas.width / 8, atlas.height / 16), 128);
    }
}

TEST(DemoTextures, TrackRailLayersAreCutOut)
{
    // Plain track: the rails cover a small share of the tile, the rest is
    // fully transparent for the alpha test.
    DecodedImage rails = Decode(TexturePath("track1A"));
    ASSERT_FALSE(rails.texels.empty());
    // Alpha above 64 counts as opaque, the same threshold the shadow test treats as passing the
    // alpha test; alpha from 1 to 64 counts as neither.
    size_t opaque = 0, clear = 0;
    for (uint32_t texel : rails.texels) {
        opaque += (texel >> 24) > 64;
        clear += (texel >> 24) == 0;
    }
    EXPECT_GT(opaque, 0u);
    // Opaque texels must be fewer than a fifth of the fully clear ones: 1000 opaque texels need
    // more than 5000 clear ones.
    EXPECT_LT(opaque * 5, clear);
    // Every texel of blank must have alpha zero; ASSERT ends the test at the first one that does
    // not.
    for (uint32_t texel : Decode(TexturePath("blank")).texels) ASSERT_EQ(0u, texel >> 24);
}

// Texel at texture coordinates (u, v), as a sampler at that point sees it.
uint32_t TexelAt(const DecodedImage& image, float u, float v)
{
    // Truncates u × size to an index and clamps to the last texel, so width 256 with u 0.9961
    // gives 255, and u 1 gives 256, clamped to 255.
    int x = std::min(image.width - 1, int(u * image.width)), y = std::min(image.height - 1, int(v * image.height));
    return image.texels[size_t(y) * image.width + x];
}

TEST(DemoTextures, GroundShadowTexelsAreDarkAndTranslucent)
{
    struct ShadowTexel {
        const char* texture;
        float u, v;
    };
    // Each entry is a point where a drop shadow is painted; the texture is decoded afresh for
    // every entry, objects1 three times.
    const ShadowTexel shadows[] = {
        {"loco001a", 0.0859f, 0.0078f}, {"loco001d", 0.9102f, 0.2578f}, {"Loco101a", 0.9961f, 0.0215f},
        {"stoc001", 0.9766f, 0.9922f},  {"stoc002", 0.9766f, 0.9844f},  {"stoc006", 0.996f, 0.9766f},
        {"objects1", 0.9922f, 0.9922f}, {"objects1", 0.4f, 0.25f},      {"objects1", 0.4f, 0.57f},
    };
    for (const ShadowTexel& t : shadows) {
        SCOPED_TRACE(std::string(t.texture) + " at " + std::to_string(t.u) + ", " + std::to_string(t.v));
        uint32_t texel = TexelAt(Decode(TexturePath(t.texture)), t.u, t.v);
        EXPECT_GT(texel >> 24, 64u);   // passes the alpha test
        EXPECT_LT(texel >> 24, 200u);  // but lets the ground show through
        // Bits 8 to 15 must stay under 40, keeping that colour byte dark.
        EXPECT_LT((texel >> 8) & 0xFF, 40u);
    }
}

TEST(DemoTextures, WheelFacesAreCutOut)
{
    // Each wheel face region: open at its corner, solid at its hub.
    struct WheelRegion {
        const char* texture;
        float u0, v0, u1, v1;
    };
    // Each region runs from u0, v0 to u1, v1 in texture coordinates.
    const WheelRegion wheels[] = {
        {"loco001d", 0, 0, 0.25f, 0.25f},          {"loco001d", 0, 0.25f, 0.125f, 0.375f},
        {"Loco101a", 0.7959f, 0.6738f, 0.8574f, 0.7969f}, {"stoc001", 0, 0.875f, 0.125f, 1},
        {"stoc003", 0, 0.75f, 0.125f, 1},           {"stoc007", 0.7959f, 0.6738f, 0.8574f, 0.7969f},
    };
    for (const WheelRegion& w : wheels) {
        SCOPED_TRACE(w.texture);
        DecodedImage image = Decode(TexturePath(w.texture));
        // Sampling 0.002 in from the corner keeps the point inside the region after truncation;
        // the corner must be fully transparent and the centre fully opaque.
        EXPECT_EQ(0u, TexelAt(image, w.u0 + 0.002f, w.v0 + 0.002f) >> 24);
        EXPECT_EQ(255u, TexelAt(image, (w.u0 + w.u1) / 2, (w.v0 + w.v1) / 2) >> 24);
    }
}

TEST(DemoTextures, LocomotiveCabSideWindowsAreOpen)
{
    // The steam cab view's eye leans out beside the locomotive's outer cab
    // wall and looks into the cab through its side window: open at the
    // middle of each window, solid wall below it.
    DecodedImage walls = Decode(TexturePath("loco001b"));
    ASSERT_FALSE(walls.texels.empty());
    // The two u values fall in the middles of the two side windows; v 0.244 lies inside the
    // windows and 0.32 in the wall below them.
    for (float u : {0.108f, 0.648f}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(0u, TexelAt(walls, u, 0.244f) >> 24);
        EXPECT_EQ(255u, TexelAt(walls, u, 0.32f) >> 24);
    }
}

TEST(DemoBitmaps, EveryBitmapIs24BitWithItsSize)
{
    for (const BitmapSize& b : kBitmaps) {
        SCOPED_TRACE(b.name);
        std::vector<uint8_t> file = ReadAll(kResourceDir / (std::string(b.name) + ".bmp"));
        ASSERT_GE(file.size(), 54u);
        EXPECT_EQ('B', file[0]);
        EXPECT_EQ('M', file[1]);
        // Offsets follow the 54-byte BMP header: width at 18, height at 22, bits per pixel at 28.
        EXPECT_EQ(24, Le16(file, 28));
        int width = int(Le32(file, 18)), height = int(Le32(file, 22));
        if (b.width) {
            EXPECT_EQ(b.width, width);
            EXPECT_EQ(b.height, height);
        }
        // Rows of 3-byte pixels are padded to a multiple of 4 bytes, with nothing between the
        // header and the pixels: width 5 gives 15 + 3 = 18, masked down to 16, so a 5 × 2 bitmap
        // is 54 + 32 = 86 bytes.
        EXPECT_EQ(54u + size_t((width * 3 + 3) & ~3) * height, file.size());
        // The same decoder used for textures must report the size the header gives.
        DecodedImage image = Decode(kResourceDir / (std::string(b.name) + ".bmp"));
        EXPECT_EQ(width, image.width);
        EXPECT_EQ(height, image.height);
    }
}

TEST(DemoWaves, EveryWaveIs16BitMonoPcmAtItsRate)
{
    for (const WaveKind& k : kWaves) {
        SCOPED_TRACE(k.name);
        std::vector<uint8_t> file = ReadAll(kResourceDir / (std::string(k.name) + ".wav"));
        // 46 bytes covers the 44-byte header plus one sample.
        ASSERT_GE(file.size(), 46u);
        EXPECT_EQ(0, std::memcmp(file.data(), "RIFF", 4));
        // WAVE and the fmt chunk id sit side by side at offset 8, so the fmt chunk must come first
        // with no chunk before it.
        EXPECT_EQ(0, std::memcmp(file.data() + 8, "WAVEfmt ", 8));
        EXPECT_EQ(1, Le16(file, 20));  // PCM
        EXPECT_EQ(1, Le16(file, 22));  // mono
        // Every wave is at 22050 Hz except diesel1, which is at 44100 Hz.
        EXPECT_EQ(std::string(k.name) == "diesel1" ? 44100u : 22050u, Le32(file, 24));
        EXPECT_EQ(16, Le16(file, 34));
        EXPECT_EQ(0, std::memcmp(file.data() + 36, "data", 4));
        uint32_t bytes = Le32(file, 40);
        // The data chunk must run exactly to the end of the file, with nothing after it.
        EXPECT_EQ(file.size(), 44u + bytes);
        EXPECT_GT(bytes, 2000u); // at least about 45 ms of sound
        const WAVEFORMATEX* format = nullptr;
        const BYTE* data = nullptr;
        DWORD dataSize = 0;
        // The program's own wave parser must accept the file and report the same data length the
        // header gives.
        EXPECT_TRUE(ParseWaveImage(file.data(), DWORD(file.size()), &format, &data, &dataSize));
        EXPECT_EQ(bytes, dataSize);
    }
}

TEST(DemoWaves, LoopsJoinWithoutAClick)
{
    for (const WaveKind& k : kWaves) {
        if (!k.loops) continue;
        SCOPED_TRACE(k.name);
        std::vector<uint8_t> file = ReadAll(kResourceDir / (std::string(k.name) + ".wav"));
        // n counts 16-bit samples after the 44-byte header; s(i) reads sample i as signed, so
        // bytes FF FF give -1.
        size_t n = (file.size() - 44) / 2;
        ASSERT_GT(n, 1000u);
        auto s = [&](size_t i) { return int(int16_t(Le16(file, 44 + 2 * i))); };
        // The step from the last sample to the first is no bigger than the
        // biggest step inside the sound.
        int largest = 0;
        // If the sound never moves more than 300 between neighbouring samples, the last and first
        // samples may differ by at most 300.
        for (size_t i = 1; i < n; ++i) largest = std::max(largest, std::abs(s(i) - s(i - 1)));
        EXPECT_LE(std::abs(s(0) - s(n - 1)), largest);
    }
}

TEST(DemoDataSet, MakingItAgainGivesTheSameBytes)
{
    // The process id keeps concurrent runs apart, and remove_all clears any folder left over by an
    // earlier run that had the same id.
    fs::path dir = fs::temp_directory_path() / ("varnhold_datagen_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string cmd = kGenerator.string() + " --resources " + (dir / "res").string() + " --run " + (dir / "run").string();
    // The generator writes into fresh res and run folders inside the temporary folder; a nonzero
    // exit status ends the test at once.
    ASSERT_EQ(0, std::system(cmd.c_str()));
    size_t compared = 0;
    // Each freshly made file is compared byte for byte with its namesake in the build's folder;
    // only the top level is walked, and files found only in the build's folders are not checked.
    for (const auto& [made, built] : {std::pair{dir / "res", kResourceDir}, std::pair{dir / "run", kRunDir}})
        for (const auto& entry : fs::directory_iterator(made)) {
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(built / entry.path().filename()));
            ++compared;
        }
    // More than 200 compared files keeps a generator that exits with 0 but writes few files from
    // passing.
    EXPECT_GT(compared, 200u);
    // This cleanup runs only when no ASSERT has stopped the test earlier.
    fs::remove_all(dir);
}

} // namespace
