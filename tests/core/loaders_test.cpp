/*
 * Tests the loaders against hand-built and installed data. The helpers above the tests build RIFF
 * wave images byte by byte, so each ParseWaveImage case can move, pad, cut or oversize one chunk.
 * TempWorkingDir gives the file tests an empty working folder for LocateMediaFile and
 * LoadTextureFile. LoopbackSound gives the wave-buffer tests a loopback sound device whose mix can
 * be read back. The texture tests draw on a RecordingDevice, so the device calls the loader made
 * can be inspected afterwards.
 */
#include "core/loaders.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "tests/common/recording_device.h"
#include "tests/platform/image_samples.h"

namespace {

using Bytes = std::vector<BYTE>;

// Appends `v` little-endian, lowest byte first; for example 22050 (0x5622) becomes 22 56 00 00.
void Put32(Bytes* b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b->push_back(BYTE(v >> (8 * i)));
}

// A chunk: identifier, size, body and a pad byte after an odd body.
Bytes Chunk(const char* id, const Bytes& body, uint32_t claimedSize)
{
    Bytes b(id, id + 4);
    // The size field is `claimedSize`, which may differ from the body, so a test can claim a chunk
    // that runs past the end of the image.
    Put32(&b, claimedSize);
    b.insert(b.end(), body.begin(), body.end());
    // The pad follows the real body length, not the claimed one: a 3-byte body makes a 12-byte
    // chunk (8 header, 3 body, 1 pad), so the next chunk starts at an even offset.
    if (body.size() % 2) b.push_back(0);
    return b;
}
Bytes Chunk(const char* id, const Bytes& body) { return Chunk(id, body, uint32_t(body.size())); }

// "RIFF", the size of everything after it, "WAVE", then the chunks.
Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE")
{
    // The form identifier counts in the RIFF size: Riff({fmt, data}) with a 24-byte fmt chunk and
    // a 14-byte data chunk gives a size of 4 + 24 + 14 = 42 and a 50-byte image.
    Bytes rest(form, form + 4);
    for (const Bytes& c : chunks) rest.insert(rest.end(), c.begin(), c.end());
    Bytes b = {'R', 'I', 'F', 'F'};
    Put32(&b, uint32_t(rest.size()));
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// The "fmt " body of 16-bit mono PCM at `rate`, cut to `bytes`.
Bytes PcmFormat(uint32_t rate, size_t bytes = 16)
{
    // Format tag 1 (PCM) and 1 channel, then the rate, the byte rate (rate x 2), block align 2 and
    // 16 bits per sample.
    Bytes b = {1, 0, 1, 0};
    Put32(&b, rate);
    Put32(&b, rate * 2);
    b.insert(b.end(), {2, 0, 16, 0});
    // Cutting to 12 or 14 drops trailing fields; growing to 18 appends zeros, which gives a cbSize
    // of 0.
    b.resize(bytes);
    return b;
}

// Three 16-bit little-endian samples (0x10, 0x20, 0x30), six bytes in all.
const Bytes SAMPLES = {0x10, 0x00, 0x20, 0x00, 0x30, 0x00};

struct ParsedWave {
    BOOL ok;
    const WAVEFORMATEX* format;
    const BYTE* data;
    DWORD dataSize;
};

ParsedWave Parse(const Bytes& image)
{
    ParsedWave p{};
    // The format and data outputs point into `image`, so the image must outlive the ParsedWave.
    p.ok = ParseWaveImage(image.data(), DWORD(image.size()), &p.format, &p.data, &p.dataSize);
    return p;
}

// Runs each test in an empty temporary working directory.
class TempWorkingDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/varnhold_loaders_XXXXXX";
        // mkdtemp replaces the XXXXXX in `pattern` in place; a failed assert here ends the test
        // before the working folder changes.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
    }
    void TearDown() override
    {
        // The old working folder comes back first, so the folder is no longer the working one when
        // it is removed and later tests run where they began.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    // An ASSERT inside this void helper returns only from the helper; the calling test carries on.
    static void WriteFile(const char* name, const Bytes& bytes)
    {
        FILE* f = std::fopen(name, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::filesystem::path previous, dir;
};

}  // namespace

TEST(ParseWaveImage, FindsFormatAndDataWhereverTheyLie)
{
    const Bytes fmt = Chunk("fmt ", PcmFormat(22050));
    const Bytes data = Chunk("data", SAMPLES);
    struct Case {
        const char* name;
        Bytes image;
    };
    // The odd 3- and 5-byte chunks each carry a pad byte, so every case after them passes only if
    // the walk rounds each skip up to an even size.
    const Case cases[] = {
        {"fmt then data", Riff({fmt, data})},
        {"other chunks between", Riff({fmt, Chunk("LIST", Bytes(10, 'x')), Chunk("fact", Bytes(4, 0)), data})},
        {"odd chunk padded to even", Riff({Chunk("junk", Bytes(3, 0xEE)), fmt, Chunk("cue ", Bytes(5, 1)), data})},
        {"data before fmt", Riff({data, Chunk("LIST", Bytes(2, 0)), fmt})},
        {"fmt of 18 bytes", Riff({Chunk("fmt ", PcmFormat(22050, 18)), data})},
    };
    for (const Case& c : cases) {
        const ParsedWave p = Parse(c.image);
        ASSERT_TRUE(p.ok) << c.name;
        EXPECT_EQ(p.format->nSamplesPerSec, 22050u) << c.name;
        EXPECT_EQ(p.format->wBitsPerSample, 16u) << c.name;
        ASSERT_EQ(p.dataSize, SAMPLES.size()) << c.name;
        EXPECT_EQ(std::memcmp(p.data, SAMPLES.data(), SAMPLES.size()), 0) << c.name;
        // The outputs point into the image itself.
        EXPECT_GE(p.data, c.image.data()) << c.name;
        EXPECT_LT(p.data, c.image.data() + c.image.size()) << c.name;
    }
    // 14 bytes are the least a format may have.
    const Bytes fmt14 = Riff({Chunk("fmt ", PcmFormat(22050, 14)), data});
    // Fourteen bytes hold everything up to the block align, with no bits-per-sample field; here a
    // data chunk still follows the format.
    EXPECT_TRUE(Parse(fmt14).ok);
}

TEST(ParseWaveImage, RefusesMalformedImages)
{
    const Bytes fmt = Chunk("fmt ", PcmFormat(22050));
    const Bytes data = Chunk("data", SAMPLES);
    Bytes notRiff = Riff({fmt, data});
    notRiff[0] = 'X';
    Bytes shortRiffSize = Riff({fmt, data});
    shortRiffSize[4] = 4 + 24;  // "WAVE" and the fmt chunk only: the walk stops before data
    struct Case {
        const char* name;
        Bytes image;
    };
    // The 14-byte format is refused when it ends the image, yet accepted above when data follows
    // it. The skipped chunk claims a size near the 32-bit limit, so a 32-bit offset plus that size
    // would wrap around. "header only" is 11 bytes, with the form identifier cut to three letters.
    const Case cases[] = {
        {"fmt of 12 bytes", Riff({Chunk("fmt ", PcmFormat(22050, 12)), data})},
        {"no RIFF", notRiff},
        {"no WAVE", Riff({fmt, data}, "AVI ")},
        {"no data chunk", Riff({fmt, Chunk("LIST", Bytes(4, 0))})},
        {"no fmt chunk", Riff({data})},
        {"data runs past the end", Riff({fmt, Chunk("data", SAMPLES, 1000)})},
        {"skipped chunk runs past the end", Riff({Chunk("LIST", Bytes(4, 0), 0xFFFFFFF0u), fmt, data})},
        {"walk ends at the RIFF size", shortRiffSize},
        {"fmt of 14 bytes ending the image", Riff({data, Chunk("fmt ", PcmFormat(22050, 14))})},
        {"header only", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}},
    };
    for (const Case& c : cases) EXPECT_FALSE(Parse(c.image).ok) << c.name;
}

TEST(ParseWaveImage, OmittedOutputsAreNotLookedFor)
{
    const Bytes onlyFormat = Riff({Chunk("fmt ", PcmFormat(44100))});
    const Bytes onlyData = Riff({Chunk("data", SAMPLES)});
    const WAVEFORMATEX* format = nullptr;
    DWORD size = 0;
    // With the data outputs null, an image holding only a format chunk still parses.
    EXPECT_TRUE(ParseWaveImage(onlyFormat.data(), DWORD(onlyFormat.size()), &format, nullptr, nullptr));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->nSamplesPerSec, 44100u);
    EXPECT_TRUE(ParseWaveImage(onlyData.data(), DWORD(onlyData.size()), nullptr, nullptr, &size));
    EXPECT_EQ(size, SAMPLES.size());
    // With every output null there is nothing to look for, and the call returns FALSE.
    EXPECT_FALSE(ParseWaveImage(onlyData.data(), DWORD(onlyData.size()), nullptr, nullptr, nullptr));
}

