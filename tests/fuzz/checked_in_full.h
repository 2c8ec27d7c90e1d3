// Which inputs a fuzz target also puts through its slow whole checks: one
// in `oneIn`, chosen by a hash of the bytes so that an input always gets
// the same checks, and every input when the seeds are replayed (built
// without libFuzzer).
#pragma once

#include <cstddef>
#include <cstdint>

inline bool CheckedInFull(const uint8_t* data, size_t size, uint32_t oneIn)
{
#ifdef VARNHOLD_FUZZ_REPLAY
    (void)data, (void)size, (void)oneIn;
    return true;
#else
    uint32_t hash = 2166136261u;  // FNV-1a
    for (size_t k = 0; k < size; ++k) hash = (hash ^ data[k]) * 16777619u;
    return hash % oneIn == 0;
#endif
}
