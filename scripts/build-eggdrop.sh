#!/usr/bin/env bash
# Builds Eggdrop 1.10.0 from its source archive once and prints the folder it is installed in.
# Later calls find the finished install and only print its folder.
#
#   build-eggdrop.sh
#
# The archive is ../shared/eggdrop/eggdrop-1.10.0.tar.gz beside the checkout, or the file named by
# PELLIX_EGGDROP_SOURCE; it is only read (its folder may be read-only). The install goes to
# build-eggdrop/1.10.0 in the checkout, or under PELLIX_EGGDROP_CACHE to share it between
# checkouts of one machine. The folder must be readable by the user the bot runs as (see
# eggdrop-bot.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)

readonly VERSION=1.10.0
readonly SHA256=032038c6e9d5ae0ffffcda0421af96306ecfad2f709d7e5a56281f9a3e065380
source_archive=${PELLIX_EGGDROP_SOURCE:-$root/../shared/eggdrop/eggdrop-$VERSION.tar.gz}
install_dir=${PELLIX_EGGDROP_CACHE:-$root/build-eggdrop}/$VERSION

die() {
    echo "build-eggdrop.sh: $*" >&2
    exit 1
}

if [[ -x $install_dir/eggdrop && -f $install_dir/.complete ]]; then
    echo "$install_dir"
    exit 0
fi

[[ -f $source_archive ]] || die "no source archive at $source_archive (set PELLIX_EGGDROP_SOURCE)"
echo "$SHA256  $source_archive" | sha256sum --check --status || die "$source_archive is not Eggdrop $VERSION"

work=$(mktemp -d /tmp/pellix-eggdrop-build.XXXXXX)
trap 'rm -rf "$work"' EXIT
tar -xzf "$source_archive" -C "$work"
(
    cd "$work/eggdrop-$VERSION"
    ./configure
    make config
    make -j "$(nproc)"
    rm -rf "$install_dir"
    mkdir -p "$install_dir"
    make install DEST="$install_dir"
) >"$work/build.log" 2>&1 || {
    tail -n 30 "$work/build.log" >&2
    die "the build failed"
}
chmod -R a+rX "$install_dir"
touch "$install_dir/.complete"
echo "$install_dir"
