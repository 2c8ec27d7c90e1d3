/*
 * A 32-bit linear congruential generator; each call returns bits 16..30 of the new state.
 */
#include "core/random.h"

namespace {
struct RandomState {
    uint32_t state = 1;  // advanced modulo 2^32
};
RandomState randomState;
}  // namespace

void SeedRandom(uint32_t seed) { randomState.state = seed; }

int NextRandom()
{
    // From the unseeded state 1: 1 × 214013 + 2531011 = 2745024, and 2745024 >> 16 gives 41.
    randomState.state = randomState.state * 214013u + 2531011u;
    return static_cast<int>((randomState.state >> 16) & 0x7FFF);
}
