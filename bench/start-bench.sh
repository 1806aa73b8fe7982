#!/usr/bin/env bash
# Start-up and memory of the client's window against a bare Qt Quick window of the same size,
# both under one virtual display in the same run: the time from launch to the first frame shown
# (for the client also to the frame that first shows the explore screen, which is built after the
# first frame), and the resident memory once settled (8 s after start). Several rounds, medians.
# Also the time to each program's main(): what the launch took before any of its own code ran,
# loading and linking its libraries.
# Beside them the floor: the bare window showing only a label, a text field and a button of Qt
# Quick Controls (bare_window --controls), the least that any window built of those controls pays.
# Each renderer setting of RENDERERS is measured in turn (default: all three):
#   own       each program draws as it decides by itself (the client picks Qt Quick's software
#             renderer when the machine has no graphics processor; the bare window uses OpenGL)
#   software  both with Qt Quick's software renderer
#   opengl    both with OpenGL
# Usage: bench/start-bench.sh [BUILD_DIR] [ROUNDS]   (default build/release, 7 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
rounds=${2:-7}
client=$build/src/app/quorvane
bare=$build/bench/bare_window
[[ -x $client && -x $bare ]] || { echo "Build $build first (cmake --preset release && cmake --build --preset release)." >&2; exit 2; }

# shellcheck source=bench/start-session.sh
source bench/start-session.sh
start_session start-bench

export BENCH_RENDERERS=${RENDERERS:-own software opengl} BENCH_ROUNDS=$rounds BENCH_CLIENT=$client BENCH_BARE=$bare BENCH_ROOT=$root
dbus-run-session -- bash -c '
  set -euo pipefail
  eval "$(printf "bench\n" | gnome-keyring-daemon --unlock --components=secrets)" >/dev/null
  # One launch: milliseconds to the first frame, to the first frame of the explore screen ("-" for the
  # bare window), settled resident memory in MiB, and milliseconds to main() ("-" for a program that
  # does not report it, such as an earlier build).
  measure() {
    local log=$BENCH_ROOT/run.log start pid frame explore rss main
    start=$(date +%s%N)
    "$@" 2>"$log" >/dev/null &
    pid=$!
    for _ in $(seq 300); do grep -q "^first-frame " "$log" && break; sleep 0.05; done
    # Now and then a program waits for ever for the virtual display to answer its connection
    # (both the bare window and the client do): that launch is not timed; it is tried again, once.
    if ! grep -q "^first-frame " "$log" && [[ -z ${BENCH_RETRYING:-} ]]; then
      echo "no first frame from $* within 15 s; trying that launch again" >&2
      kill $pid; wait $pid 2>/dev/null || true
      BENCH_RETRYING=1 measure "$@"
      return
    fi
    sleep 8
    frame=$(sed -n "s/^first-frame //p" "$log" | head -n 1)
    explore=$(sed -n "s/^explore-frame //p" "$log" | head -n 1)
    main=$(sed -n "s/^main //p" "$log" | head -n 1)
    rss=$(awk "/^Rss:/ {kb += \$2} END {print kb}" /proc/$pid/smaps_rollup)
    kill $pid; wait $pid 2>/dev/null || true
    [[ -n $frame ]] || { echo "no first frame from $1" >&2; cat "$log" >&2; exit 1; }
    echo "$(( (frame - start) / 1000000 )) $([[ -n $explore ]] && echo $(( (explore - start) / 1000000 )) || echo -) $(( rss / 1024 )) $([[ -n $main ]] && echo $(( (main - start) / 1000000 )) || echo -)"
  }
  median() { sort -n | awk "{a[NR]=\$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}"; }
  ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
  for renderer in $BENCH_RENDERERS; do
    case $renderer in
      own) settings=() ;;
      software) settings=(QT_QUICK_BACKEND=software) ;;
      opengl) settings=(QSG_RHI_BACKEND=opengl) ;;
      *) echo "unknown renderer setting $renderer" >&2; exit 2 ;;
    esac
    : >"$BENCH_ROOT/bare"; : >"$BENCH_ROOT/floor"; : >"$BENCH_ROOT/client"
    for round in $(seq "$BENCH_ROUNDS"); do
      measure env "${settings[@]}" "$BENCH_BARE" >>"$BENCH_ROOT/bare"
      measure env "${settings[@]}" "$BENCH_BARE" --controls >>"$BENCH_ROOT/floor"
      measure env "${settings[@]}" "$BENCH_CLIENT" >>"$BENCH_ROOT/client"
      echo "$renderer round $round: bare $(tail -n 1 "$BENCH_ROOT/bare") · three controls $(tail -n 1 "$BENCH_ROOT/floor") · client $(tail -n 1 "$BENCH_ROOT/client") (first frame ms, explore ms, MiB, main ms)"
    done
    bare_ms=$(cut -d" " -f1 "$BENCH_ROOT/bare" | median); bare_mib=$(cut -d" " -f3 "$BENCH_ROOT/bare" | median)
    floor_ms=$(cut -d" " -f1 "$BENCH_ROOT/floor" | median); floor_mib=$(cut -d" " -f3 "$BENCH_ROOT/floor" | median)
    client_ms=$(cut -d" " -f1 "$BENCH_ROOT/client" | median); client_mib=$(cut -d" " -f3 "$BENCH_ROOT/client" | median)
    explore_ms=$(cut -d" " -f2 "$BENCH_ROOT/client" | median)
    # Only the launches that reported main(); "-" when none did.
    reported_median() { local values; values=$(awk "\$4 != \"-\" {print $2}" "$1"); if [[ -n $values ]]; then median <<<"$values"; else echo -; fi; }
    main_median() { reported_median "$1" "\$4"; }
    after_main_median() { reported_median "$1" "\$1 - \$4"; }
    bare_main=$(main_median "$BENCH_ROOT/bare"); client_main=$(main_median "$BENCH_ROOT/client")
    bare_after=$(after_main_median "$BENCH_ROOT/bare"); client_after=$(after_main_median "$BENCH_ROOT/client")
    echo "$renderer: median start to first frame: bare ${bare_ms} ms, client ${client_ms} ms ($(ratio "$client_ms" "$bare_ms")×); to the explore screen ${explore_ms} ms ($(ratio "$explore_ms" "$bare_ms")×)"
    echo "$renderer: median settled memory:       bare ${bare_mib} MiB, client ${client_mib} MiB ($(ratio "$client_mib" "$bare_mib")×)"
    echo "$renderer: median start to main():      bare ${bare_main} ms, client ${client_main} ms; from there to the first frame: bare ${bare_after} ms, client ${client_after} ms"
    echo "$renderer: the floor, three controls:   first frame ${floor_ms} ms ($(ratio "$floor_ms" "$bare_ms")×), settled memory ${floor_mib} MiB ($(ratio "$floor_mib" "$bare_mib")×)"
  done
'
