// Writes the fuzz targets' seed corpora (tests/fuzz/corpus/<target>/):
// small valid inputs of each kind, built by the tests' own sample makers.
//   fuzz_seeds CORPUS_FOLDER
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/config.h"
#include "tests/fuzz/route_load_fuzz.h"
#include "tests/platform/image_samples.h"
#include "tests/route/route_test_files.h"

namespace {

using samples::Bytes;
namespace fs = std::filesystem;

// Creates the folder and its parents if needed, then writes the bytes through a temporary stream,
// which is flushed and closed when the statement ends; an existing file of that name is
// overwritten.
void Write(const fs::path& folder, const std::string& name, const Bytes& bytes)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Appends the value's raw object bytes in host byte order, padding included, so a struct lands
// exactly as it lies in memory; a uint32_t adds four bytes.
template <typename T>
void Append(Bytes& bytes, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof value);
}

// The second and third seeds share one set of files, so the landmark file is dropped only after
// the full seed is written; with it reset, EncodeFuzzInput writes FUZZ_FILE_MISSING as that file's
// length and no bytes for it.
void RouteSeeds(const fs::path& folder)
{
    Write(folder, "sample", EncodeFuzzInput(SampleRouteFiles().images));
    RouteFiles files;
    files.Curve({0, 17999, 0.0002f, 100, 100}).Gradient({0, 17999, 0.0f});
    files.Edit(LaneRun(2, 0, 17999, LANE_PLAIN)).Edit(Turnout(EDIT_TURNOUT_FIRST + 1, 2, 200));
    files.Edit(TerrainPatch(10, 20, 0, 20, 1.0f, 2.0f, 3.0f, 4.0f));
    files.Object(MakeObject(0, 101, 30, 2, 5)).Object(MakeObject(2, 250, 31, -20, 0, 1));
    Write(folder, "curve-turnout-patch", EncodeFuzzInput(files.images));
    files.images[4].reset();  // "5.dtb" missing
    Write(folder, "landmarks-missing", EncodeFuzzInput(files.images));
}

// One small valid image per format and variant the decoder reads, so mutations start from inputs
// that get past each header check.
void ImageSeeds(const fs::path& folder)
{
    using namespace samples;
    const DecodedImage image = OpaqueSample();
    const DecodedImage square = Image(4, 4, std::vector<uint32_t>(16, 0x80402010u));
    Write(folder, "bmp24", Bmp(image, 24));
    Write(folder, "bmp32-top-down", Bmp(image, 32, true));
    Write(folder, "tga32-packed", Tga(square, 32, true, true));
    Write(folder, "ppm", Ppm(image));
    Write(folder, "png", Png(square));
    Write(folder, "jpeg", Jpeg(image));
    Write(folder, "jpeg-grey", Jpeg(image, true));
    Write(folder, "dds-argb", Dds(3, 2, DDS_A8R8G8B8, Words(image.texels)));
    // A DXT1 block covers 4 x 4 texels in 8 bytes, so 4 x 4 needs one block; DXT5 blocks are 16
    // bytes, so 8 x 4 needs two, 32 bytes.
    Write(folder, "dds-dxt1", Dds(4, 4, DDS_DXT1, Bytes(8, 0x55)));
    Write(folder, "dds-dxt5", Dds(8, 4, DDS_DXT5, Bytes(32, 0x3C)));
}

