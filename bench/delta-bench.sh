#!/usr/bin/env bash
# Times `quorvane update` of a large app whose new version changes only some files: the update that
# fetches only the changed members against a full update of the same two versions in the same run
# (the full one made by the service ignoring ranges, so that the client downloads the whole
# archive, as it does for any server without them). The archive is served at a fixed rate
# (download-throttle). Two cases: a share of the files changed (1 %), and every file changed.
# Each run starts both updates from the same installed copy of the first version, in turns (the
# partial one first in odd runs, the full one in even runs). Prints, per run,
# the bytes the partial update transferred against the archive's, both times and their ratio, and
# the peak memory above an idle run of the same program, then the goals.
#
#   bench/delta-bench.sh [BUILD_DIR] [TOTAL_BYTES] [FILE_COUNT] [RUNS] [BYTES_PER_SECOND]
#
# Needs a secret store: run it through scripts/with-test-session.
set -euo pipefail

build=${1:-build/release}
total_bytes=${2:-200000000}
file_count=${3:-2000}
runs=${4:-3}
rate=${5:-20000000}
client=$build/src/app/quorvane
service=$build/service/quorvane-service
slug=bench-delta
name="Bench Delta"

# shellcheck source=service-session.sh
. "$(dirname "$0")/service-session.sh"
service_session delta-bench

# The app at version $1 with the share $2 of its files changed against the first version.
publish() {
  control generated-app "{\"slug\":\"$slug\",\"name\":\"$name\",\"totalBytes\":$total_bytes,\"fileCount\":$file_count,\"version\":\"$1\",\"changedShare\":$2}"
}

sign_in

publish 1.0.0 0
"$client" install "$slug" >/dev/null
bundle="$QUORVANE_INSTALL_ROOT/$name.app"
cp -a "$bundle" "$work/first-version"

# The archive bytes that the requests since the mark $1 in the service's log transferred.
transferred() {
  curl -sf "$base/control/state" | python3 -c '
import json, sys
skip, size = int(sys.argv[1]), int(sys.argv[2])
total = 0
for request in json.load(sys.stdin)["archiveRequests"][skip:]:
    asked = request["range"]
    if request["status"] != 206 or not asked:
        total += size
        continue
    for part in asked[len("bytes="):].split(","):
        first, last = part.split("-")
        if not first:
            total += min(size, int(last))
        else:
            total += (int(last) if last else size - 1) - int(first) + 1
print(total)' "$1" "$2"
}
mark() { curl -sf "$base/control/state" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["archiveRequests"]))'; }
archive_size() { find "$work/service/archives" -name "$slug-$1-*.zip" -printf '%s\n' | head -n1; }

# One update from the first version; prints seconds, peak KiB and bytes transferred.
update() {
  rm -rf "$bundle" && cp -a "$work/first-version" "$bundle"
  sync
  local before
  before=$(mark)
  /usr/bin/time -f '%e %M' -o "$work/client.time" "$client" update "$slug" >"$work/update.out" 2>"$work/update.err" ||
    { cat "$work/update.err" >&2; exit 1; }
  grep -q "$1" "$bundle/Contents/Info.plist" || { echo "update did not install $1" >&2; exit 1; }
  read -r seconds kb <"$work/client.time"
  echo "$seconds $kb $(transferred "$before" "$(archive_size "$1")")"
}

/usr/bin/time -f '%e %M' -o "$work/idle.time" "$client" apps >/dev/null
read -r _ idle_kb <"$work/idle.time"

control fault "{\"name\":\"download-throttle\",\"params\":{\"bytesPerSecond\":$rate}}"
results=()
version=0
for run in $(seq "$runs"); do
  for share in 0.01 1; do
    version=$((version + 1))
    v="1.1.$version"
    publish "$v" "$share"
    size=$(archive_size "$v")
    # Turn about, so that a drift of the machine's load does not favour one.
    if ((run % 2 == 0)); then
      control fault '{"name":"download-ignore-range"}'
      read -r full_s full_kb _ < <(update "$v")
      control clear-fault '{"name":"download-ignore-range"}'
    fi
    read -r delta_s delta_kb delta_bytes < <(update "$v")
    if ((run % 2 == 1)); then
      control fault '{"name":"download-ignore-range"}'
      read -r full_s full_kb _ < <(update "$v")
      control clear-fault '{"name":"download-ignore-range"}'
    fi
    results+=("$run $share $size $delta_s $delta_kb $delta_bytes $full_s $full_kb")
  done
done

printf '%s\n' "${results[@]}" | python3 -c '
import sys
idle = int(sys.argv[1]) / 1024
rows = [line.split() for line in sys.stdin if line.strip()]
print(f"archive: {sys.argv[2]} bytes in {sys.argv[3]} files, served at {int(sys.argv[4]) / 1e6:.0f} MB/s; idle {idle:.1f} MiB")
goals = {"0.01": (0.03, 0.30), "1": (None, 1.05)}
met = True
for run, share, size, ds, dkb, dbytes, fs, fkb in rows:
    ratio = float(ds) / float(fs)
    part = int(dbytes) / int(size)
    peak = max(int(dkb), int(fkb)) / 1024 - idle
    byte_goal, time_goal = goals[share]
    ok = ratio <= time_goal and (byte_goal is None or part <= byte_goal) and peak <= 64
    met = met and ok
    verdict = "ok" if ok else "MISSED"
    print(f"run {run}, {float(share) * 100:g} % changed: {int(dbytes) / 1e6:.1f} of {int(size) / 1e6:.1f} MB "
          f"({part * 100:.1f} %), {float(ds):.2f} s against the full update'"'"'s {float(fs):.2f} s ({ratio:.2f}x), "
          f"peak {int(dkb) / 1024 - idle:.1f} / {int(fkb) / 1024 - idle:.1f} MiB above idle  {verdict}")
print("goals (1 %: at most 3 % of the bytes and 0.3x; every file: at most 1.05x; at most 64 MiB above idle):",
      "met" if met else "missed")
' "$idle_kb" "$total_bytes" "$file_count" "$rate"
