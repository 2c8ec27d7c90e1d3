// Images decoded ahead on the worker threads are exactly what a creation
// decodes by itself: the same texels, and the same refusal of a missing,
// damaged or unknown file or resource, whatever order they are taken in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/texture_prefetch.h"
#include "tests/platform/image_samples.h"

namespace {

struct Outcome {
    bool decoded = false;
    DecodedImage image;
};

Outcome TakeOne(const TextureImageSource& source, const std::string& name)
{
    Outcome o;
    o.decoded = source.resource ? TakeTextureResourceImage(name.c_str(), &o.image)
                                : TakeTextureFileImage(name.c_str(), &o.image);
    return o;
}

class TexturePrefetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallProgramResources();
        char pattern[] = "/tmp/texture_prefetch_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        const DecodedImage a = samples::Image(3, 2, {0xFF102030u, 0x80405060u, 0xFF708090u, 0x00A0B0C0u, 1u, 2u});
        const DecodedImage b = samples::Image(2, 2, {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u});
        samples::Bytes cut = samples::Png(a);
        cut.resize(cut.size() - 20);  // loses its IEND chunk
        Write("good.tex", samples::Png(a));
        Write("cut.tex", cut);
        Write("cut.dds", samples::Dds(2, 2, samples::DDS_A8R8G8B8, samples::Words(b.texels)));
        Write("other.dds", samples::Png(b));
        Write("empty.tex", {});
    }
    void TearDown() override
    {
        EndTexturePrefetch();
        std::filesystem::remove_all(dir);
    }
    void Write(const char* name, const samples::Bytes& bytes)
    {
        FILE* f = std::fopen(Path(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string Path(const char* name) const { return dir + "/" + name; }
    TextureImageSource Files(std::initializer_list<const char*> names) const
    {
        TextureImageSource s;
        for (const char* n : names) s.names.push_back(Path(n));
        return s;
    }

    std::string dir;
};

// Every take of a prefetch gives what the same take gives with none.
TEST_F(TexturePrefetch, GivesWhatTheCreationDecodesItself)
{
    // The sources as a start-up declares them, and the takes as the
    // creations then ask, in their order.
    const std::vector<TextureImageSource> sources = {
        Files({"good.tex", "other.dds"}),   // the first decodes
        Files({"cut.tex", "cut.dds"}),      // damaged, then its fallback
        Files({"absent.tex", "other.dds"}), // missing, then its fallback
        Files({"empty.tex"}),               // an empty file
        {true, {"TestBitmap"}},             // a resource, any case
        {true, {"nosuchbitmap"}},
    };
    struct Take {
        size_t source;
        std::string name;  // file in the folder, or resource
        bool decoded;
    };
    const std::vector<Take> inOrder = {
        {0, Path("good.tex"), true}, {1, Path("cut.tex"), false}, {1, Path("cut.dds"), true},
        {2, Path("absent.tex"), false}, {2, Path("other.dds"), true}, {3, Path("empty.tex"), false},
        {4, "TestBitmap", true}, {4, "nosuchbitmap", false},
        // never tried, as the first decoded, or taken a second time: decoded by the take
        {0, Path("other.dds"), true}, {0, Path("good.tex"), true},
    };
    std::vector<Outcome> serial;
    for (const Take& t : inOrder) serial.push_back(TakeOne(sources[t.source], t.name));

    struct Order {
        const char* name;
        std::vector<size_t> takes;  // indices into inOrder
    };
    const Order orders[] = {
        {"in order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"backwards: the take runs a job no worker started", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"a fallback asked for first", {2, 1, 4, 3, 0, 5, 6, 7, 8, 9}},
    };
    for (const Order& order : orders) {
        BeginTexturePrefetch(sources);
        for (size_t k : order.takes) {
            const Take& t = inOrder[k];
            const Outcome got = TakeOne(sources[t.source], t.name);
            EXPECT_EQ(serial[k].decoded, t.decoded) << t.name;
            EXPECT_EQ(got.decoded, serial[k].decoded) << order.name << ": " << t.name;
            EXPECT_EQ(got.image.width, serial[k].image.width) << order.name << ": " << t.name;
            EXPECT_EQ(got.image.height, serial[k].image.height) << order.name << ": " << t.name;
            EXPECT_EQ(got.image.texels, serial[k].image.texels) << order.name << ": " << t.name;
        }
        EndTexturePrefetch();
    }
}

// A prefetch ended with images never taken, or begun again over a running
// one, leaves every take to decode by itself.
TEST_F(TexturePrefetch, EndedOrRestartedLeavesNothingBehind)
{
    std::vector<TextureImageSource> many;
    for (int i = 0; i < 40; ++i) many.push_back(Files({"good.tex"}));
    BeginTexturePrefetch(many);
    BeginTexturePrefetch(many);
    EndTexturePrefetch();
    EndTexturePrefetch();
    DecodedImage image;
    EXPECT_TRUE(TakeTextureFileImage(Path("good.tex").c_str(), &image));
    EXPECT_EQ(image.width, 3);
    EXPECT_FALSE(TakeTextureFileImage(Path("cut.tex").c_str(), &image));
    EXPECT_FALSE(TakeTextureFileImage(nullptr, &image));
    EXPECT_FALSE(TakeTextureResourceImage(nullptr, &image));
}

}  // namespace
