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
# Listed whole first: a grep that stops early would fail the listing under pipefail.
tar -tzf "$tarball" >"$work/tarball.txt"
grep -x 'lib/quorvane/quorvane' "$work/tarball.txt" >/dev/null
grep -x 'bin/quorvane' "$work/tarball.txt" >/dev/null
grep -x 'share/applications/com.quorvane.Quorvane.desktop' "$work/tarball.txt" >/dev/null
if grep -x 'share/applications/quorvane.desktop' "$work/tarball.txt"; then echo 'the old entry is packed' >&2; exit 1; fi
deb=$(ls "$work"/out/quorvane_*.deb)
dpkg-deb -c "$deb" >"$work/deb.txt"
grep ' \./usr/lib/quorvane/quorvane$' "$work/deb.txt" >/dev/null
grep ' \./usr/bin/quorvane -> \.\./lib/quorvane/quorvane$' "$work/deb.txt" >/dev/null
grep ' \./usr/share/metainfo/com\.quorvane\.Quorvane\.metainfo\.xml$' "$work/deb.txt" >/dev/null
grep ' \./usr/share/applications/com\.quorvane\.Quorvane\.desktop$' "$work/deb.txt" >/dev/null
echo "Packages built and checked: $(basename "$tarball") $(basename "$deb")"
