#!/usr/bin/env bash
# Times a whole `quorvane install` of a large app from a local quorvane-service against the same
# work done with standard tools in the same run: curl to a file, unzip, sha256sum of every file,
# cp -a into place. Also reports the client's peak memory above an idle run of the same program.
#
#   bench/install-bench.sh [BUILD_DIR] [TOTAL_BYTES] [FILE_COUNT]
#
# Needs a secret store: run it through scripts/with-test-session.
set -euo pipefail

build=${1:-build/release}
total_bytes=${2:-200000000}
file_count=${3:-2000}
client=$build/src/app/quorvane
service=$build/service/quorvane-service
slug=bench-large
name="Bench Large"

work=$(mktemp -d -t quorvane-bench-XXXXXX)
service_pid=
cleanup() {
  [[ -n $service_pid ]] && kill "$service_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$service" --port 0 --data "$work/service" --auto-approve member >"$work/service.out" 2>"$work/service.err" &
service_pid=$!
for _ in $(seq 100); do
  grep -q '^Update key:' "$work/service.out" 2>/dev/null && break
  sleep 0.1
done
base=$(sed -n 's/^Base URL: //p' "$work/service.out")
export QUORVANE_API_BASE_URL=$base
export QUORVANE_PUBLISHER_KEYS=$(sed -n 's/^Publisher key: //p' "$work/service.out")
export QUORVANE_INSTALL_ROOT=$work/client-root
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR"

curl -sf -X POST -H 'Content-Type: application/json' \
  -d "{\"slug\":\"$slug\",\"name\":\"$name\",\"totalBytes\":$total_bytes,\"fileCount\":$file_count}" \
  "$base/control/generated-app" >/dev/null

# Sign in without a browser: the service approves at once; following the printed address ends at
# the client's loopback listener.
"$client" sign-in --no-browser >"$work/signin.out" 2>&1 &
signin_pid=$!
for _ in $(seq 100); do
  url=$(head -n1 "$work/signin.out" 2>/dev/null || true)
  [[ $url == http* ]] && break
  sleep 0.1
done
curl -sfL "$url" >/dev/null
wait "$signin_pid"
token=$(secret-tool lookup service com.Quorvane.oauth account session |
  python3 -c 'import json,sys; print(json.load(sys.stdin)["accessToken"])')

seconds() { python3 -c 'import sys; print(f"{float(sys.argv[1]):.2f}")' "$1"; }
now() { date +%s.%N; }

# Baseline: the same steps with standard tools.
baseline() {
  local dir=$work/baseline
  rm -rf "$dir" && mkdir -p "$dir/root"
  local address
  address=$(curl -sf -H "Authorization: Bearer $token" "$base/api/download/$slug" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["downloadUrl"])')
  curl -sf -o "$dir/archive.zip" "$address"
  unzip -q "$dir/archive.zip" -d "$dir/extracted"
  find "$dir/extracted" -type f -print0 | xargs -0 sha256sum >/dev/null
  cp -a "$dir/extracted/$name.app" "$dir/root/"
}

# Warm-up: builds the archive on the service and fills the page cache for both.
baseline
"$client" install "$slug" >/dev/null

start=$(now); baseline; end=$(now)
baseline_time=$(python3 -c "print($end - $start)")

/usr/bin/time -f '%e %M' -o "$work/idle.time" "$client" apps >/dev/null
/usr/bin/time -f '%e %M' -o "$work/client.time" "$client" install "$slug" >/dev/null
read -r client_time client_kb <"$work/client.time"
read -r _ idle_kb <"$work/idle.time"
[[ -d "$QUORVANE_INSTALL_ROOT/$name.app" ]] || { echo "install failed" >&2; exit 1; }

files=$(find "$QUORVANE_INSTALL_ROOT/$name.app" -type f | wc -l)
echo "archive: $total_bytes bytes in $file_count files (+ bundle files; $files installed)"
echo "baseline (curl + unzip + sha256sum + cp -a): $(seconds "$baseline_time") s"
echo "quorvane install:                           $(seconds "$client_time") s"
echo "peak memory: $((client_kb / 1024)) MiB, idle $((idle_kb / 1024)) MiB, above idle $(((client_kb - idle_kb) / 1024)) MiB"
