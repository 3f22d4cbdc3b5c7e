#!/usr/bin/env bash
# Start-up time: from starting the program to its main window shown, on a private Xvfb with
# openbox, with a fresh settings folder holding one profile whose password is in the keyring
# (which the start does not ask). One xev watching the root window timestamps the window
# manager's mapping of the window's frame, so that nothing polls beside the program.
# Installs what it needs through scripts/install-deps.sh --bench.
# Usage: [TABS=N] bench/startup-time.sh BUILD_FOLDER [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_FOLDER [ROUNDS]}" && pwd)
rounds=${2:-5}
bash "$root/scripts/install-deps.sh" --bench

work=$(mktemp -d)
pids=()
cleanup() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config"
# With TABS=N (N > 1), N profiles whose tabs were open at the last exit, none connecting at start.
tabs=${TABS:-1}
{
    printf '[CONFIG]\nDEFAULT=BENCH\nSTARTUP=FALSE\n'
    if ((tabs > 1)); then
        names=BENCH
        for ((i = 2; i <= tabs; i++)); do names+=",BENCH$i"; done
        printf 'OPENTABS=%s\nCURRENTTAB=BENCH\n' "$names"
    fi
    printf '[BENCH]\nNAME=BENCH\nIP=127.0.0.1\nPORT=3333\nUSERNAME=bob\nUSERPASS=\n'
    for ((i = 2; i <= tabs; i++)); do
        printf '[BENCH%d]\nNAME=BENCH%d\nIP=127.0.0.1\nPORT=%d\nUSERNAME=bob\nUSERPASS=\n' "$i" "$i" $((3332 + i))
    done
} >"$work/config/pellixtel.ini"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

coproc watch { DISPLAY=$display exec stdbuf -oL xev -root -event substructure; }
pids+=("$watch_PID")
sleep 0.5
echo "== start-up, exec to a shown main window with $tabs tab(s) ($rounds rounds)"
for ((i = 1; i <= rounds; i++)); do
    while read -r -t 0.2 -u "${watch[0]}" _; do :; done
    started=$EPOCHREALTIME
    DISPLAY=$display XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data "$build/app/pellixtelnet" --new-instance >/dev/null 2>&1 &
    program=$!
    while read -r -u "${watch[0]}" event _; do
        [[ $event == MapNotify ]] && break
    done
    shown=$EPOCHREALTIME
    echo "$(((${shown/./} - ${started/./}) / 1000)) ms"
    kill "$program"
    wait "$program" 2>/dev/null || true
    sleep 0.3
done
echo "== load: $(cut -d' ' -f1-3 /proc/loadavg)"
