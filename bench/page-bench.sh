#!/usr/bin/env bash
# An app's page: the time from a click on a shelf card to the frame that shows the page with its
# texts, icons cached (the view is built in the background once explore is up), in a window under
# a virtual display driven like the window tests (AT-SPI on, which every frame pays for). Prints
# the first page (its view built then) and the median and largest of the later ones. Goal: within
# two frames (33 ms).
# Usage: bench/page-bench.sh [BUILD_DIR] [ROUNDS]   (default build/release, 10 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
client=$build/src/app/quorvane
service=$build/service/quorvane-service
for program in "$client" "$service"; do
  [[ -x $program ]] || { echo "Build $program first (cmake --build --preset release --target quorvane quorvane-service)." >&2; exit 2; }
done
pictures=$(mktemp -d -t quorvane-page-bench-XXXXXX)
trap 'rm -rf "$pictures"' EXIT
export QUORVANE_REPORT_FIRST_FRAME=1 PAGE_BENCH_ROUNDS=${2:-10}
tests/app/e2e/window_e2e.sh "$client" "$service" "$pictures" "$PWD/bench/page_bench.py"
