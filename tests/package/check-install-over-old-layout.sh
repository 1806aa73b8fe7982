#!/usr/bin/env bash
# scripts/install over an install that named its desktop entry quorvane.desktop: the entry has the
# AppStream id's name, the metainfo launches it, the quorvane:// handler moved to it (the user's
# other associations untouched), and scripts/uninstall takes entry and handler away again.
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

prefix=$work/prefix
applications=$prefix/share/applications
entry=com.quorvane.Quorvane.desktop
# The entry runs what PATH finds (TryExec), as after a user install with ~/.local/bin on PATH.
export PATH=$prefix/bin:$PATH
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$prefix/share
mkdir -p "$applications" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications"

fail() {
  echo "FAIL: $*" >&2
  for list in "$XDG_CONFIG_HOME/mimeapps.list" "$XDG_DATA_HOME/applications/mimeapps.list"; do
    [[ -f $list ]] && { echo "--- $list" >&2; cat "$list" >&2; }
  done
  exit 1
}
handler() { xdg-mime query default x-scheme-handler/quorvane; }

# The earlier layout: the entry under the old name, the handler and an added association naming it,
# in the current list and in the old place, beside associations of other programs.
cp "$source_dir/src/app/data/$entry" "$applications/quorvane.desktop"
printf '%s\n' '[Default Applications]' 'x-scheme-handler/quorvane=quorvane.desktop' \
  'x-scheme-handler/https=browser.desktop' '' '[Added Associations]' \
  'x-scheme-handler/quorvane=quorvane.desktop;other.desktop;' 'text/plain=myquorvane.desktop;' \
  >"$XDG_CONFIG_HOME/mimeapps.list"
printf '%s\n' '[Default Applications]' 'x-scheme-handler/quorvane=quorvane.desktop;' \
  >"$XDG_DATA_HOME/applications/mimeapps.list"
chmod 600 "$XDG_DATA_HOME/applications/mimeapps.list"
[[ $(handler) == quorvane.desktop ]] || fail "the old layout's handler is $(handler)"

"$source_dir/scripts/install" --build-dir "$build_dir" --prefix "$prefix" >/dev/null

[[ ! -e $applications/quorvane.desktop ]] || fail "the old entry is still there"
desktop-file-validate "$applications/$entry" || fail "the entry does not validate"
ls "$applications"/*.desktop >"$work/entries.txt"
[[ $(wc -l <"$work/entries.txt") -eq 1 ]] || fail "more than one entry: $(cat "$work/entries.txt")"
metainfo=$prefix/share/metainfo/com.quorvane.Quorvane.metainfo.xml
grep -qx "  <launchable type=\"desktop-id\">$entry</launchable>" "$metainfo" || fail "the metainfo launches another entry"
grep -qx "  <id>${entry%.desktop}</id>" "$metainfo" || fail "the entry is not named after the component id"

[[ $(handler) == "$entry" ]] || fail "the quorvane:// handler is $(handler)"
# GIO resolves the handler to the installed entry, as the desktop's link opener does.
gio mime x-scheme-handler/quorvane >"$work/gio.txt"
grep -q "Default application for .*: $entry\$" "$work/gio.txt" || fail "gio: $(cat "$work/gio.txt")"
lists=$(cat "$XDG_CONFIG_HOME/mimeapps.list" "$XDG_DATA_HOME/applications/mimeapps.list")
if grep -Eq '[=;]quorvane\.desktop(;|$)' <<<"$lists"; then fail "an association still names quorvane.desktop"; fi
grep -qx "x-scheme-handler/quorvane=$entry;other.desktop;" "$XDG_CONFIG_HOME/mimeapps.list" ||
  fail "the added association was not carried over"
for kept in 'x-scheme-handler/https=browser.desktop' 'text/plain=myquorvane.desktop;'; do
  grep -qxF "$kept" "$XDG_CONFIG_HOME/mimeapps.list" || fail "lost: $kept"
done
[[ $(stat -c %a "$XDG_DATA_HOME/applications/mimeapps.list") == 600 ]] || fail "the old list's mode changed"

# Installed again: nothing changes.
cp "$XDG_CONFIG_HOME/mimeapps.list" "$work/before.list"
"$source_dir/scripts/install" --build-dir "$build_dir" --prefix "$prefix" >/dev/null
cmp -s "$work/before.list" "$XDG_CONFIG_HOME/mimeapps.list" || fail "a second install changed the associations"

"$source_dir/scripts/uninstall" --prefix "$prefix" >/dev/null
[[ ! -e $applications/$entry ]] || fail "uninstall left the entry"
if grep -q '^x-scheme-handler/quorvane=com\.quorvane\.Quorvane\.desktop;\?$' "$XDG_CONFIG_HOME/mimeapps.list"; then
  fail "uninstall left the handler"
fi
grep -qxF 'x-scheme-handler/https=browser.desktop' "$XDG_CONFIG_HOME/mimeapps.list" || fail "uninstall took other handlers"
echo "Installed over the old layout: $entry, its launchable and the quorvane:// handler are in place"
