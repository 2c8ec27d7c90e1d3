// scenario SCRIPT OUTDIR
//
// Runs the program headless for testing and measuring: the program's own
// start-up and frame loop (RunOneFrame) on a fixed clock, with keys and
// mouse events from a script (scenario_script.h), under an X server such as
// Xvfb.  It writes, into OUTDIR:
//   NAME.png     the frames the script asks for;
//   sound.wav    the whole sound mix, 22,050 Hz 16-bit mono, rendered on the
//                sound library's loopback device (no sound card; repeatable);
//   times.csv    frame, update_ms, render_ms of every frame.
// Run it in the run folder (route and texture files); the program's
// resources are linked in.  OUTDIR is made if it does not exist.  Exit
// status 0, or 1 with a message on stderr.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim_application.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "scenario_script.h"

namespace {
constexpr int MIX_RATE = 22050;  // samples per second
constexpr DWORD CLOCK_START_MS = 100000;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Per-frame times of the two halves of the frame, milliseconds.
struct FrameTimes {
    double update = 0.0;
    double render = 0.0;
};

// One idle step of the message loop, as RunOneFrame makes it, with the
// update and the render timed apart.  A lost device or a window without
// the focus goes through RunOneFrame itself, untimed.
HRESULT RunTimedFrame(SimApplication& app, FrameTimes* times)
{
    *times = FrameTimes{};
    if (app.device->TestCooperativeLevel() != D3D_OK || GetFocus() != app.mainWindow) return app.RunOneFrame();
    Clock::time_point start = Clock::now();
    HRESULT hr = app.UpdateFrame();
    times->update = Milliseconds(Clock::now() - start);
    if (FAILED(hr)) return hr;
    start = Clock::now();
    hr = app.RenderFrame();
    times->render = Milliseconds(Clock::now() - start);
    return hr;
}

int ReportBox(const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return IDOK;
}

// Delivers whatever the window system has queued, as the message loop does.
void PumpMessages(HWND window)
{
    static const HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), IDR_ACCELERATORS);
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return;
        if (!TranslateAcceleratorA(window, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

void Deliver(const ScenarioEvent& e)
{
    switch (e.kind) {
    case ScenarioEventKind::KeyDown: InjectKey(e.a, false, true); break;
    case ScenarioEventKind::KeyUp: InjectKey(e.a, false, false); break;
    case ScenarioEventKind::MouseMove: InjectMouseMotion(e.a, e.b); break;
    case ScenarioEventKind::MouseDown: InjectMouseButton(e.a, true); break;
    case ScenarioEventKind::MouseUp: InjectMouseButton(e.a, false); break;
    case ScenarioEventKind::Shot: break;
    }
}

bool WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

bool WriteShot(IDirect3DDevice8* device, const std::string& path)
{
    DecodedImage image;
    std::vector<uint8_t> png;
    return ReadBackFrame(device, &image.width, &image.height, &image.texels) && EncodePng(image, &png) &&
           WriteFile(path, png.data(), png.size());
}

void PutLE(std::vector<uint8_t>* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples)
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    PutLE(&wav, 36 + dataBytes, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(&wav, 16, 4);                // format chunk size
    PutLE(&wav, 1, 2);                 // PCM
    PutLE(&wav, 1, 2);                 // mono
    PutLE(&wav, MIX_RATE, 4);
    PutLE(&wav, MIX_RATE * 2, 4);      // bytes per second
    PutLE(&wav, 2, 2);                 // block align
    PutLE(&wav, 16, 2);                // bits per sample
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLE(&wav, dataBytes, 4);
    for (int16_t s : samples) PutLE(&wav, static_cast<uint16_t>(s), 2);
    return WriteFile(path, wav.data(), wav.size());
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "scenario: %s\n", message.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return Fail("usage: scenario SCRIPT OUTDIR");
    std::ifstream scriptFile(argv[1]);
    if (!scriptFile) return Fail(std::string("cannot read ") + argv[1]);
    std::stringstream text;
    text << scriptFile.rdbuf();
    ScenarioScript script;
    std::string error;
    if (!ParseScenarioScript(text.str(), &script, &error)) return Fail(std::string(argv[1]) + ": " + error);
    const std::string outDir = argv[2];
    std::error_code dirError;
    std::filesystem::create_directories(outDir, dirError);
    if (dirError) return Fail("cannot create " + outDir + ": " + dirError.message());

    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // llvmpipe maps and frees large buffers per draw
    SetMessageBoxHook(ReportBox);
    SelectSoundBackEnd(SoundBackEnd::Loopback);
    DWORD now = CLOCK_START_MS;
    SetClockOverride(true, now);
    InstallProgramResources();
    // The program's own application object: the vehicle modules read it.
    SimApplication* app = &Application();
    if (FAILED(app->StartApplication(GetModuleHandleA(nullptr)))) return Fail("the program did not start");
    if (script.drawDistance != 0) app->config.drawDistance = script.drawDistance;

    std::ofstream times(outDir + "/times.csv");
    if (!times) return Fail("cannot write " + outDir + "/times.csv");
    times << "frame,update_ms,render_ms\n";
    std::vector<int16_t> mix;
    const int samplesPerFrame = script.frameMs * MIX_RATE / 1000;
    bool ok = true;
    for (int frame = 0; frame < script.frames && app->mainWindow != nullptr; ++frame) {
        now += static_cast<DWORD>(script.frameMs);
        SetClockOverride(true, now);
        bool shot = false;
        for (const ScenarioEvent& e : script.events) {
            if (e.frame != frame) continue;
            Deliver(e);
            shot = shot || e.kind == ScenarioEventKind::Shot;
        }
        PumpMessages(app->mainWindow);
        if (app->mainWindow == nullptr) break;  // the script quit the program
        if (shot) CapturePresentedFrames(app->device, true);
        FrameTimes frameTimes;
        if (app->active && app->ready && FAILED(RunTimedFrame(*app, &frameTimes)))
            SendMessageA(app->mainWindow, WM_CLOSE, 0, 0);
        for (const ScenarioEvent& e : script.events) {
            if (e.frame != frame || e.kind != ScenarioEventKind::Shot || app->device == nullptr) continue;
            if (!WriteShot(app->device, outDir + "/" + e.name + ".png")) ok = Fail("no frame to write as " + e.name);
        }
        if (shot && app->device != nullptr) CapturePresentedFrames(app->device, false);
        std::vector<int16_t> samples;
        if (RenderSoundMix(samplesPerFrame, &samples)) mix.insert(mix.end(), samples.begin(), samples.end());
        times << frame << ',' << frameTimes.update << ',' << frameTimes.render << '\n';
    }
    if (app->mainWindow != nullptr) SendMessageA(app->mainWindow, WM_CLOSE, 0, 0);
    if (!WriteWav(outDir + "/sound.wav", mix)) ok = Fail("cannot write sound.wav");
    SetClockOverride(false, 0);
    return ok ? 0 : 1;
}
