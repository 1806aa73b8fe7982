#!/usr/bin/env bash
# Builds the release tarball and the Debian package of this build with a throwaway signing key, then
# checks the signature with minisign, the tarball's tree and the package with lintian.
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

minisign -G -W -p "$work/test.pub" -s "$work/test.key" >/dev/null
"$source_dir/scripts/package" --build-dir "$build_dir" --key "$work/test.key" --out "$work/out" --lint
tarball=$(ls "$work"/out/Quorvane-*.tar.gz)
minisign -V -q -p "$work/test.pub" -m "$tarball"
tar -tzf "$tarball" | grep -qx 'lib/quorvane/quorvane'
tar -tzf "$tarball" | grep -qx 'share/applications/quorvane.desktop'
deb=$(ls "$work"/out/quorvane_*.deb)
dpkg-deb -c "$deb" | grep -q ' \./usr/lib/quorvane/quorvane$'
dpkg-deb -c "$deb" | grep -q ' \./usr/bin/quorvane -> \.\./lib/quorvane/quorvane$'
echo "Packages built and checked: $(basename "$tarball") $(basename "$deb")"
