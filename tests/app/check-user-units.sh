#!/usr/bin/env bash
# The update timer and its service as they are installed: systemd's own check of both units.
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/usr" >/dev/null
units=$work/usr/lib/systemd/user
grep -qx "ExecStart=$work/usr/lib/quorvane/quorvane-auto-update" "$units/quorvane-auto-update.service"
# verify sets up a user manager of its own, in a runtime folder of its own.
mkdir -m 700 "$work/run"
output=$(XDG_RUNTIME_DIR=$work/run systemd-analyze --user verify "$units/quorvane-auto-update.timer" "$units/quorvane-auto-update.service" 2>&1) || {
  echo "$output" >&2
  exit 1
}
if [[ -n $output ]]; then
  echo "$output" >&2
  exit 1
fi
echo "user units verified"
