#!/bin/sh
# Runs frame_bench at 1, 2 and 4 llvmpipe rasteriser threads, pinned to the
# processors CPUS (default 0-4: the main thread and four rasterisers), under
# Xvfb when no display is set, on a screen whose work area makes the window
# 1024 x 768 (the program leaves an 8-pixel margin).  Further arguments go to the benchmark, e.g.
#   tests/bench/frame_bench.sh build/tests/bench/frame_bench --benchmark_filter=RenderFrame/./110
set -eu
bench=$1
shift
cpus=${CPUS:-0-4}
for threads in 1 2 4; do
    if [ -n "${DISPLAY:-}" ]; then
        LP_NUM_THREADS=$threads taskset -c "$cpus" "$bench" "$@"
    else
        LP_NUM_THREADS=$threads xvfb-run -a -s "-screen 0 1032x776x24" taskset -c "$cpus" "$bench" "$@"
    fi
done
