// What the standalone fuzz drivers share (g++ has no libFuzzer): their
// options, a seeded generator, the byte mutations and the timed loop.
#pragma once

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

struct Options {
    double seconds = 20.0;
    uint64_t iterations = 1000000;
    uint64_t seed = 0x5EEDF00Du;
};

//   DRIVER [--seconds S] [--iterations N] [--seed X]
inline Options ParseOptions(int argc, char** argv)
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

// One mutation of a file's bytes: an aligned word set to one of `edgeWords`
// (most often), a bit flipped, the file cut short, a run repeated (so
// records or chunks pile up), or a few random bytes.  The file stays under
// `largest` bytes.
inline void MutateBytes(std::vector<uint8_t>& bytes, Random& random, std::span<const uint32_t> edgeWords,
                        size_t largest)
{
    switch (random.Below(7)) {
    case 0:
    case 1:
    case 2:
        if (bytes.size() >= 4 && !edgeWords.empty()) {
            const size_t at = random.Below(bytes.size() / 4) * 4;
            const uint32_t word = edgeWords[random.Below(edgeWords.size())];
            std::memcpy(&bytes[at], &word, 4);
        }
        break;
    case 3:
        if (!bytes.empty()) bytes[random.Below(bytes.size())] ^= static_cast<uint8_t>(1u << random.Below(8));
        break;
    case 4:
        bytes.resize(random.Below(bytes.size() + 1));
        break;
    case 5:
        if (!bytes.empty()) {
            const size_t begin = random.Below(bytes.size());
            const size_t length = 1 + random.Below(bytes.size() - begin);
            const std::vector<uint8_t> run(bytes.begin() + begin, bytes.begin() + begin + length);
            for (size_t k = random.Below(4) + 1; k > 0 && bytes.size() + run.size() < largest; --k) {
                bytes.insert(bytes.end(), run.begin(), run.end());
            }
        }
        break;
    default:
        for (size_t k = random.Below(16); k > 0 && !bytes.empty(); --k) {
            bytes[random.Below(bytes.size())] = static_cast<uint8_t>(random.Next());
        }
        break;
    }
}

// Calls `one(random)` until the time or the count runs out; prints the
// count and the seed, to replay a run that a sanitizer stopped.
template <typename One>
int RunFor(const char* name, const Options& options, One one)
{
    Random random{options.seed | 1u};
    const auto start = std::chrono::steady_clock::now();
    uint64_t done = 0;
    for (; done < options.iterations; ++done) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed.count() >= options.seconds) break;
        one(random);
    }
    std::printf("%s: %" PRIu64 " inputs, seed 0x%" PRIx64 ", no faults\n", name, done, options.seed);
    return 0;
}

}  // namespace fuzz
