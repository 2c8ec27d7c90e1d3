// Per-frame cost of UpdateFrame and RenderFrame, driving along the demo
// route: train 0 drives itself from its start, the camera in the cab, the
// outside or the trackside view, at draw distances 55, 77 and 110.  One
// application runs for the whole program, in the run folder, with the
// clock fixed at 40 ms a frame.
//
// BM_RenderFrame's time is the wall time of a frame (RenderFrame ends with
// Present, which waits for the rasteriser); its counter main_cpu_ms is the
// main thread's own CPU time per frame, which does not depend on how many
// rasteriser threads share the rest.  llvmpipe takes its thread count from
// LP_NUM_THREADS when the device is made: frame_bench.sh runs this program
// at 1, 2 and 4 threads.  After the benchmarks the program prints the time
// from its start to the first presented frame and its peak resident memory
// ("--benchmark_filter=^$" runs the start-up alone).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/sim_application.h"
#include "app/views_cameras.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"

namespace {
constexpr DWORD FRAME_MS = 40;
constexpr int WARM_UP_FRAMES = 50;
// A fixed number of frames per benchmark, not a time: the train drives on
// through every frame, so a count that followed the speed of the build
// would show two builds different stretches of the route.
constexpr int MEASURED_FRAMES = 120;

using Clock = std::chrono::steady_clock;
const Clock::time_point programStart = Clock::now();  // static initialisation: before main
double startUpMs = 0;   // program start to the end of the first presented frame
long startUpPeakKb = 0; // peak resident memory then

DWORD now = 100000;
SimApplication* app = nullptr;

int ReportBox(const char* text, const char* caption, UINT)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return IDOK;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void Step(SimApplication& a)
{
    now += FRAME_MS;
    SetClockOverride(true, now);
    a.UpdateFrame();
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
    Step(*app);
    app->RenderFrame();
    startUpMs = Milliseconds(Clock::now() - programStart);
    startUpPeakKb = PeakResidentKb();
    return *app;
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

const char* ViewName(int64_t view) { return view == 0 ? "cab" : view == 1 ? "outside" : "trackside"; }

void BM_UpdateFrame(benchmark::State& state)
{
    SimApplication& a = Prepare(state);
    for (auto _ : state) Step(a);
    state.SetLabel(ViewName(state.range(0)));
}

void BM_RenderFrame(benchmark::State& state)
{
    SimApplication& a = Prepare(state);
    double cpuMs = 0;
    for (auto _ : state) {
        Step(a);
        const double cpuStart = ThreadCpuMs();
        const auto start = Clock::now();
        a.RenderFrame();
        const auto end = Clock::now();
        cpuMs += ThreadCpuMs() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["main_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string(ViewName(state.range(0))) + " lp_threads=" + (threads ? threads : "default"));
}

// Arguments: view (0 cab, 1 outside, 2 trackside), draw distance.
void Views(benchmark::internal::Benchmark* b)
{
    for (int view = 0; view < 3; ++view)
        for (int distance : {55, 77, 110}) b->Args({view, distance});
    b->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);
}
}  // namespace

BENCHMARK(BM_UpdateFrame)->Apply(Views);
BENCHMARK(BM_RenderFrame)->Apply(Views)->UseManualTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RunningApplication();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("start-up to first frame: %.1f ms\n", startUpMs);
    std::printf("peak resident memory: %ld MB at the first frame, %ld MB at the end\n", startUpPeakKb / 1024,
                PeakResidentKb() / 1024);
    return 0;
}
