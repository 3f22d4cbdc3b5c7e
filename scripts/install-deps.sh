#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Pellix Telnet need.
# Does nothing when all of them are installed already; uses sudo when not run as root.
# With --bench, also what the benchmarks compare the client with (telnet in tmux) and the
# window manager and tools they drive a real X server with.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl-dev qtkeychain-qt6-dev
    # translations: lupdate and lrelease, and Qt's own texts (standard buttons) in other languages
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    # the secret store: a private D-Bus session with a real keyring daemon
    libsecret-1-0 gnome-keyring libsecret-tools dbus dbus-daemon dbus-bin
    # the Debian package and its checks: Debian's own checker, AppStream, the manual page and
    # telnet:// links opened through the desktop entry
    dpkg-dev file desktop-file-utils lintian appstream man-db bsdextrautils xdg-utils python3
    # the real bot for end-to-end tests and the demo, with its key pair and the tools that run it
    eggdrop openssl passwd util-linux iproute2
    # Eggdrop 1.10 built from source for the end-to-end tests (scripts/build-eggdrop.sh)
    tcl-dev libssl-dev zlib1g-dev
    # sanitizer and fuzzing builds
    clang libclang-rt-14-dev
    # a real window without a desktop, for screenshots; a real notification server and a real
    # system tray on it
    xvfb xauth fonts-dejavu-core dunst trayer x11-utils
    # the windows read as a screen reader reads them
    at-spi2-core python3-pyatspi
)
if [[ ${1:-} == --bench ]]; then
    packages+=(telnet tmux openbox xdotool x11-utils python3)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [[ $status == installed ]] || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "install-deps.sh: run as root or install sudo; missing: ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
