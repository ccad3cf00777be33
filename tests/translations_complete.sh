#!/usr/bin/env bash
# Fails while a text of the sources has no translation: brings copies of the
# .ts files up to date with the sources, as lupdate does, and looks for an
# unfinished entry. The first file holds only the source language's plural forms;
# sources without a plural text need none, so it may be missing until they have one.
# Usage: translations_complete.sh <lupdate> "<lupdate options>" <plurals.ts> <other.ts>... -- <source>...
set -euo pipefail

lupdate=$1
read -r -a options <<<"${2//;/ }"
plurals=$3
shift 3
ts_files=()
while [[ $1 != -- ]]; do
    ts_files+=("$1")
    shift
done
shift
sources=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
check() {  # <ts file> <extra lupdate option>...
    local copy
    copy="$work/$(basename "$1")"
    if [[ ! -e $1 ]]; then
        "$lupdate" "${options[@]}" -silent "${@:2}" "${sources[@]}" -ts "$copy"
        if grep -q '<message' "$copy"; then
            echo "FAIL: $(basename "$1") is missing, and these texts have plural forms:"
            grep '<source>' "$copy" | sed 's/^ */  /'
            status=1
        else
            echo "$(basename "$1"): none, and no text has plural forms"
        fi
        return
    fi
    cp "$1" "$copy"
    "$lupdate" "${options[@]}" -silent "${@:2}" "${sources[@]}" -ts "$copy"
    local unfinished
    unfinished=$(grep -c 'type="unfinished"' "$copy" || true)
    if ((unfinished)); then
        echo "FAIL: $(basename "$1"): $unfinished texts without a translation:"
        grep -B2 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ */  /'
        status=1
    else
        echo "$(basename "$1"): $(grep -c '<message' "$copy") texts, all translated"
    fi
}

check "$plurals" -pluralonly
for ts in "${ts_files[@]}"; do
    check "$ts"
done
exit $status
