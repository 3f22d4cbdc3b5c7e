#!/usr/bin/env bash
# The client against a terminal: the same party-line flood taken by the client (bench_flood:
# the real session and views in a 1920x1080 window) and by telnet in a detached tmux from a
# loopback server (wall time from the connection to the end of the text), on the offscreen
# platform and on a private full-HD Xvfb server; ends with the means and the client's wall time
# under Xvfb against the terminal's. Installs what it needs through scripts/install-deps.sh --bench.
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

# One round of telnet in a detached tmux of COLS x ROWS cells; prints its wall seconds.
terminal_round() {
    python3 "$work/server.py" "$work/flood.txt" >"$work/port" &
    local server=$!
    while [[ ! -s $work/port ]]; do sleep 0.01; done
    local port started ended
    port=$(cat "$work/port")
    started=$(date +%s%N)
    tmux -L pellix-bench new-session -d -x "$1" -y "$2" "telnet 127.0.0.1 $port"
    while tmux -L pellix-bench has-session 2>/dev/null; do sleep 0.005; done
    ended=$(date +%s%N)
    wait "$server"
    rm -f "$work/port"
    awk -v ns=$((ended - started)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}

# One round of the client; prints its report and keeps its wall seconds in the file named.
client_round() {
    local report
    report=$("$build/bench/bench_flood" "$lines" 2>/dev/null)
    grep -E "CPU|block|memory|end" <<<"$report"
    sed -n 's/.*(wall \([0-9.]*\) s).*/\1/p' <<<"$report" >>"$1"
}

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1

# The rounds take turns, so that a slower moment of the machine falls on all of them alike.
# The terminal runs at 120x40 cells and at 240x67, a maximised window on a full-HD screen with
# 8x16 cells, as the client's window is.
for ((i = 1; i <= rounds; i++)); do
    echo "== round $i"
    echo "telnet in tmux 120x40: $(terminal_round 120 40 | tee -a "$work/terminal-small") s"
    echo "telnet in tmux 240x67: $(terminal_round 240 67 | tee -a "$work/terminal-full") s"
    echo "the client, offscreen:"
    QT_QPA_PLATFORM=offscreen client_round "$work/offscreen"
    echo "the client, Xvfb ($display):"
    DISPLAY=$display QT_QPA_PLATFORM=xcb client_round "$work/xvfb"
done

mean() { awk '{ sum += $1 } END { printf "%.3f", sum / NR }' "$1"; }
ratio() { awk -v a="$(mean "$1")" -v b="$(mean "$2")" 'BEGIN { printf "%.2f", a / b }'; }
echo "== $lines lines, mean wall seconds of $rounds rounds"
echo "telnet in tmux: $(mean "$work/terminal-small") s at 120x40, $(mean "$work/terminal-full") s at 240x67"
echo "the client: $(mean "$work/offscreen") s offscreen, $(mean "$work/xvfb") s under Xvfb"
echo "client under Xvfb / terminal: $(ratio "$work/xvfb" "$work/terminal-small") at 120x40," \
    "$(ratio "$work/xvfb" "$work/terminal-full") at 240x67"
echo "== load: $(cut -d' ' -f1-3 /proc/loadavg)"
