#!/bin/sh
# The views take every colour from the theme: no colour literal, no colour rebuilt by hand with
# another opacity, no named colour but "transparent". Prints each offending line and fails.
set -eu
qml_dir=${1:?usage: check-qml-colours.sh QML_DIR}
names='white|black|red|green|blue|gr[ae]y|yellow|orange|purple|pink|cyan|magenta|silver|navy|teal|maroon|olive|lime|aqua|fuchsia|brown|gold|violet|indigo'
found=$(grep -rnE --include='*.qml' '' "$qml_dir" | sed 's/"transparent"//g' | grep -E \
    -e 'Qt\.(rgba|hsla|hsva|lighter|darker|tint)\(' \
    -e '"#[0-9A-Fa-f]{3,8}"' \
    -e "\"($names)\"" \
    -e '[Cc]olor: *"[A-Za-z]+"' || true)
if [ -n "$found" ]; then
    printf '%s\n' "$found"
    echo "Colour literals in the views: use a ShelfTheme token (src/core/theme/ShelfTheme.h)." >&2
    exit 1
fi
