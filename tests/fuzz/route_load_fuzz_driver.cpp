// Standalone driver for the route-load fuzz target (g++ has no libFuzzer):
// mutates small valid route files with a fixed seed for a bounded time.
//   route_load_fuzz [--seconds S] [--iterations N] [--seed X]
#include <cstring>

#include "tests/fuzz/fuzz_kit.h"
#include "tests/fuzz/route_load_fuzz.h"
#include "tests/route/route_test_files.h"

namespace {

using fuzz::Random;

// Values at the edges of what the records hold: section and row limits,
// int extremes, and float specials (NaN, infinities, largest, negative zero).
constexpr uint32_t INTERESTING_WORDS[] = {
    0u,          1u,          0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 17999u,      18000u,      149u,
    150u,        17849u,      17850u,      20u,         21u,         27u,         49u,         50u,
    101u,        104u,        107u,        250u,        0x7FC00000u, 0x7F800000u, 0xFF800000u, 0x7F7FFFFFu,
    0xFF7FFFFFu, 0x3F800000u, 0x00000001u, 0x80000001u, 0xFFFFFFFEu,
};

// The small valid routes the mutations start from.
RouteFileImages SeedImages(int which)
{
    if (which == 0) return SampleRouteFiles().images;
    RouteFiles files;
    files.Curve({0, 17999, 0.0002f, 100, 100}).Gradient({0, 17999, 0.0f});
    files.Edit(LaneRun(2, 0, 17999, LANE_PLAIN)).Edit(Turnout(EDIT_TURNOUT_FIRST + 1, 2, 200));
    files.Edit(TerrainPatch(10, 20, 0, 20, 1.0f, 2.0f, 3.0f, 4.0f));
    files.Object(MakeObject(0, 101, 30, 2, 5)).Object(MakeObject(2, 250, 31, -20, 0, 1));
    return files.images;
}

void Mutate(RouteFileImages& images, Random& random)
{
    auto& image = images[random.Below(ROUTE_FILE_COUNT)];
    if (!image) {
        image.emplace();
    } else if (random.Below(64) == 0) {
        image.reset();  // the file goes missing
    } else {
        fuzz::MutateBytes(*image, random, INTERESTING_WORDS, 60000);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return fuzz::RunFor("route load fuzz", fuzz::ParseOptions(argc, argv), [](Random& random) {
        RouteFileImages images = SeedImages(static_cast<int>(random.Below(2)));
        for (size_t k = 1 + random.Below(6); k > 0; --k) Mutate(images, random);
        const std::vector<uint8_t> input = EncodeFuzzInput(images);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        // Now and then the raw decoder gets bytes that were never encoded.
        if (random.Below(16) == 0) {
            std::vector<uint8_t> raw = input;
            for (size_t k = 1 + random.Below(8); k > 0 && !raw.empty(); --k) {
                raw[random.Below(raw.size())] = static_cast<uint8_t>(random.Next());
            }
            raw.resize(random.Below(raw.size() + 1));
            LLVMFuzzerTestOneInput(raw.data(), raw.size());
        }
    });
}
