#!/usr/bin/env bash
# Times a whole `quorvane install` of a large app from a local quorvane-service against the same
# work done with standard tools in the same run:
#   floor            curl | bsdtar -x: the archive unpacked as it arrives, nothing checked
#   floor with sync  the same, then `sync -f` on its folder: the durability the client pays for too
#   pipeline         curl to a file, unzip, sha256sum of every file, cp -a into place
# Each is run RUNS times, interleaved with the client; the medians are printed, with the client's
# ratio against each. The client installs into an empty install folder, as the floor unpacks into
# an empty folder, and then again over the copy it installed (which then also removes the previous
# copy). Also reports the client's peak memory above an idle run of the same program.
#
#   bench/install-bench.sh [BUILD_DIR] [TOTAL_BYTES] [FILE_COUNT] [RUNS]
#
# Needs a secret store: run it through scripts/with-test-session.
set -euo pipefail

build=${1:-build/release}
total_bytes=${2:-200000000}
file_count=${3:-2000}
runs=${4:-3}
client=$build/src/app/quorvane
service=$build/service/quorvane-service
slug=bench-large
name="Bench Large"

# shellcheck source=service-session.sh
. "$(dirname "$0")/service-session.sh"
service_session bench

control generated-app "{\"slug\":\"$slug\",\"name\":\"$name\",\"totalBytes\":$total_bytes,\"fileCount\":$file_count}"

sign_in
token=$(secret-tool lookup service com.Quorvane.oauth account session |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["accessToken"])')


downloadAddress() {
  curl -sf -H "Authorization: Bearer $token" "$base/api/download/$slug" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["downloadUrl"])'
}

# The same steps with standard tools.
pipeline() {
  local dir=$work/pipeline
  rm -rf "$dir" && mkdir -p "$dir/root"
  local address
  address=$(downloadAddress)
  curl -sf -o "$dir/archive.zip" "$address"
  unzip -q "$dir/archive.zip" -d "$dir/extracted"
  find "$dir/extracted" -type f -print0 | xargs -0 sha256sum >/dev/null
  cp -a "$dir/extracted/$name.app" "$dir/root/"
}

# The archive unpacked while it arrives; with an argument, then flushed to disk.
floor() {
  local dir=$work/floor
  rm -rf "$dir" && mkdir -p "$dir"
  local address
  address=$(downloadAddress)
  curl -sf "$address" | bsdtar -x -f - -C "$dir"
  [[ -z ${1:-} ]] || sync -f "$dir"
}

# Prints the seconds and the peak memory in KiB.
client() {
  /usr/bin/time -f '%e %M' -o "$work/client.time" "$client" install "$slug" >/dev/null
  [[ -d "$QUORVANE_INSTALL_ROOT/$name.app" ]] || { echo "install failed" >&2; exit 1; }
  cat "$work/client.time"
}

# Seconds taken by the command, on stdout.
timed() {
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  python3 -c "print($end - $start)"
}

# Warm-up: builds the archive on the service and fills the page cache.
pipeline
floor
client >/dev/null

floor_times=() synced_times=() pipeline_times=() client_times=() over_times=() client_kbs=()
for _ in $(seq "$runs"); do
  sync
  floor_times+=("$(timed floor)")
  sync
  synced_times+=("$(timed floor sync)")
  sync
  pipeline_times+=("$(timed pipeline)")
  rm -rf "${QUORVANE_INSTALL_ROOT:?}/$name.app"
  sync
  read -r client_time client_kb < <(client)
  client_times+=("$client_time")
  client_kbs+=("$client_kb")
  sync
  read -r client_time client_kb < <(client)
  over_times+=("$client_time")
  client_kbs+=("$client_kb")
done
/usr/bin/time -f '%e %M' -o "$work/idle.time" "$client" apps >/dev/null
read -r _ idle_kb <"$work/idle.time"

median() { printf '%s\n' "$@" | sort -g | python3 -c 'import sys; v=[float(l) for l in sys.stdin]; print(v[len(v)//2])'; }
all() { printf '%s ' "$@" | python3 -c 'import sys; print(" ".join(f"{float(v):.2f}" for v in sys.stdin.read().split()))'; }
ratio() { python3 -c 'import sys; print(f"{float(sys.argv[1]) / float(sys.argv[2]):.2f}x")' "$1" "$2"; }
seconds() { python3 -c 'import sys; print(f"{float(sys.argv[1]):.2f}")' "$1"; }

floor_s=$(median "${floor_times[@]}")
synced_s=$(median "${synced_times[@]}")
pipeline_s=$(median "${pipeline_times[@]}")
client_s=$(median "${client_times[@]}")
over_s=$(median "${over_times[@]}")
client_kb=$(printf '%s\n' "${client_kbs[@]}" | sort -n | tail -n1)

files=$(find "$QUORVANE_INSTALL_ROOT/$name.app" -type f | wc -l)
echo "archive: $total_bytes bytes in $file_count files (+ bundle files; $files installed); medians of $runs runs"
echo "floor (curl | bsdtar -x):                   $(seconds "$floor_s") s  [$(all "${floor_times[@]}")]"
echo "floor with sync (then sync -f):             $(seconds "$synced_s") s  [$(all "${synced_times[@]}")]"
echo "pipeline (curl + unzip + sha256sum + cp -a): $(seconds "$pipeline_s") s  [$(all "${pipeline_times[@]}")]"
echo "quorvane install:                           $(seconds "$client_s") s  [$(all "${client_times[@]}")]"
echo "quorvane install over its installed copy:   $(seconds "$over_s") s  [$(all "${over_times[@]}")]"
echo "install against floor with sync: $(ratio "$client_s" "$synced_s"), floor: $(ratio "$client_s" "$floor_s"), pipeline: $(ratio "$client_s" "$pipeline_s")"
echo "over its copy against floor with sync: $(ratio "$over_s" "$synced_s")"
echo "peak memory: $((client_kb / 1024)) MiB, idle $((idle_kb / 1024)) MiB, above idle $(((client_kb - idle_kb) / 1024)) MiB"
