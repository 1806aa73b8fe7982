#!/usr/bin/env bash
# The window end to end: a real client under a virtual X display, the local service approving
# sign-ins at once, read through the accessibility tree and driven with real input events.
# Usage: window_e2e.sh CLIENT SERVICE PICTURE_FOLDER [SCRIPT]
# SCRIPT is the python driver to run (window_e2e.py beside this file by default). E2E_SCREEN sets the
# virtual screen, WIDTHxHEIGHTxDEPTH (1400x900x24 by default).
set -euo pipefail

client=$1
service=$2
pictures=$3
here=$(cd "$(dirname "$0")" && pwd)
script=${4:-$here/window_e2e.py}
mkdir -p "$pictures"

root=$(mktemp -d -t quorvane-e2e-XXXXXX)
pids=()
cleanup() {
  # A test may have left the service stopped (SIGSTOP): it goes on to hear the end.
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; kill -CONT "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

export HOME=$root/home XDG_RUNTIME_DIR=$root/run XDG_CONFIG_HOME=$root/config \
       XDG_CACHE_HOME=$root/cache XDG_DATA_HOME=$root/data
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$root/fb"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export QUORVANE_INSTALL_ROOT=$root/Applications
export QUORVANE_LAUNCH_LOG=$root/launches.log

# A display of its own, its picture kept in a file the test reads.
exec 3>"$root/display"
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1400x900x24}" -fbdir "$root/fb" -nolisten tcp >"$root/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $root/display ]] && break; sleep 0.1; done
[[ -s $root/display ]] || { cat "$root/xvfb.log" >&2; echo "Xvfb did not start." >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$root/display")

# The service, on a free port, signing the active member in without its page.
"$service" --port 0 --data "$root/service" --auto-approve member >"$root/service.log" 2>&1 &
pids+=($!)
export E2E_SERVICE_PID=$!
for _ in $(seq 100); do grep -q '^Base URL: ' "$root/service.log" && break; sleep 0.1; done
base=$(sed -n 's/^Base URL: //p' "$root/service.log" | head -n 1)
[[ -n $base ]] || { cat "$root/service.log" >&2; echo "The local service did not start." >&2; exit 1; }
export QUORVANE_API_BASE_URL=$base
export QUORVANE_UPDATE_FEED_URL=$(sed -n 's/^Update feed: //p' "$root/service.log" | head -n 1)
export QUORVANE_UPDATE_KEY=$(sed -n 's/^Update key: //p' "$root/service.log" | head -n 1)
export QUORVANE_PUBLISHER_KEYS=$(sed -n 's/^Publisher key: //p' "$root/service.log" | head -n 1)

# The "browser" follows the sign-in page's redirect back to the client, as a person's would.
cat >"$root/browser" <<'SH'
#!/bin/sh
exec curl -sSL -o /dev/null --max-time 30 "$1"
SH
chmod +x "$root/browser"
export BROWSER=$root/browser

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUORVANE_REDUCE_MOTION=1
export E2E_CLIENT=$client E2E_PICTURES=$pictures E2E_FRAMEBUFFER=$root/fb/Xvfb_screen0
dbus-run-session -- bash -c '
  set -euo pipefail
  eval "$(printf "test\n" | gnome-keyring-daemon --unlock --components=secrets)"
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  sleep 0.5
  # Without a service manager the open window runs the automatic update itself, three minutes after
  # it starts; a walk that outlasts that would find its outdated apps updated under it. Only a test
  # that sets E2E_AUTO_UPDATE=on keeps the switch as a member finds it. (On the session bus: the
  # command looks for the user manager there.)
  if [[ ${E2E_AUTO_UPDATE:-off} != on ]]; then
    "$E2E_CLIENT" settings auto-update off >/dev/null
  fi
  "$E2E_CLIENT" >"$HOME/client.log" 2>&1 &
  client=$!
  status=0
  /usr/bin/python3 "$0" || status=$?
  kill $client $launcher 2>/dev/null || true
  wait $client 2>/dev/null || true
  # Whatever the screens did, none of them met a script error on the way (a restarted client
  # writes client-N.log).
  if grep -E "TypeError|ReferenceError|[Bb]inding loop|Cannot read property" "$HOME"/client*.log >&2; then
    echo "The client wrote the QML errors above." >&2
    [[ $status -ne 0 ]] || status=1
  fi
  [[ $status -eq 0 ]] || cat "$HOME/client.log" >&2
  exit $status' "$script"
