/*
 * Checks the texture loader against images built in memory. Each case encodes a sample and loads
 * it through D3DXCreateTextureFromFileInMemoryEx, or through a file or resource variant, on a
 * RecordingDevice. It then reads levels back with ReadLevel and compares texels, level counts and
 * the recorded CreateTexture arguments. Each texture is released before the next case, and failed
 * loads must leave the out pointer null with no texture made.
 */
#include <gtest/gtest.h>

#include "platform/d3dx8.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "tests/common/recording_device.h"
#include "tests/platform/image_samples.h"

using samples::Bytes;

namespace {

// Triangle filtering with mirrored edges, used as both the image filter and the mip filter; the
// mirroring is what supplies the missing column in the one-wide case below.
constexpr DWORD FILTER = D3DX_FILTER_TRIANGLE | D3DX_FILTER_MIRROR;

// Width and height default to the file's own, and D3DFMT_UNKNOWN lets the loader pick the format
// (A8R8G8B8, as the recorded arguments in a later test show); colour key is 0 and there are no
// info or palette outputs.
HRESULT CreateFromMemory(IDirect3DDevice8* device, const Bytes& file, UINT mipLevels, IDirect3DTexture8** texture,
                         D3DPOOL pool = D3DPOOL_MANAGED)
{
    return D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                                               mipLevels, 0, D3DFMT_UNKNOWN, pool, FILTER, FILTER, 0, nullptr,
                                               nullptr, texture);
}

}  // namespace

TEST(D3DXCreateTextureFromFileInMemoryEx, FillsEveryLevelWithTwoByTwoMeans)
{
    RecordingDevice rec{64, 64};
    ASSERT_NE(rec.device, nullptr);
    struct Case {
        const char* name;
        DecodedImage image;
        uint32_t lastLevel;  // the 1 x 1 level
    };
    // Alpha of the first case: (0x10 + 0x30 + 0x50 + 0x70) / 4 = 256 / 4 = 0x40. Every image here
    // halves to 1 x 1 in one step, so the full chain is exactly two levels.
    const Case cases[] = {
        {"mean per channel", samples::Image(2, 2, {0x10203040u, 0x30405060u, 0x50607080u, 0x708090A0u}), 0x40506070u},
        // blue 0, 0, 1, 1 -> 0.5 rounds up; green 0, 0, 0, 1 -> 0.25 rounds down
        {"rounded to nearest", samples::Image(2, 2, {0xFF000000u, 0xFF000000u, 0xFF000001u, 0xFF000101u}), 0xFF000001u},
        // one column: the missing second column mirrors the first
        {"side of 1 mirrored", samples::Image(1, 2, {0xFF000010u, 0xFF000020u}), 0xFF000018u},
        // 3 x 2 -> 1 x 1 takes the first two columns: blue (4 + 8 + 12 + 16) / 4
        {"odd side", samples::Image(3, 2, {0xFF000004u, 0xFF000008u, 0xFF0000C8u, 0xFF00000Cu, 0xFF000010u, 0xFF0000C8u}),
         0xFF00000Au},
    };
    for (const Case& c : cases) {
        IDirect3DTexture8* texture = nullptr;
        // mipLevels 0 asks for the full chain.
        ASSERT_EQ(CreateFromMemory(rec.device, samples::Png(c.image), 0, &texture), D3D_OK) << c.name;
        ASSERT_EQ(texture->GetLevelCount(), 2u) << c.name;
        const DecodedImage top = samples::ReadLevel(texture, 0);
        EXPECT_EQ(top.width, c.image.width) << c.name;
        // Level 0 must hold the decoded PNG unchanged; only the smaller level is filtered.
        EXPECT_EQ(top.texels, c.image.texels) << c.name;
        const DecodedImage last = samples::ReadLevel(texture, 1);
        ASSERT_EQ(last.texels.size(), 1u) << c.name;
        EXPECT_EQ(last.texels[0], c.lastLevel) << c.name << std::hex << " got 0x" << last.texels[0];
        texture->Release();
    }
}

