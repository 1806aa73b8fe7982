#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz") and runs each on its seed corpus for a bounded time.
#
#   fuzz/run.sh [-t SECONDS] [-n RUNS] [TARGET…]
#
# -t  seconds per target (default 20); -n  stop a target after this many inputs instead (0: no
# limit). TARGET names such as fuzz_shelf; all when none is given. New inputs the fuzzer finds go to
# build/fuzz/corpus/<target> (kept between runs), crashes to build/fuzz/artifacts/<target>/. Exit
# status 1 when any target crashed, leaked, timed out or broke a sanitizer check.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
runs=0
while getopts "t:n:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    n) runs=$OPTARG ;;
    *) sed -n '2,9p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[[ $runs -gt 0 ]] && seconds=0

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=()
  for seeds in fuzz/corpus/*/; do targets+=("fuzz_$(basename "$seeds")"); done
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

build=$PWD/build/fuzz
failed=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  corpus=$build/corpus/$name
  artifacts=$build/artifacts/$name/
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  echo "== $target: $([[ $runs -gt 0 ]] && echo "$runs inputs" || echo "$seconds s")"
  status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -runs="$([[ $runs -gt 0 ]] && echo "$runs" || echo -1)" \
    -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  # The last status line ("#N DONE cov: … ft: … corp: …") and the totals.
  grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE)' "$log" | tail -n 1 || true
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" | tr '\n' ' ' || true
  echo
  if [[ $status -ne 0 ]]; then
    echo "$target FAILED (exit $status); log: $log"
    grep -E 'ERROR: |SUMMARY: |runtime error' "$log" | head -n 5 || true
    failed+=("$target")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
