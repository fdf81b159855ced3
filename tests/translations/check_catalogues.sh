#!/usr/bin/env bash
# Every text the player and the filter list tool wrap for translation has a
# finished entry in each shipped catalogue (zel_*.ts for the player's sources,
# filterlist_*.ts for the tool's): lupdate gathers the texts of the sources
# into copies of the catalogues, and a text without a translation comes out
# "unfinished" (a new text is added that way, a changed one too). The copies
# must also build to .qm files.
# Usage: check_catalogues.sh <source dir> <lupdate> <lrelease>
set -euo pipefail
src=$1 lupdate=$2 lrelease=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
check() {  # <catalogue> <source folder>
    local ts=$1 sources=$2
    local copy
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -silent -no-obsolete -locations none "$sources" -ts "$copy"
    # lupdate rewrites the file in its own layout; count the entries it left open.
    local open
    open=$(grep -c 'type="unfinished"' "$copy" || true)
    if [[ "$open" != 0 ]]; then
        echo "$(basename "$ts"): $open text(s) without a translation:" >&2
        grep -B2 'type="unfinished"' "$copy" | grep '<source>' >&2
        status=1
    fi
    "$lrelease" -silent "$copy" -qm "$work/out.qm" || status=1
}
for ts in "$src"/translations/zel_*.ts; do check "$ts" "$src/player"; done
for ts in "$src"/translations/filterlist_*.ts; do check "$ts" "$src/filterlist"; done
exit $status