TEST(ParseWaveImage, EveryTruncationIsRefused)
{
    const Bytes whole = Riff({Chunk("fmt ", PcmFormat(22050)), Chunk("LIST", Bytes(3, 7)), Chunk("data", SAMPLES)});
    ASSERT_TRUE(Parse(whole).ok);
    // Every prefix, from 0 bytes up to one byte short of the whole image, must be refused.
    for (size_t length = 0; length < whole.size(); ++length) {
        const Bytes cut(whole.begin(), whole.begin() + length);  // exact size: a read past it is caught
        EXPECT_FALSE(Parse(cut).ok) << "cut to " << length;
    }
}

TEST(FindWaveResource, ReadsTheProgramsWaveResources)
{
    // Installs the program's own resource table. The upper-case lookup here and the lower-case one
    // below both reach the same entry.
    InstallProgramResources();
    const WAVEFORMATEX* format = nullptr;
    const BYTE* data = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(FindWaveResource(nullptr, "TESTTONE", &format, &data, &size));
    EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format->nChannels, 1u);
    EXPECT_EQ(format->nSamplesPerSec, 22050u);
    EXPECT_EQ(format->wBitsPerSample, 16u);
    EXPECT_GT(size, 0u);
    const ResourceEntry* entry = FindProgramResource("WAVE", "testtone");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(data + size, entry->data + entry->size);  // the data chunk ends the file
    EXPECT_FALSE(FindWaveResource(nullptr, "missing", &format, &data, &size));
    EXPECT_FALSE(FindWaveResource(nullptr, "testbitmap", &format, &data, &size));  // a bitmap, not a wave
}

