#!/usr/bin/env bash
# scripts/uninstall against prefixes it must refuse and one it must empty, in a throwaway folder.
# Every removal goes through a recording `rm` that deletes only inside that folder, so a refusal
# that does not happen shows in the record instead of on the machine.
set -euo pipefail
source_dir=${1:?usage: check-uninstall.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; /bin/rm -rf "$work"' EXIT

mkdir -p "$work/tools" "$work/home/.config"
cat >"$work/tools/rm" <<TOOL
#!/bin/sh
echo "rm \$*" >>"$work/rm.log"
for argument in "\$@"; do
  case \$argument in -*) ;; "$work"/*) /bin/rm -rf -- "\$argument" ;; *) ;; esac
done
TOOL
# A system package that owns the merged-/usr tree below, and nothing else.
cat >"$work/tools/dpkg" <<TOOL
#!/bin/sh
[ "\$1" = -S ] && [ "\$2" = "$work/system/usr/lib/quorvane" ] && { echo "quorvane: \$2"; exit 0; }
echo "dpkg-query: no path found matching pattern \$2" >&2
exit 1
TOOL
chmod +x "$work/tools/rm" "$work/tools/dpkg"
failures=0

# An installed tree as scripts/install leaves it.
make_tree() {
  mkdir -p "$1/lib/quorvane" "$1/bin" "$1/share/applications"
  echo program >"$1/lib/quorvane/quorvane"
  ln -sfn ../lib/quorvane/quorvane "$1/bin/quorvane"
  echo entry >"$1/share/applications/quorvane.desktop"
}

# check NAME EXPECTED_STATUS ARGUMENTS…: the status, and for a refusal that nothing was removed.
check() {
  local name=$1 expected=$2
  shift 2
  : >"$work/rm.log"
  local status=0
  (cd "$work" && HOME=$work/home XDG_CONFIG_HOME=$work/home/.config PATH=$work/tools:$PATH \
    "$source_dir/scripts/uninstall" "$@") >"$work/out.txt" 2>&1 || status=$?
  if [[ $status -ne $expected ]]; then
    echo "FAIL $name: status $status, expected $expected"; cat "$work/out.txt"; failures=$((failures + 1))
  elif [[ $expected -ne 0 && -s $work/rm.log ]]; then
    echo "FAIL $name: refused but removed:"; cat "$work/rm.log"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

check "empty prefix (--prefix=)" 2 --prefix=
check "empty prefix (--prefix '')" 2 --prefix ""
check "the root" 2 --prefix /
check "the root, spelled /usr/.." 2 --prefix /usr/..

# A merged-/usr system whose lib/quorvane is the package's.
make_tree "$work/system/usr"
ln -s usr/lib "$work/system/lib"
check "lib/quorvane of a package (merged /usr)" 2 --prefix "$work/system"
[[ -f $work/system/usr/lib/quorvane/quorvane ]] || { echo "FAIL the package's program is gone"; failures=$((failures + 1)); }

# A user install, given through a link and without mimeapps.list: removed, status 0.
make_tree "$work/user"
ln -s user "$work/user-link"
check "a user install, through a link, no mimeapps.list" 0 --prefix "$work/user-link"
for path in lib/quorvane bin/quorvane share/applications/quorvane.desktop; do
  if [[ -e $work/user/$path || -L $work/user/$path ]]; then
    echo "FAIL $path is still there"; failures=$((failures + 1))
  fi
done

[[ $failures -eq 0 ]]
