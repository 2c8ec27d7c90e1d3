// Per-frame cost of UpdateFrame and RenderFrame, driving along the demo
// route: train 0 drives itself from its start, the camera in the cab, the
// outside or the trackside view, at draw distances 55, 77 and 110.  One
// application runs for the whole program, in the run folder, with the
// clock fixed at 40 ms a frame.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/sim_application.h"
#include "app/views_cameras.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"

namespace {
constexpr DWORD FRAME_MS = 40;
constexpr int WARM_UP_FRAMES = 50;

DWORD now = 100000;
SimApplication* app = nullptr;

int ReportBox(const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return IDOK;
}

SimApplication& RunningApplication()
{
    if (app != nullptr) return *app;
    if (chdir(VARNHOLD_RUN_DIR) != 0) std::abort();
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    SetMessageBoxHook(ReportBox);
    SelectSoundBackEnd(SoundBackEnd::Loopback);
    SetClockOverride(true, now);
    InstallProgramResources();
    app = &Application();  // the program's own object, as its entry point runs it
    if (FAILED(app->StartApplication(GetModuleHandleA(nullptr)))) std::abort();
    app->trains[0].automatic = 1;
    return *app;
}

void Step(SimApplication& a)
{
    now += FRAME_MS;
    SetClockOverride(true, now);
    a.UpdateFrame();
}

// Puts the camera into a view with the draw distance asked for, and runs a
// few frames so that every buffer has been written once.
SimApplication& Prepare(const benchmark::State& state)
{
    SimApplication& a = RunningApplication();
    a.config.drawDistance = static_cast<int32_t>(state.range(1));
    static constexpr int32_t viewKeys[3] = {KEY_F1, KEY_F2, KEY_F3};
    a.input.pendingKey = viewKeys[state.range(0)];
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        Step(a);
        a.RenderFrame();
    }
    return a;
}

void BM_UpdateFrame(benchmark::State& state)
{
    SimApplication& a = Prepare(state);
    for (auto _ : state) Step(a);
    state.SetLabel(state.range(0) == 0 ? "cab" : state.range(0) == 1 ? "outside" : "trackside");
}

void BM_RenderFrame(benchmark::State& state)
{
    SimApplication& a = Prepare(state);
    for (auto _ : state) {
        Step(a);
        const auto start = std::chrono::steady_clock::now();
        a.RenderFrame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel(state.range(0) == 0 ? "cab" : state.range(0) == 1 ? "outside" : "trackside");
}

// Arguments: view (0 cab, 1 outside, 2 trackside), draw distance.
void Views(benchmark::internal::Benchmark* b)
{
    for (int view = 0; view < 3; ++view)
        for (int distance : {55, 77, 110}) b->Args({view, distance});
    b->Unit(benchmark::kMillisecond);
}
}  // namespace

BENCHMARK(BM_UpdateFrame)->Apply(Views);
BENCHMARK(BM_RenderFrame)->Apply(Views)->UseManualTime();
BENCHMARK_MAIN();