TEST(GetMediaFolder, IsEmptyWithoutARegistry)
{
    EXPECT_STREQ(GetMediaFolder(), "");
}

TEST_F(TempWorkingDir, LocateMediaFileFindsFilesInTheWorkingDirectory)
{
    WriteFile("earth.tex", Bytes{1});
    char path[MEDIA_PATH_SIZE];
    EXPECT_EQ(LocateMediaFile(path, "earth.tex"), S_OK);
    EXPECT_STREQ(path, "earth.tex");
    EXPECT_EQ(LocateMediaFile(path, "earth.dds"), E_FAIL);
    EXPECT_STREQ(path, "earth.dds");  // left as the plain name
    // A null path buffer or a null name is refused before any lookup.
    EXPECT_EQ(LocateMediaFile(nullptr, "earth.tex"), E_INVALIDARG);
    EXPECT_EQ(LocateMediaFile(path, nullptr), E_INVALIDARG);
}

TEST_F(TempWorkingDir, LocateMediaFileRefusesANameLongerThanThePath)
{
    // The buffer is exactly MEDIA_PATH_SIZE on the heap, so an overflow is caught.
    std::vector<char> path(MEDIA_PATH_SIZE, 'x');
    const std::string longest(MEDIA_PATH_SIZE - 1, 'a');
    const std::string tooLong(MEDIA_PATH_SIZE, 'a');
    EXPECT_EQ(LocateMediaFile(path.data(), longest.c_str()), E_FAIL);
    EXPECT_EQ(path.data(), longest);
    EXPECT_EQ(LocateMediaFile(path.data(), tooLong.c_str()), E_FAIL);
    EXPECT_STREQ(path.data(), "");
}