// A RIFF WAVE image: the chunks in the order given.
Bytes Wave(const std::vector<std::pair<std::string, Bytes>>& chunks)
{
    // Each chunk is its four-character id, a 32-bit length and its data, plus one pad byte after
    // odd-length data that the length does not count.
    Bytes body;
    for (const auto& [id, data] : chunks) {
        body.insert(body.end(), id.begin(), id.end());
        Append(body, static_cast<uint32_t>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        if (data.size() & 1) body.push_back(0);
    }
    Bytes wave = {'R', 'I', 'F', 'F'};
    // The RIFF size counts the "WAVE" tag and the body: for mono8, fmt is 8 + 16 and data 8 + 64,
    // a body of 96, so the size is 100.
    Append(wave, static_cast<uint32_t>(body.size() + 4));
    wave.insert(wave.end(), {'W', 'A', 'V', 'E'});
    wave.insert(wave.end(), body.begin(), body.end());
    return wave;
}

// A PCM (tag 1) format chunk: block align is channels x bits / 8 and byte rate is rate x align, so
// stereo 16-bit at 44100 gives 4 and 176400; withExtraSize adds a zero extra-size word, making 18
// bytes instead of 16.
Bytes Format(uint16_t channels, uint32_t rate, uint16_t bits, bool withExtraSize = false)
{
    Bytes format;
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    Append(format, uint16_t{1});
    Append(format, channels);
    Append(format, rate);
    Append(format, rate * align);
    Append(format, align);
    Append(format, bits);
    if (withExtraSize) Append(format, uint16_t{0});
    return format;
}

Bytes Samples(size_t bytes)
{
    Bytes samples(bytes);
    // Filler that varies byte to byte: i x 37 kept to 8 bits, so byte 7 is 259 mod 256 = 3.
    for (size_t i = 0; i < bytes; ++i) samples[i] = static_cast<uint8_t>(i * 37);
    return samples;
}

void WaveSeeds(const fs::path& folder)
{
    // The seeds vary chunk order: data before fmt, an odd-length LIST chunk whose pad byte must be
    // skipped, and an unknown fact chunk between fmt and data.
    Write(folder, "mono8", Wave({{"fmt ", Format(1, 22050, 8)}, {"data", Samples(64)}}));
    Write(folder, "stereo16", Wave({{"fmt ", Format(2, 44100, 16, true)}, {"data", Samples(128)}}));
    Write(folder, "data-first", Wave({{"data", Samples(32)}, {"fmt ", Format(1, 11025, 16)}}));
    Write(folder, "odd-chunk-between",
          Wave({{"LIST", Samples(5)}, {"fmt ", Format(2, 22050, 8)}, {"fact", Samples(4)}, {"data", Samples(40)}}));
}

void ConfigSeeds(const fs::path& folder)
{
    auto record = [](const ConfigRecord& config) {
        Bytes bytes;
        Append(bytes, config);
        return bytes;
    };
    // The raw bytes of a whole ConfigRecord; no-marker puts 0.5f where kConfigMarker goes, and
    // cut-short keeps only the first 24 bytes of this record.
    const ConfigRecord saved{kConfigMarker, 0, 800, 600, 22, 2, -120, 110, 500, 20};
    Write(folder, "full-screen", record(saved));
    Write(folder, "window-defaults", record({kConfigMarker, 1, 640, 480, 23, 0, 0, 77, 200, 40}));
    Write(folder, "out-of-range", record({kConfigMarker, 7, 1024, 768, 22, 1, 9000, -5, 0, 1000}));
    Write(folder, "no-marker", record({0.5f, 0, 800, 600, 22, 4, 100, 60, 300, 50}));
    Bytes cut = record(saved);
    cut.resize(24);
    Write(folder, "cut-short", cut);
}

// Objects and landmarks around the trackside camera at section 1000.
void SceneryFrameSeeds(const fs::path& folder)
{
    // Lays out the scenery frame target's input: camera section, the object file's byte length as
    // a uint16, the object records, then the landmark records, which run to the end.
    auto input = [](uint16_t section, const std::vector<ObjectRecord>& objects,
                    const std::vector<LandmarkRecord>& landmarks) {
        Bytes bytes;
        Append(bytes, section);
        Append(bytes, static_cast<uint16_t>(objects.size() * sizeof(ObjectRecord)));
        for (const ObjectRecord& o : objects) Append(bytes, o);
        for (const LandmarkRecord& l : landmarks) Append(bytes, l);
        return bytes;
    };
    auto landmark = [](int32_t type, float x, float z, float orientation = 0.0f) {
        // Zero-initialised, so every field not set here is 0.
        LandmarkRecord l{};
        l.Type = type;
        l.RangeLow = 500;
        l.RangeHigh = 1500;
        l.X = x;
        l.Z = z;
        l.Orientation = orientation;
        return l;
    };
    auto turned = [](ObjectRecord o, float orientation) {
        o.Orientation = orientation;
        return o;
    };
    Write(folder, "buildings",
          input(1000,
                {MakeObject(0, 101, 990, 2, 8), MakeObject(1, 102, 995, 4), turned(MakeObject(1, 103, 1000, 16), 0.7f),
                 MakeObject(1, 107, 1010, 5), turned(MakeObject(1, 108, 1020, 14), 1.5f), MakeObject(1, 110, 1030, 3)},
                {landmark(121, -80.0f, 7950.0f), landmark(120, 60.0f, 8010.0f, 0.3f)}));
    Write(folder, "wind-pumps",
          input(1000,
                {MakeObject(1, 104, 998, 3), MakeObject(1, 105, 1004, 17), MakeObject(1, 106, 1012, 6)},
                {landmark(1, 0.0f, 8000.0f), landmark(101, -300.0f, 8200.0f), landmark(108, 250.0f, 7800.0f)}));
    Write(folder, "trees-and-flora",
          input(1000,
                {MakeObject(2, 202, 992, -25, 1, 1), MakeObject(0, 201, 992, 5), MakeObject(2, 214, 1001, 30, 1, 1),
                 MakeObject(2, 250, 1003, 12, 0, 1), MakeObject(2, 251, 1015, -14, 0, 1), MakeObject(1, 225, 1040, 2)},
                {landmark(122, 40.0f, 8050.0f), landmark(123, -40.0f, 8100.0f), landmark(126, 90.0f, 8150.0f)}));
    // Camera at 17995, near the last section 17999, with objects just before it at the route's
    // end.
    Write(folder, "route-ends",
          input(17995, {MakeObject(1, 104, 17990, 3), MakeObject(0, 101, 17998, 2, 8)}, {}));
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument; each target's corpus goes in a subfolder named after that target.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    RouteSeeds(corpus / "route_load_fuzz");
    ImageSeeds(corpus / "image_decode_fuzz");
    WaveSeeds(corpus / "wave_load_fuzz");
    ConfigSeeds(corpus / "config_load_fuzz");
    SceneryFrameSeeds(corpus / "scenery_frame_fuzz");
    return 0;
}
