// Fuzz target: a "Config" file of arbitrary bytes read at start-up as the
// program reads it, then used as the program uses it: the gamma ramp, the
// adapter enumeration that preselects the named mode, and the settings
// dialog opened on it and closed with OK, which writes the file again.
// Besides what the sanitizers catch, every setting must be inside the
// dialog's ranges, and the file OK writes must read back as written.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/config.h"
#include "app/config_dialog.h"
#include "app/sim_application.h"
#include "app/window_device_host.h"
#include "tests/app/fake_direct3d.h"

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "config load fuzz: %s\n", what.c_str());
    std::abort();
}

D3DDISPLAYMODE Mode(UINT w, UINT h, D3DFORMAT f) { return D3DDISPLAYMODE{w, h, 60, f}; }

// A folder of its own where "Config" is written, entered for each input
// and left after it (libFuzzer reads its corpus by relative paths).
class OwnFolder {
public:
    OwnFolder()
    {
        // In memory: each input rewrites the file.
        char folder[] = "/dev/shm/varnhold-config-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr) Fail("no working folder");
        folder_ = folder;
        if (getcwd(home_, sizeof home_) == nullptr) Fail("no current folder");
    }
    ~OwnFolder()
    {
        std::remove((folder_ + "/" + kConfigFileName).c_str());
        rmdir(folder_.c_str());
    }
    void Enter() const { if (chdir(folder_.c_str()) != 0) Fail("cannot enter " + folder_); }
    void Leave() const { if (chdir(home_) != 0) Fail("cannot go back"); }

private:
    std::string folder_;
    char home_[4096];
};

// Two adapters, as the dialog tests have them: the first offers 2 and 4
// samples on its hardware device.
FakeDirect3D& Adapters()
{
    static FakeDirect3D d3d = [] {
        FakeDirect3D made;
        made.adapters.push_back(StandardAdapter({Mode(640, 480, D3DFMT_R5G6B5), Mode(640, 480, D3DFMT_X8R8G8B8),
                                                 Mode(800, 600, D3DFMT_X8R8G8B8), Mode(1024, 768, D3DFMT_X8R8G8B8)}));
        made.adapters[0].hal.multiSamples = {0, 2, 4};
        made.adapters.push_back(StandardAdapter({Mode(640, 480, D3DFMT_X8R8G8B8)}));
        return made;
    }();
    return d3d;
}

void CheckRanges(const ConfigRecord& c, const char* when)
{
    const bool inRange = c.gammaLevel >= kGammaLevelMin && c.gammaLevel <= kGammaLevelMax &&
                         c.drawDistance >= MIN_DRAW_DISTANCE_SETTING && c.drawDistance <= MAX_DRAW_DISTANCE &&
                         c.smokeParticles >= kSmokeParticlesMin && c.smokeParticles <= kSmokeParticlesMax &&
                         c.vapourParticles >= kVapourParticlesMin && c.vapourParticles <= kVapourParticlesMax &&
                         (c.windowed == 0 || c.windowed == 1) &&
                         (c.multiSampleType == 0 || (c.multiSampleType >= 2 && c.multiSampleType <= kMultiSampleMax));
    if (!inRange) Fail(std::string("a setting outside its range ") + when);
    const ConfigRecord again = ClampConfigToDialogRanges(c);
    if (std::memcmp(&again, &c, sizeof c) != 0) Fail(std::string("clamping changes the record ") + when);
}

void WriteFile(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(kConfigFileName, "wb");
    if (file == nullptr) Fail("cannot write Config");
    if (size > 0 && std::fwrite(data, 1, size, file) != size) Fail("cannot write Config");
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const OwnFolder folder;
    FakeDirect3D& d3d = Adapters();
    folder.Enter();
    WriteFile(data, size);
    const ConfigRecord config = ReadConfigFile(kConfigFileName);
    CheckRanges(config, "as read");

    D3DGAMMARAMP ramp{};
    ComputeGammaRamp(config.gammaLevel, &ramp);
    for (int i = 1; i < 256; ++i)
        if (ramp.red[i] < ramp.red[i - 1]) Fail("the gamma ramp falls at " + std::to_string(i));

    WindowDeviceHost host;
    host.direct3D = &d3d;
    host.useDepthBuffer = TRUE;
    host.config = config;
    if (FAILED(host.EnumerateAdapters())) Fail("the adapters cannot be enumerated");
    DialogWindow dialog = MakeConfigDialog();
    SendInitDialog(&dialog, reinterpret_cast<LPARAM>(&host));
    PaintDialog(&dialog);
    ClickButton(&dialog, IDOK);
    host.direct3D = nullptr;

    const ConfigRecord written = ReadConfigFile(kConfigFileName);
    CheckRanges(written, "after OK");
    if (std::memcmp(&written, &host.config, sizeof written) != 0) Fail("the file OK wrote reads back otherwise");
    folder.Leave();
    return 0;
}
