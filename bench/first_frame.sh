#!/usr/bin/env bash
# Cold start to first painted frame: veltrix_cs against a bare Qt window, each started the same
# way (same platform, same environment) and ended by its first on-screen frame. Each program
# prints the wall-clock time of that frame; the time to the first frame is that minus the moment
# it was started. Prints the median of each over interleaved starts, their ratios, and the same
# for the time until the process has exited (which adds each program's teardown).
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

once() {  # prints "first-frame-us exit-us" of one start of "$@"
  local out t0 t1 frame
  out=$(mktemp)
  t0=$(date +%s%N)
  "$@" >/dev/null 2>"$out" || { echo "first_frame: $* failed" >&2; cat "$out" >&2; exit 1; }
  t1=$(date +%s%N)
  frame=$(sed -n 's/.*first frame on screen at \([0-9]*\) us.*/\1/p' "$out" | head -1)
  rm -f "$out"
  [ -n "$frame" ] || { echo "first_frame: $* reported no first frame" >&2; exit 1; }
  echo "$((frame - t0 / 1000)) $(((t1 - t0) / 1000))"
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
median() {  # of column $2 of file $1
  cut -d' ' -f"$2" "$1" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
report() {  # $1: column, $2: what it measures
  local h b t
  h=$(median "$XDG_DATA_HOME/host" "$1")
  b=$(median "$XDG_DATA_HOME/bare" "$1")
  t=$(median "$XDG_DATA_HOME/text" "$1")
  awk -v h="$h" -v b="$b" -v t="$t" -v what="$2" 'BEGIN {
    printf "%s: veltrix_cs %.1f ms, bare Qt window %.1f ms, bare window with one line of text %.1f ms\n", what, h/1000, b/1000, t/1000
    printf "  ratio to the bare window %.2f, to the bare window with text %.2f\n", h/b, h/t }'
}
echo "platform $QT_QPA_PLATFORM, $runs interleaved starts each, medians"
report 1 "start to first frame (target: ratio <= 1.5)"
report 2 "start to exit after the first frame"
