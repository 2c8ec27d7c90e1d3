// Standalone driver for the route-load fuzz target (g++ has no libFuzzer):
// mutates small valid route files with a fixed seed for a bounded time.
//   route_load_fuzz [--seconds S] [--iterations N] [--seed X]
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/fuzz/route_load_fuzz.h"
#include "tests/route/route_test_files.h"

namespace {

struct Options {
    double seconds = 20.0;
    uint64_t iterations = 1000000;
    uint64_t seed = 0x5EEDF00Du;
};

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string name = argv[k];
        if (name == "--seconds") options.seconds = std::atof(argv[k + 1]);
        else if (name == "--iterations") options.iterations = std::strtoull(argv[k + 1], nullptr, 10);
        else if (name == "--seed") options.seed = std::strtoull(argv[k + 1], nullptr, 0);
    }
    return options;
}

// xorshift64*: fixed seed, so a failure can be replayed.
struct Random {
    uint64_t state;
    uint64_t Next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Du;
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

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
    const int file = static_cast<int>(random.Below(ROUTE_FILE_COUNT));
    auto& image = images[file];
    if (!image) {
        image.emplace();
        return;
    }
    std::vector<uint8_t>& bytes = *image;
    switch (random.Below(8)) {
    case 0:  // a field of a record gets an edge value
    case 1:
    case 2:
        if (bytes.size() >= 4) {
            const size_t at = random.Below(bytes.size() / 4) * 4;
            const uint32_t word = INTERESTING_WORDS[random.Below(std::size(INTERESTING_WORDS))];
            std::memcpy(&bytes[at], &word, 4);
        }
        break;
    case 3:  // one bit flipped
        if (!bytes.empty()) bytes[random.Below(bytes.size())] ^= static_cast<uint8_t>(1u << random.Below(8));
        break;
    case 4:  // cut short, often mid-record
        bytes.resize(random.Below(bytes.size() + 1));
        break;
    case 5:  // a run of bytes repeated, so records pile up past a table's capacity at times
        if (!bytes.empty()) {
            const size_t begin = random.Below(bytes.size());
            const size_t length = 1 + random.Below(bytes.size() - begin);
            const std::vector<uint8_t> run(bytes.begin() + begin, bytes.begin() + begin + length);
            for (size_t k = random.Below(4) + 1; k > 0 && bytes.size() < 60000; --k) {
                bytes.insert(bytes.end(), run.begin(), run.end());
            }
        }
        break;
    case 6:  // random bytes
        for (size_t k = random.Below(16); k > 0 && !bytes.empty(); --k) {
            bytes[random.Below(bytes.size())] = static_cast<uint8_t>(random.Next());
        }
        break;
    default:  // the file goes missing
        if (random.Below(8) == 0) image.reset();
        break;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    Random random{options.seed | 1u};
    const auto start = std::chrono::steady_clock::now();
    uint64_t done = 0;
    for (; done < options.iterations; ++done) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() >= options.seconds) break;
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
    }
    std::printf("route load fuzz: %" PRIu64 " inputs, seed 0x%" PRIx64 ", no faults\n", done, options.seed);
    return 0;
}