TEST(D3DXCreateTextureFromFileInMemoryEx, MakesTheLevelsAskedForUpToTheFullChain)
{
    RecordingDevice rec{64, 64};
    ASSERT_NE(rec.device, nullptr);
    struct Case {
        int width, height;
        UINT asked;
        UINT made;
        D3DPOOL pool;
    };
    // Asking for more levels than the chain has, as 10 for 8 x 8, gives the full chain of 4, and 0
    // or D3DX_DEFAULT also mean the full chain. The chain runs until both sides reach 1: 8 x 2
    // gives 8 x 2, 4 x 1, 2 x 1, 1 x 1, and 5 x 3 gives 5 x 3, 2 x 1, 1 x 1.
    const Case cases[] = {
        {8, 8, 1, 1, D3DPOOL_MANAGED},  {8, 8, 2, 2, D3DPOOL_MANAGED},           {8, 8, 4, 4, D3DPOOL_MANAGED},
        {8, 8, 10, 4, D3DPOOL_MANAGED}, {8, 8, 0, 4, D3DPOOL_MANAGED},           {8, 2, D3DX_DEFAULT, 4, D3DPOOL_DEFAULT},
        {1, 1, 0, 1, D3DPOOL_MANAGED},  {5, 3, 0, 3, D3DPOOL_SYSTEMMEM},
    };
    for (const Case& c : cases) {
        // Cleared for each case so the single CreateTexture call checked below belongs to this
        // case alone.
        ClearRecordedCalls(rec.device);
        const DecodedImage image = samples::Image(c.width, c.height, std::vector<uint32_t>(c.width * c.height, 0xFF808080u));
        IDirect3DTexture8* texture = nullptr;
        ASSERT_EQ(CreateFromMemory(rec.device, samples::Png(image), c.asked, &texture, c.pool), D3D_OK);
        EXPECT_EQ(texture->GetLevelCount(), c.made) << c.width << "x" << c.height << " asked " << c.asked;
        const std::vector<const RecordedCall*> calls = rec.Calls("CreateTexture");
        ASSERT_EQ(calls.size(), 1u);
        // Expected CreateTexture arguments: the file's size, the level count made rather than
        // asked, usage 0, the A8R8G8B8 format and the requested pool.
        const std::vector<uint64_t> args = {uint64_t(c.width), uint64_t(c.height), c.made, 0, D3DFMT_A8R8G8B8, c.pool};
        EXPECT_EQ(calls[0]->args, args);
        // Every level was written: the grey reaches the smallest one.
        EXPECT_EQ(samples::ReadLevel(texture, c.made - 1).texels[0], 0xFF808080u);
        texture->Release();
    }
}

TEST(D3DXCreateTextureFromFileInMemoryEx, BadInputGivesInvalidCallAndNoTexture)
{
    RecordingDevice rec{64, 64};
    ASSERT_NE(rec.device, nullptr);
    // Bytes that match no image format.
    const Bytes garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', 0, 0, 0, 0, 0, 0, 0};
    Bytes cut = samples::Png(samples::OpaqueSample());
    // A PNG cut to half its length, so decoding fails partway through.
    cut.resize(cut.size() / 2);
    IDirect3DTexture8* texture = reinterpret_cast<IDirect3DTexture8*>(uintptr_t{8});  // must be cleared
    EXPECT_EQ(CreateFromMemory(rec.device, garbage, 1, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(CreateFromMemory(rec.device, cut, 1, &texture), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(D3DXCreateTextureFromFileExA(rec.device, "no such file.tex", D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                           D3DFMT_UNKNOWN, D3DPOOL_MANAGED, FILTER, FILTER, 0, nullptr, nullptr,
                                           &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(D3DXCreateTextureFromResourceExA(rec.device, nullptr, "no such bitmap", D3DX_DEFAULT, D3DX_DEFAULT, 1,
                                               0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, FILTER, FILTER, 0, nullptr,
                                               nullptr, &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    // None of the four failed loads reached the device's CreateTexture.
    EXPECT_TRUE(rec.Calls("CreateTexture").empty());
}

TEST(D3DXCreateTextureFromResourceExA, LoadsABitmapResourceByNameWithoutRegardToCase)
{
    InstallProgramResources();
    RecordingDevice rec{64, 64};
    ASSERT_NE(rec.device, nullptr);
    // The entry is found in lowercase here and loaded in uppercase below, so both spellings must
    // reach the same resource.
    const ResourceEntry* bitmap = FindProgramResource("BITMAP", "testbitmap");
    ASSERT_NE(bitmap, nullptr);
    DecodedImage expected;
    // The expected texels come from decoding the resource's bytes directly, with no error text
    // requested.
    ASSERT_TRUE(DecodeImage(bitmap->data, bitmap->size, &expected, nullptr));
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromResourceExA(rec.device, nullptr, "TESTBITMAP", D3DX_DEFAULT, D3DX_DEFAULT, 4, 0,
                                               D3DFMT_UNKNOWN, D3DPOOL_MANAGED, FILTER, FILTER, 0, nullptr, nullptr,
                                               &texture),
              D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 3u);  // 4 x 2, 2 x 1, 1 x 1
    const DecodedImage top = samples::ReadLevel(texture, 0);
    EXPECT_EQ(top.width, expected.width);
    EXPECT_EQ(top.height, expected.height);
    EXPECT_EQ(top.texels, expected.texels);
    texture->Release();
}
