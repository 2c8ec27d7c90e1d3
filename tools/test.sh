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

# ctest runs each test in a process of its own, which hides a test that
# leans on module state another test left behind.  So every test program
# also runs once whole, its tests shuffled, with the seed printed
# (VARNHOLD_SHUFFLE_SEED=N repeats an order).  The runs of the scenario tool
# and the regeneration of the demo data start programs of their own and
# take most of the time: they are left out.
SHUFFLE_SEED=${VARNHOLD_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
SHUFFLE_SKIP='-*Scenario*:DemoDataSet.MakingItAgainGivesTheSameBytes:Countryside.*:MultisampleProgramRun.*'
run_shuffled_program() {
  local program=$1 log start=$SECONDS
  log=$(mktemp)
  if (cd "$(dirname "$program")" &&
      "$program" --gtest_shuffle --gtest_random_seed="$SHUFFLE_SEED" --gtest_filter="$SHUFFLE_SKIP") >"$log" 2>&1; then
    echo "$program: $(grep -a 'PASSED' "$log" | tail -1) $((SECONDS - start)) s"
  else
    # One write, so that the programs running beside it do not cut in.
    {
      echo "$program FAILED in one process; repeat its order (under xvfb-run) with:"
      echo "  cd $(dirname "$program") && ./$(basename "$program") --gtest_shuffle --gtest_random_seed=$SHUFFLE_SEED --gtest_filter='$SHUFFLE_SKIP'"
    } >>"$log"
    cat "$log"
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}
run_shuffled() {
  echo "Each test program as one process, shuffled: --gtest_random_seed=$SHUFFLE_SEED"
  export SHUFFLE_SEED SHUFFLE_SKIP
  # The function goes as text: xvfb-run's shell drops exported functions.
  find "$PWD/$1/tests" -maxdepth 1 -type f -name 'test_*' -executable | sort |
    GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=268435456 \
    LP_NUM_THREADS=2 ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
      xargs -P "$JOBS" -I{} bash -c "$(declare -f run_shuffled_program)"'; run_shuffled_program "$1"' _ {}
}

bash tools/setup.sh build
run_suite build
run_shuffled build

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
