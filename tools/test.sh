#!/usr/bin/env bash
# Sets up, builds and runs every test headless (Xvfb with Mesa's software
# renderer, OpenAL Soft without a sound card), then again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)

run_suite() {
  local dir=$1
  shift
  # llvmpipe maps and frees large buffers per draw; keep glibc from
  # returning them to the system each time.  Test programs run side by
  # side, so each software renderer gets two threads rather than all cores.
  GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=268435456 \
  LP_NUM_THREADS=2 \
  ALSOFT_DRIVERS=null \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 900 "$@"
}

bash tools/setup.sh build
run_suite build

# The sanitizer pass: the simulation optimised a little (-O1), as unoptimised
# instrumented code crawls, with line tables only (reports keep their file and
# line); the test programs themselves stay unoptimised, as in every build.  It runs every in-process test; the runs of the scenario tool
# as a separate program (seconds of rendering each) and the regeneration of
# the demo data (a determinism check) are left to the first pass, which keeps
# a whole run on two cores well inside its time.
bash tools/setup.sh build-asan -DVARNHOLD_SANITIZE=ON -DVARNHOLD_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -E 'DemoDataSet\.MakingItAgainGivesTheSameBytes|Scenario|^Countryside\.'

# The fuzz targets under libFuzzer (clang, installed by the set-up above),
# with AddressSanitizer and UBSan: each fuzzes for a short bounded time from
# its seed corpus.  Only the targets are built.
cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVARNHOLD_FUZZ=ON -DVARNHOLD_SANITIZE=ON -DVARNHOLD_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build build-fuzz -j "$JOBS" --target fuzz_targets
ASAN_OPTIONS=detect_leaks=0 run_suite build-fuzz -R '_fuzz$'
