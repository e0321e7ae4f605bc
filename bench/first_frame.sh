#!/usr/bin/env bash
# Cold start to first painted frame: veltrix_cs against a bare Qt window, each started the same
# way (same platform, same environment) and ended by its first on-screen frame. Prints the
# median wall time of each over interleaved starts, and their ratios.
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

once() {  # prints the wall microseconds of one start of "$@"
  local t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "first_frame: $* failed" >&2; exit 1; }
  local t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}

host=("$build/veltrix_cs")
bare=("$build/bench/bench_bare_window")
text=("$build/bench/bench_bare_window" --text)
# Each program once first: it warms the page cache, and the application makes its database key
# and log database, as a first start does.
once "${host[@]}" >/dev/null; once "${bare[@]}" >/dev/null; once "${text[@]}" >/dev/null
# Interleaved, so that whatever else the machine does falls on all three alike.
: >"$XDG_DATA_HOME/host" >"$XDG_DATA_HOME/bare" >"$XDG_DATA_HOME/text"
for _ in $(seq "$runs"); do
  once "${host[@]}" >>"$XDG_DATA_HOME/host"
  once "${bare[@]}" >>"$XDG_DATA_HOME/bare"
  once "${text[@]}" >>"$XDG_DATA_HOME/text"
done
median() { sort -n "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
host_us=$(median "$XDG_DATA_HOME/host")
bare_us=$(median "$XDG_DATA_HOME/bare")
text_us=$(median "$XDG_DATA_HOME/text")
awk -v h="$host_us" -v b="$bare_us" -v t="$text_us" -v p="$QT_QPA_PLATFORM" -v n="$runs" 'BEGIN {
  printf "platform %s, %d interleaved starts each, medians\n", p, n
  printf "veltrix_cs first frame: %.1f ms\nbare Qt window first frame: %.1f ms\nbare Qt window with one line of text: %.1f ms\n", h/1000, b/1000, t/1000
  printf "ratio to the bare window: %.2f (target <= 1.5)\nratio to the bare window with text: %.2f\n", h/b, h/t }'
