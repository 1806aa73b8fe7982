# shellcheck shell=bash
# Sourced by the benchmarks that run commands against the local service. `service_session NAME`
# makes `$work` (a temporary folder, removed on exit with the service), starts `$service` there on a
# free port, exports what the client `$client` reads to use it (the base URL, the publisher key, an
# install folder and a temporary folder in `$work`) and sets `$base`. `control ACTION JSON` posts
# to the service's control routes; `sign_in` signs the client in without a browser: the service
# approves at once, and following the printed address ends at the client's loopback listener.
service_session() {
    work=$(mktemp -d -t "quorvane-$1-XXXXXX")
    service_pid=
    trap '[[ -n $service_pid ]] && kill "$service_pid" 2>/dev/null; rm -rf "$work"' EXIT
    "$service" --port 0 --data "$work/service" --auto-approve member >"$work/service.out" 2>"$work/service.err" &
    service_pid=$!
    for _ in $(seq 100); do
        grep -q '^Update key:' "$work/service.out" 2>/dev/null && break
        sleep 0.1
    done
    base=$(sed -n 's/^Base URL: //p' "$work/service.out")
    export QUORVANE_API_BASE_URL=$base
    QUORVANE_PUBLISHER_KEYS=$(sed -n 's/^Publisher key: //p' "$work/service.out")
    export QUORVANE_PUBLISHER_KEYS QUORVANE_INSTALL_ROOT=$work/client-root TMPDIR=$work/tmp
    mkdir -p "$TMPDIR"
}

control() {
    curl -sf -X POST -H 'Content-Type: application/json' -d "$2" "$base/control/$1" >/dev/null
}

sign_in() {
    "$client" sign-in --no-browser >"$work/signin.out" 2>&1 &
    local pid=$! url=
    for _ in $(seq 100); do
        url=$(head -n1 "$work/signin.out" 2>/dev/null || true)
        [[ $url == http* ]] && break
        sleep 0.1
    done
    curl -sfL "$url" >/dev/null
    wait "$pid"
}