// ---------------------------------------------------------------------------
// Sound buffers
namespace {

class LoopbackSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's resources must be installed before LoadWaveBuffer can find "TestTone".
        InstallProgramResources();
        SelectSoundBackEnd(SoundBackEnd::Loopback);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &directSound, nullptr), DS_OK);
    }
    void TearDown() override
    {
        if (directSound) directSound->Release();
        SelectSoundBackEnd(SoundBackEnd::Default);
        // Reinstalls the program's table, which a test may have replaced with a local table that
        // goes out of scope when the test ends.
        InstallProgramResources();
    }
    IDirectSound8* directSound = nullptr;
};

}  // namespace

TEST_F(LoopbackSound, LoadWaveBufferGivesAStoppedFullBufferOfTheWave)
{
    const WAVEFORMATEX* format = nullptr;
    const BYTE* data = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(FindWaveResource(nullptr, "testtone", &format, &data, &size));
    IDirectSoundBuffer8* buffer = LoadWaveBuffer(directSound, "TestTone");
    ASSERT_NE(buffer, nullptr);
    // The status and volume start at non-zero values, so the checks below see what GetStatus and
    // GetVolume wrote.
    DWORD status = 1, frequency = 0;
    LONG volume = -1;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(buffer->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, 22050u);

    // Played once at full volume into the 22,050 Hz mono mix, the samples come out unchanged.
    const int frames = int(size / 2);
    std::vector<int16_t> expected(frames);
    std::memcpy(expected.data(), data, size_t(frames) * 2);
    buffer->Play(0, 0, 0);
    std::vector<int16_t> mix;
    ASSERT_TRUE(RenderSoundMix(frames, &mix));
    EXPECT_EQ(mix, expected);
    buffer->Release();
}

TEST_F(LoopbackSound, LoadWaveBufferGivesNoneOnAnyFailure)
{
    auto wave = [](const Bytes& format, const Bytes& samples) {
        return Riff({Chunk("fmt ", format), Chunk("data", samples)});
    };
    Bytes floatFormat = PcmFormat(22050);
    // Format tag 3 in the first byte turns the PCM format into IEEE float.
    floatFormat[0] = 3;  // IEEE float: not a format the sound buffers take
    const Bytes unplayable = wave(floatFormat, SAMPLES);
    const Bytes empty = wave(PcmFormat(22050), Bytes{});
    // The data chunk claims 1000 bytes but holds only 6.
    const Bytes cut = Riff({Chunk("fmt ", PcmFormat(22050)), Chunk("data", SAMPLES, 1000)});
    const ResourceEntry table[] = {
        {"WAVE", "unplayable", unplayable.data(), unplayable.size()},
        {"WAVE", "empty", empty.data(), empty.size()},
        {"WAVE", "cut", cut.data(), cut.size()},
    };
    // The table points into the local vectors above; TearDown puts the program's table back.
    SetResourceTable(table, std::size(table));
    for (const char* name : {"unplayable", "empty", "cut", "missing"}) {
        EXPECT_EQ(LoadWaveBuffer(directSound, name), nullptr) << name;
    }
    // A null sound device also gives no buffer.
    EXPECT_EQ(LoadWaveBuffer(nullptr, "unplayable"), nullptr);
}

