# shellcheck shell=bash
# Sourced by the start benchmarks: a new user with no service under its own virtual display.
# Makes `$root` (a temporary folder, removed on exit with the display), the user's folders in it and
# the display (its server's pid in `$xvfb`), and exports what the client reads of them. The caller
# names its folder: `start_session NAME`.
start_session() {
    root=$(mktemp -d -t "quorvane-$1-XXXXXX")
    xvfb=
    trap 'if [[ -n $xvfb ]]; then kill "$xvfb" 2>/dev/null; fi; rm -rf "$root"' EXIT
    export HOME=$root/home XDG_RUNTIME_DIR=$root/run XDG_CONFIG_HOME=$root/config XDG_CACHE_HOME=$root/cache \
           XDG_DATA_HOME=$root/data QUORVANE_INSTALL_ROOT=$root/Applications
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

    exec 3>"$root/display"
    Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [[ -s $root/display ]] && break; sleep 0.1; done
    DISPLAY=:$(head -n 1 "$root/display")
    export DISPLAY QT_QPA_PLATFORM=xcb QUORVANE_REPORT_FIRST_FRAME=1
    # No service: the client starts as a new user with no network would.
    export QUORVANE_API_BASE_URL=http://127.0.0.1:9 QUORVANE_UPDATE_FEED_URL=http://127.0.0.1:9/feed.xml
}
