#!/usr/bin/env bash
# Where a window start spends its time, for two builds of the client side by side: launches of A and
# B alternate under one virtual display (so both see the same machine), and the medians of the
# window's own frame reports are printed: the first frame, the shell built after it, explore built
# after the shell's frame, and explore's first frame, all in milliseconds from launch. For telling
# whether a change to the start helps when the whole-start figures of bench/start-bench.sh are too
# noisy to show it. The start is the benchmark's: a new user, no service, the demo shelf.
# Usage: bench/start-timeline.sh A_PROGRAM B_PROGRAM [PAIRS] [ENV...]
#   e.g. bench/start-timeline.sh /tmp/before/quorvane build/release/src/app/quorvane 8 QT_QUICK_BACKEND=software
set -euo pipefail
cd "$(dirname "$0")/.."

a=${1:?the first client program}
b=${2:?the second client program}
pairs=${3:-8}
shift $(($# < 3 ? $# : 3))
for program in "$a" "$b"; do
    [[ -x $program ]] || { echo "$program is not a program." >&2; exit 2; }
done

# shellcheck source=bench/start-session.sh
source bench/start-session.sh
start_session start-timeline

export TIMELINE_A=$a TIMELINE_B=$b TIMELINE_PAIRS=$pairs TIMELINE_ROOT=$root
dbus-run-session -- bash -c '
  set -euo pipefail
  eval "$(printf "bench\n" | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null
  # One launch: its frame reports, in milliseconds from launch, on one line.
  launch() {
    local log=$TIMELINE_ROOT/run.log start pid
    start=$(date +%s%N)
    env "$@" 2>"$log" >/dev/null &
    pid=$!
    for _ in $(seq 300); do grep -q "^explore-frame " "$log" && break; sleep 0.05; done
    kill $pid; wait $pid 2>/dev/null || true
    awk -v start="$start" "/^(first-frame|content-changed|content-frame|explore-changed|explore-frame) / \
      {printf \"%s=%d \", \$1, (\$2 - start) / 1000000} END {print \"\"}" "$log"
  }
  : >"$TIMELINE_ROOT/a"; : >"$TIMELINE_ROOT/b"
  launch "${@}" "$TIMELINE_A" >/dev/null
  for _ in $(seq "$TIMELINE_PAIRS"); do
    launch "${@}" "$TIMELINE_A" >>"$TIMELINE_ROOT/a"
    launch "${@}" "$TIMELINE_B" >>"$TIMELINE_ROOT/b"
  done
  for side in a b; do
    program=$([[ $side == a ]] && echo "$TIMELINE_A" || echo "$TIMELINE_B")
    awk -v name="$program" "
      function median(list, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
      }
      /explore-frame=/ {
        for (i = 1; i <= NF; i++) { split(\$i, kv, \"=\"); v[kv[1]] = kv[2] }
        n++; first[n] = v[\"first-frame\"]; shell[n] = v[\"content-changed\"] - v[\"first-frame\"]
        build[n] = v[\"explore-changed\"] - v[\"content-frame\"]; shown[n] = v[\"explore-frame\"]
      }
      END {
        if (!n) { print name \": no launch reached the explore screen\"; exit 1 }
        printf \"%s (%d launches): first frame %s ms · shell %s ms · explore built %s ms · explore shown %s ms\n\", \
          name, n, median(first, n), median(shell, n), median(build, n), median(shown, n)
      }" "$TIMELINE_ROOT/$side"
  done
' _ "$@"
