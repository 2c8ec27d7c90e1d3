// The route-load fuzz target's input format, shared by the target and the
// seed writer: five little-endian uint16 lengths (0xFFFF = the file
// is missing), then the five files' bytes one after another.  Lengths past
// the end of the input are cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "route/route_files.h"

constexpr uint16_t FUZZ_FILE_MISSING = 0xFFFF;
constexpr size_t FUZZ_HEADER_BYTES = 2 * ROUTE_FILE_COUNT;

RouteFileImages DecodeFuzzInput(const uint8_t* data, size_t size);
std::vector<uint8_t> EncodeFuzzInput(const RouteFileImages& images);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
