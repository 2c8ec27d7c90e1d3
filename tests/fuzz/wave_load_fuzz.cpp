// Fuzz target: a wave resource of arbitrary bytes loaded as the program
// loads its sounds (LoadWaveBuffer: the RIFF parser, a static buffer of the
// wave's format, the fill), then played for a moment on a loopback mix.
// Besides what the sanitizers catch, what the parser hands out must lie
// inside the image.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "platform/dsound.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"

namespace {

constexpr DWORD FORMAT_READ_BYTES = offsetof(WAVEFORMATEX, wBitsPerSample) + sizeof(WORD);
constexpr int MIX_FRAMES = 256;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "wave load fuzz: %s\n", what.c_str());
    std::abort();
}

// One loopback sound object for the whole run.
IDirectSound8* SoundObject()
{
    static IDirectSound8* sound = [] {
        SelectSoundBackEnd(SoundBackEnd::Loopback);
        IDirectSound8* made = nullptr;
        if (FAILED(DirectSoundCreate8(nullptr, &made, nullptr))) Fail("no loopback sound device");
        return made;
    }();
    return sound;
}

void CheckParse(const uint8_t* image, size_t size)
{
    const WAVEFORMATEX* format = nullptr;
    const BYTE* data = nullptr;
    DWORD dataSize = 0;
    if (!ParseWaveImage(image, static_cast<DWORD>(size), &format, &data, &dataSize)) return;
    const auto* formatAt = reinterpret_cast<const uint8_t*>(format);
    if (formatAt < image || formatAt + FORMAT_READ_BYTES > image + size) Fail("the format lies outside the image");
    if (data < image || data > image + size || dataSize > size_t(image + size - data))
        Fail("the samples lie outside the image");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu) return 0;
    // An exact-size copy, so that the sanitizers see any read past its end.
    const std::vector<uint8_t> image(data, data + size);
    CheckParse(image.data(), image.size());

    const ResourceEntry entry{"WAVE", "fuzz", image.data(), image.size()};
    SetResourceTable(&entry, 1);
    IDirectSound8* sound = SoundObject();
    if (IDirectSoundBuffer8* buffer = LoadWaveBuffer(sound, "fuzz")) {
        buffer->Play(0, 0, DSBPLAY_LOOPING);
        std::vector<int16_t> mix;
        if (!RenderSoundMix(MIX_FRAMES, &mix)) Fail("the loopback mix cannot be rendered");
        buffer->Stop();
        buffer->Release();
    }
    SetResourceTable(nullptr, 0);
    return 0;
}
