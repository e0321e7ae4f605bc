#!/usr/bin/env bash
# Cold start to first painted frame: veltrix_cs against a bare Qt window, each started the same
# way (same platform, same environment) and ended by its first on-screen frame. Prints the mean
# wall time of each and their ratio.
# Usage: bench/first_frame.sh [BUILD_DIR] [RUNS]      (default build-release, 20 runs)
set -euo pipefail
build=${1:-build-release}
runs=${2:-20}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export VX_QUIT_AFTER_FIRST_FRAME=1
# A fresh machine each time: the data folder (databases) and the configuration folder (the
# installation's database key) are temporary.
export XDG_DATA_HOME=$(mktemp -d)
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"' EXIT

measure() {  # prints the mean microseconds of $runs starts of "$@"
  "$@" >/dev/null 2>&1 || { echo "first_frame: $* failed" >&2; exit 1; }  # also warms the page cache
  local total=0
  for _ in $(seq "$runs"); do
    local t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "first_frame: $* failed" >&2; exit 1; }
    local t1=$(date +%s%N)
    total=$((total + (t1 - t0)))
  done
  echo $((total / runs / 1000))
}

host_us=$(measure "$build/veltrix_cs")
bare_us=$(measure "$build/bench/bench_bare_window")
text_us=$(measure "$build/bench/bench_bare_window" --text)
awk -v h="$host_us" -v b="$bare_us" -v t="$text_us" -v p="$QT_QPA_PLATFORM" 'BEGIN {
  printf "platform %s\nveltrix_cs first frame: %.1f ms\nbare Qt window first frame: %.1f ms\nbare Qt window with one line of text: %.1f ms\n", p, h/1000, b/1000, t/1000
  printf "ratio to the bare window: %.2f (target <= 1.5)\nratio to the bare window with text: %.2f\n", h/b, h/t }'