// ---------------------------------------------------------------------------
// Textures
namespace {

// 2 x 2 texels, stored as DDS, PNG and BMP files.
const DecodedImage TILE = samples::Image(2, 2, {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u});

void ExpectTile(IDirect3DTexture8* texture, const char* what)
{
    ASSERT_NE(texture, nullptr) << what;
    // Level 0 read back must equal the 2 x 2 tile texel for texel.
    EXPECT_EQ(samples::ReadLevel(texture, 0).texels, TILE.texels) << what;
}

}  // namespace

TEST_F(TempWorkingDir, LoadTextureFileReadsTheContentWhateverTheExtension)
{
    // Each file's content differs from its extension (DDS in .tex, PNG in .tex, BMP in .dds), so
    // the loader must go by the content.
    WriteFile("earth.tex", samples::Dds(2, 2, samples::DDS_A8R8G8B8, samples::Words(TILE.texels)));
    WriteFile("blank.tex", samples::Png(TILE));
    WriteFile("smoke.dds", samples::Bmp(TILE));
    RecordingDevice rec{64, 64};
    ASSERT_NE(rec.device, nullptr);
    for (const char* name : {"earth.tex", "blank.tex", "smoke.dds"}) {
        IDirect3DTexture8* texture = nullptr;
        ASSERT_EQ(LoadTextureFile(rec.device, name, &texture, 4, D3DFMT_UNKNOWN), D3D_OK) << name;
        ExpectTile(texture, name);
        EXPECT_EQ(texture->GetLevelCount(), 2u) << name;  // 4 asked, 2 x 2 has two
        texture->Release();
    }
    // Every texture goes to the managed pool as A8R8G8B8.
    for (const RecordedCall* call : rec.Calls("CreateTexture")) {
        // Arguments 4 and 5 of CreateTexture are its format and pool.
        EXPECT_EQ(call->args[4], uint64_t{D3DFMT_A8R8G8B8});
        EXPECT_EQ(call->args[5], uint64_t{D3DPOOL_MANAGED});
    }
}

TEST_F(TempWorkingDir, LoadTextureFileFailsOnAMissingTexSoTheDdsCanBeTried)
{
    // As the builders ask: "track5C.tex" first, then "track5C.dds".
    WriteFile("track5C.dds", samples::Dds(2, 2, samples::DDS_A8R8G8B8, samples::Words(TILE.texels)));
    WriteFile("broken.tex", Bytes{'n', 'o', 'p', 'e'});
    RecordingDevice rec{64, 64};
    ASSERT_NE(rec.device, nullptr);
    IDirect3DTexture8* texture = nullptr;
    // A missing file fails and leaves the output null, which lets the caller go on to the DDS
    // name.
    EXPECT_TRUE(FAILED(LoadTextureFile(rec.device, "track5C.tex", &texture, 4, D3DFMT_UNKNOWN)));
    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(LoadTextureFile(rec.device, "track5C.dds", &texture, 4, D3DFMT_UNKNOWN), D3D_OK);
    ExpectTile(texture, "track5C.dds");
    texture->Release();
    texture = nullptr;
    // A file whose content decodes as no image also fails and leaves the output null.
    EXPECT_TRUE(FAILED(LoadTextureFile(rec.device, "broken.tex", &texture, 1, D3DFMT_UNKNOWN)));
    EXPECT_EQ(texture, nullptr);
}

TEST(LoadTextureResource, LoadsABitmapResourceAndFailsOnAMissingOne)
{
    InstallProgramResources();
    RecordingDevice rec{64, 64};
    ASSERT_NE(rec.device, nullptr);
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(LoadTextureResource(rec.device, "testbitmap", &texture, 1, D3DFMT_UNKNOWN), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 1u);
    texture->Release();
    texture = nullptr;
    // No resource is named "horizon", so the load fails and the output stays null.
    EXPECT_TRUE(FAILED(LoadTextureResource(rec.device, "horizon", &texture, 1, D3DFMT_UNKNOWN)));
    EXPECT_EQ(texture, nullptr);
}
