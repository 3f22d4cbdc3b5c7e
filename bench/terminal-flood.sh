#!/usr/bin/env bash
# The client against a terminal: the same party-line flood taken by the client (bench_flood:
# the real session and views, CPU time) and by telnet in a detached tmux from a loopback server
# (wall time from the connection to the end of the text), on the offscreen platform and on a
# private Xvfb server. Installs what it needs through scripts/install-deps.sh --bench.
# Usage: bench/terminal-flood.sh BUILD_FOLDER [LINES] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_FOLDER [LINES] [ROUNDS]}" && pwd)
lines=${2:-100000}
rounds=${3:-3}
bash "$root/scripts/install-deps.sh" --bench

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    tmux -L pellix-bench kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
"$build/bench/bench_flood" "$lines" --write "$work/flood.txt"

# One connection: the flood, then the server closes and telnet ends, which ends the tmux session.
cat >"$work/server.py" <<'PY'
import socket, sys
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(1)
print(server.getsockname()[1], flush=True)
connection, _ = server.accept()
with open(sys.argv[1], "rb") as flood:
    connection.sendall(flood.read())
connection.close()
PY

terminal_round() {
    python3 "$work/server.py" "$work/flood.txt" >"$work/port" &
    local server=$!
    while [[ ! -s $work/port ]]; do sleep 0.01; done
    local port started ended
    port=$(cat "$work/port")
    started=$(date +%s%N)
    tmux -L pellix-bench new-session -d -x 120 -y 40 "telnet 127.0.0.1 $port"
    while tmux -L pellix-bench has-session 2>/dev/null; do sleep 0.005; done
    ended=$(date +%s%N)
    wait "$server"
    rm -f "$work/port"
    awk -v ns=$((ended - started)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}

echo "== telnet in tmux, $lines lines: wall seconds per round"
for ((i = 1; i <= rounds; i++)); do terminal_round; done

echo "== the client, offscreen"
for ((i = 1; i <= rounds; i++)); do QT_QPA_PLATFORM=offscreen "$build/bench/bench_flood" "$lines" | grep -E "CPU|block|memory|end"; done

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
echo "== the client, Xvfb ($display)"
for ((i = 1; i <= rounds; i++)); do
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/bench_flood" "$lines" | grep -E "CPU|block|memory|end"
done
echo "== load: $(cut -d' ' -f1-3 /proc/loadavg)"
