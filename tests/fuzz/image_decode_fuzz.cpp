// Fuzz target: DecodeImage on arbitrary bytes (texture files are outside
// input).  Besides what the sanitizers catch, a decoded image must have
// sides of 1 to 8192 texels and exactly width x height texels, a refusal
// must say why, and decoding the same bytes again must give the same result.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image.h"

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "image decode fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int MOST_SIDE = 8192;
    DecodedImage first, second;
    std::string firstError, secondError;
    const bool decoded = DecodeImage(data, size, &first, &firstError);
    if (decoded != DecodeImage(data, size, &second, &secondError)) Fail("a second decode disagrees");
    if (!decoded) {
        if (firstError.empty()) Fail("refused without a reason");
        if (firstError != secondError) Fail("a second refusal gives another reason");
        return 0;
    }
    if (first.width < 1 || first.height < 1 || first.width > MOST_SIDE || first.height > MOST_SIDE)
        Fail("sides " + std::to_string(first.width) + " x " + std::to_string(first.height));
    if (first.texels.size() != static_cast<size_t>(first.width) * static_cast<size_t>(first.height))
        Fail("texel count does not match the sides");
    if (first.width != second.width || first.height != second.height || first.texels != second.texels)
        Fail("a second decode gives other texels");
    return 0;
}
