// The program's one random generator, shared by every module.  The terrain
// and the starting crank angles depend on its exact sequence, so it is our
// own linear congruential generator rather than the C library's rand.
#pragma once

#include <cstdint>

// Restarts the sequence (the state is 1 before the first seed).
void SeedRandom(uint32_t seed);
// The next number, 0..32767.
int NextRandom();
