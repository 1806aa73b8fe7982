#!/usr/bin/env bash
# An update run with nothing to update (signed in, every installed shelf app at the shelf's
# version), as the timer starts it, against `quorvane --version` in the same run:
#   baseline              quorvane --version: the program's start and end alone
#   timer's program       quorvane-auto-update --now: the whole run, sign-in, shelf and all
#   command               quorvane auto-update --now: the same run in the window's program
#   policy stop           quorvane-auto-update: the run right after, which only says "not now"
# RUNS runs each, interleaved; the medians of the wall time and the peak resident memory are
# printed. Between the runs no Quorvane process is left; the bench says so, and prints the resident
# memory of KDE's update notifier (DiscoverNotifier, Debian's plasma-discover) 10 s after its start
# where it is installed.
#
#   bench/auto-update-bench.sh [BUILD_DIR] [RUNS]
#
# Needs a secret store: run it through scripts/with-test-session.
set -euo pipefail

build=${1:-build/release}
runs=${2:-3}
client=$build/src/app/quorvane
runner=$build/src/app/quorvane-auto-update
service=$build/service/quorvane-service

# shellcheck source=service-session.sh
. "$(dirname "$0")/service-session.sh"
service_session bench
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

sign_in
"$client" install focus-flow >/dev/null
"$client" install timebox >/dev/null

# One timed run: "<milliseconds> <peak KiB>"; fails when the run does.
measure() {
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/time.out" "$@" >"$work/run.out" 2>&1 || { cat "$work/run.out" >&2; return 1; }
  end=$EPOCHREALTIME
  python3 -c "print(round(($end - $start) * 1000, 1), $(tail -n1 "$work/time.out"))"
}

# This build's programs still running (other builds on the machine are not ours to count).
programs=$(cd "$build/src/app" && pwd)
quorvane_processes() {
  pgrep -f -- "^$programs/quorvane" | wc -l || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times memory
names=(baseline timer command stop)
left=0
for _ in $(seq "$runs"); do
  read -r t m < <(measure "$client" --version)
  times[baseline]+="$t "; memory[baseline]+="$m "
  read -r t m < <(measure "$runner" --now)
  grep -q 'up to date' "$work/run.out" || { cat "$work/run.out" >&2; echo "the run found something to update" >&2; exit 1; }
  times[timer]+="$t "; memory[timer]+="$m "
  left=$((left + $(quorvane_processes)))
  read -r t m < <(measure "$client" auto-update --now)
  times[command]+="$t "; memory[command]+="$m "
  left=$((left + $(quorvane_processes)))
  read -r t m < <(measure "$runner")
  grep -q 'the last run was' "$work/run.out" || { cat "$work/run.out" >&2; exit 1; }
  times[stop]+="$t "; memory[stop]+="$m "
  left=$((left + $(quorvane_processes)))
done

base_ms=$(tr ' ' '\n' <<<"${times[baseline]}" | grep . | median)
base_kib=$(tr ' ' '\n' <<<"${memory[baseline]}" | grep . | median)
printf '%-44s %10s %12s   (medians of %d runs)\n' "" "wall ms" "peak MiB" "$runs"
for name in "${names[@]}"; do
  ms=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median)
  kib=$(tr ' ' '\n' <<<"${memory[$name]}" | grep . | median)
  case $name in
    baseline) label="quorvane --version (baseline)" ;;
    timer) label="quorvane-auto-update --now, nothing to update" ;;
    command) label="quorvane auto-update --now, nothing to update" ;;
    stop) label="quorvane-auto-update, stopped by the policy" ;;
  esac
  python3 -c "print('%-44s %10.1f %12.1f   x%.2f wall, %+.1f MiB against the baseline' % ('$label', $ms, $kib / 1024, $ms / $base_ms, ($kib - $base_kib) / 1024))"
done
echo "Goal for a run with nothing to update: at most 150 ms wall and 25 MiB peak resident."
echo "Quorvane processes left between the runs: $left"

notifier=$(command -v DiscoverNotifier || ls /usr/lib/*/libexec/DiscoverNotifier 2>/dev/null | head -n1 || true)
if [[ -n $notifier ]]; then
  "$notifier" >/dev/null 2>&1 &
  pid=$!
  sleep 10
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  python3 -c "print('DiscoverNotifier, 10 s after its start: %.1f MiB resident, all the time' % ($rss / 1024))"
else
  echo "DiscoverNotifier (Debian's plasma-discover) is not installed here: no figure for it."
fi
