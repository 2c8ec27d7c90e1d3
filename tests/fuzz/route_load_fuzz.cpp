// Fuzz target: LoadRoute on five arbitrary route files.  Besides what the
// sanitizers catch, every load must leave a sound model (route_check.h),
// and loading the same files again must give the same tables.
#include "tests/fuzz/route_load_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "route/route_check.h"

RouteFileImages DecodeFuzzInput(const uint8_t* data, size_t size)
{
    RouteFileImages images;
    size_t at = FUZZ_HEADER_BYTES;
    for (int k = 0; k < ROUTE_FILE_COUNT; ++k) {
        const size_t field = 2 * static_cast<size_t>(k);
        const uint16_t length = field + 1 < size ? static_cast<uint16_t>(data[field] | data[field + 1] << 8) : 0;
        if (length == FUZZ_FILE_MISSING) continue;
        const size_t begin = std::min(at, size);
        const size_t end = std::min(begin + length, size);
        images[k].emplace(data + begin, data + end);
        at = end;
    }
    return images;
}

std::vector<uint8_t> EncodeFuzzInput(const RouteFileImages& images)
{
    std::vector<uint8_t> bytes;
    for (const auto& image : images) {
        const size_t length = image ? std::min<size_t>(image->size(), FUZZ_FILE_MISSING - 1) : FUZZ_FILE_MISSING;
        bytes.push_back(static_cast<uint8_t>(length & 0xFF));
        bytes.push_back(static_cast<uint8_t>(length >> 8));
    }
    for (const auto& image : images) {
        if (image) bytes.insert(bytes.end(), image->begin(), image->begin() + std::min<size_t>(image->size(), FUZZ_FILE_MISSING - 1));
    }
    return bytes;
}

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "route load fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RouteModel first;
    static RouteModel second;
    const RouteFileImages images = DecodeFuzzInput(data, size);
    const RouteFileOpener openImage = OpenRouteImages(images);
    RouteLoadReport report;
    const HRESULT hr = LoadRoute(first, openImage, &report);
    if (FAILED(hr) && report.error.empty()) Fail("a failed load names no file");
    if (SUCCEEDED(hr) && !report.error.empty()) Fail("a load that succeeded reports " + report.error);
    const std::string fault = FindRouteModelFault(first);
    if (!fault.empty()) Fail(fault);
    if (LoadRoute(second, openImage) != hr) Fail("a second load gives another result");
    if (std::memcmp(&first, &second, sizeof first) != 0) Fail("a second load gives other tables");
    return 0;
}
