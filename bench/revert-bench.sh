#!/usr/bin/env bash
# Times `quorvane revert` of a large app against a plain full update of the same app in the same
# run. Each run: a full update to a new version (the archive served whole: the service ignores
# ranges, so no delta), then a revert to the kept version and a revert back. Also times what the
# revert must stay clear of, a copy of the bundle (cp -a, then sync -f), and the floor of any
# command, the program starting and refusing a usage error (`quorvane revert` without a name).
# Prints the medians of RUNS runs, the revert's ratio against the full update and its peak memory
# above an idle run of the same program.
#
#   bench/revert-bench.sh [BUILD_DIR] [TOTAL_BYTES] [FILE_COUNT] [RUNS]
#
# Needs a secret store: run it through scripts/with-test-session.
set -euo pipefail

build=${1:-build/release}
total_bytes=${2:-200000000}
file_count=${3:-2000}
runs=${4:-3}
client=$build/src/app/quorvane
service=$build/service/quorvane-service
slug=bench-revert
name="Bench Revert"

# shellcheck source=service-session.sh
. "$(dirname "$0")/service-session.sh"
service_session revert-bench
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME"

control generated-app "{\"slug\":\"$slug\",\"name\":\"$name\",\"totalBytes\":$total_bytes,\"fileCount\":$file_count}"
control fault '{"name":"download-ignore-range"}'

sign_in

# Seconds and peak KiB of one command, which must succeed (or fail with `expect`).
timed() {
  local expect=$1
  shift
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq $expect ]] || { echo "$* ended with $status: $(cat "$work/err")" >&2; exit 1; }
  cat "$work/time"
}
# Wall-clock seconds with more digits than time(1) gives.
precise() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  python3 -c "print($end - $start)"
}
installed() { "$client" show "$slug" --json | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d.get("installedVersion",""), d.get("keptVersion",""))'; }
bundle=$QUORVANE_INSTALL_ROOT/$name.app

"$client" install "$slug" >/dev/null
update_times=() revert_times=() back_times=() floor_times=() copy_times=() revert_kbs=()
for _ in $(seq "$runs"); do
  control bump-version "{\"slug\":\"$slug\"}"
  sync
  read -r seconds _ < <(timed 0 "$client" update "$slug")
  update_times+=("$seconds")
  before=$(installed)
  floor_times+=("$(precise "$client" revert)")
  sync
  revert_times+=("$(precise "$client" revert "$name")")
  after=$(installed)
  [[ $(awk '{print $1}' <<<"$after") == $(awk '{print $2}' <<<"$before") ]] || { echo "revert did not swap: $before -> $after" >&2; exit 1; }
  read -r _ kb < <(timed 0 "$client" revert "$name")
  revert_kbs+=("$kb")
  back_times+=("$(precise "$client" revert "$name")")
  rm -rf "$work/copy"
  copy_times+=("$(precise bash -c "cp -a '$bundle' '$work/copy' && sync -f '$work/copy'")")
done
read -r _ idle_kb < <(timed 0 "$client" apps)

median() { printf '%s\n' "$@" | sort -g | python3 -c 'import sys; v=[float(l) for l in sys.stdin]; print(v[len(v)//2])'; }
ms() { python3 -c 'import sys; print(" ".join(f"{float(v) * 1000:.0f}" for v in sys.argv[1:]))' "$@"; }
ratio() { python3 -c 'import sys; print(f"{float(sys.argv[1]) / float(sys.argv[2]):.3f}x")' "$1" "$2"; }

update_s=$(median "${update_times[@]}")
revert_s=$(median "${revert_times[@]}")
back_s=$(median "${back_times[@]}")
floor_s=$(median "${floor_times[@]}")
copy_s=$(median "${copy_times[@]}")
revert_kb=$(printf '%s\n' "${revert_kbs[@]}" | sort -n | tail -n1)
files=$(find "$bundle" -type f | wc -l)
work_ms=$(python3 -c "print(f'{($revert_s - $floor_s) * 1000:.0f}')")

echo "app: $total_bytes bytes in $file_count files ($files in the bundle); medians of $runs runs, ms [each run]"
echo "full update (whole archive):             $(ms "$update_s") ms  [$(ms "${update_times[@]}")]"
echo "quorvane revert NAME:                    $(ms "$revert_s") ms  [$(ms "${revert_times[@]}")]"
echo "quorvane revert NAME again (back):       $(ms "$back_s") ms  [$(ms "${back_times[@]}")]"
echo "floor: quorvane revert (usage error):    $(ms "$floor_s") ms  [$(ms "${floor_times[@]}")]"
echo "copy of the bundle (cp -a, sync -f):     $(ms "$copy_s") ms  [$(ms "${copy_times[@]}")]"
echo "revert against the full update: $(ratio "$revert_s" "$update_s"); against the copy: $(ratio "$revert_s" "$copy_s")"
echo "revert above the program's start: $work_ms ms (goal: at most 50 ms)"
echo "peak memory of revert: $((revert_kb / 1024)) MiB, idle $((idle_kb / 1024)) MiB, above idle $(((revert_kb - idle_kb) / 1024)) MiB"
