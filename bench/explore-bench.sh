#!/usr/bin/env bash
# The explore screen with the demo shelf and with a generated shelf of 10,000 apps from the local
# service: the time from the shelf document applied to the next frame shown, the time from a key
# typed into the search field to the frame that shows its results (the first key of a launch on its
# own, then the later ones), and the settled memory, against
# a bare Qt Quick window of the same size measured in the same run. Several rounds, medians.
# Usage: bench/explore-bench.sh [BUILD_DIR] [ROUNDS]   (default build/release, 5 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
rounds=${2:-5}
client=$build/src/app/quorvane
bare=$build/bench/bare_window
service=$build/service/quorvane-service
for program in "$client" "$bare" "$service"; do
  [[ -x $program ]] || { echo "Build $program first (cmake --build --preset release --target quorvane bare_window quorvane-service)." >&2; exit 2; }
done

root=$(mktemp -d -t quorvane-explore-bench-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
export HOME=$root/home XDG_RUNTIME_DIR=$root/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

exec 3>"$root/display"
Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $root/display ]] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$root/display") QT_QPA_PLATFORM=xcb QUORVANE_REPORT_FIRST_FRAME=1 QUORVANE_REDUCE_MOTION=1

"$service" --port 0 --data "$root/service" >"$root/service.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^Base URL: ' "$root/service.log" && break; sleep 0.1; done
base=$(sed -n 's/^Base URL: //p' "$root/service.log" | head -n 1)
[[ -n $base ]] || { cat "$root/service.log" >&2; exit 1; }
export QUORVANE_API_BASE_URL=$base QUORVANE_UPDATE_FEED_URL=http://127.0.0.1:9/feed.xml

control() {
  curl -sf -X POST -H 'Content-Type: application/json' --data "$2" "${base%/}/control/$1" >/dev/null
}
ms() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b - a) / 1000000}'; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
rss_mib() { awk '/^Rss:/ {kb += $2} END {printf "%.1f", kb / 1024}' "/proc/$1/smaps_rollup"; }
# The newest value of a report line, waiting for its count-th occurrence.
report() {
  local log=$1 name=$2 count=${3:-1}
  for _ in $(seq 600); do
    [[ $(grep -c "^$name " "$log" || true) -ge $count ]] && break
    sleep 0.02
  done
  { grep "^$name " "$log" || true; } | sed -n "${count}p" | cut -d' ' -f2
}

# One launch of the client on the current shelf: frame after the shelf, key to results, memory.
measure_client() {
  local label=$1 run=$root/$1-$2
  mkdir -p "$run/home"
  HOME=$run/home XDG_CONFIG_HOME=$run/config XDG_CACHE_HOME=$run/cache XDG_DATA_HOME=$run/data \
    QUORVANE_INSTALL_ROOT=$run/Applications "$client" 2>"$run/log" >/dev/null &
  local pid=$!
  local applied frame
  applied=$(report "$run/log" shelf-changed)
  frame=$(report "$run/log" shelf-frame)
  [[ -n $applied && -n $frame ]] || { echo "no shelf frame" >&2; cat "$run/log" >&2; kill $pid; return 1; }
  echo "$(ms "$applied" "$frame")" >>"$root/$label.shelf"
  sleep 6
  echo "$(rss_mib $pid)" >>"$root/$label.rss"
  # Type into the search field: from the key sent to the frame with the results.
  local window
  window=$(xdotool search --sync --name '^Quorvane$' | head -n 1)
  xdotool windowfocus "$window" key ctrl+f
  sleep 0.5
  local n=0 key sent shown changed
  # Keys that find something on each shelf: the generated apps are named "App 0" to "App 9999",
  # so there the first key finds all 10,000 and the later ones narrow them to 1,111 ("app 4") and
  # 111 ("app 42", "app 47") and back.
  local keys=(f o c u s BackSpace BackSpace a)
  [[ $label == large ]] && keys=(a p p space 4 2 BackSpace 7)
  for key in "${keys[@]}"; do
    n=$((n + 1))
    sent=$(date +%s%N)
    xdotool key "$key"
    shown=$(report "$run/log" search-frame "$n")
    changed=$(report "$run/log" search-changed "$n")
    local which=later
    [[ $n -eq 1 ]] && which=first
    echo "$(ms "$sent" "$shown")" >>"$root/$label.$which.key"
    echo "$(ms "$changed" "$shown")" >>"$root/$label.$which.keyframe"
    sleep 0.3
  done
  kill $pid; wait $pid 2>/dev/null || true
}

measure_bare() {
  "$bare" >/dev/null 2>&1 &
  local pid=$!
  sleep 6
  echo "$(rss_mib $pid)" >>"$root/bare.rss"
  kill $pid; wait $pid 2>/dev/null || true
}

for round in $(seq "$rounds"); do
  measure_bare
  control clear-faults '{}'
  measure_client demo "$round"
  control fault '{"name": "shelf-oversized", "params": {"apps": 10000}}'
  measure_client large "$round"
  echo "round $round done"
done

bare=$(median <"$root/bare.rss")
demo=$(median <"$root/demo.rss")
large=$(median <"$root/large.rss")
printf 'settled memory:    bare %s MiB · demo shelf %s MiB (%.2f× bare) · 10,000 apps %s MiB (%+.1f MiB against demo)\n' \
  "$bare" "$demo" "$(awk -v a="$demo" -v b="$bare" 'BEGIN {print a / b}')" "$large" \
  "$(awk -v a="$large" -v b="$demo" 'BEGIN {print a - b}')"
for label in demo large; do
  printf '%-6s shelf applied → frame: median %s ms\n' "$label" "$(median <"$root/$label.shelf")"
  for which in first later; do
    printf '       %-5s key%s → results frame: median %s ms, max %s ms · event handled → frame: median %s ms, max %s ms\n' \
      "$which" "$([[ $which == later ]] && echo s || echo ' ')" \
      "$(median <"$root/$label.$which.key")" "$(sort -n "$root/$label.$which.key" | tail -n 1)" \
      "$(median <"$root/$label.$which.keyframe")" "$(sort -n "$root/$label.$which.keyframe" | tail -n 1)"
  done
done
