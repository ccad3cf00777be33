#!/usr/bin/env bash
# The skip of the real-X tests, as ctest runs them: with one of the programs
# they need missing from the PATH, in_xvfb.sh, with_openbox.sh and
# with_compositor.sh end with code
# 77 and name it; with everything there, the status of the test script itself
# comes through, whatever it is.
# usage: skip_test.sh
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/process_support.sh"
need Xvfb xdotool import dbus-run-session openbox

# path_without <program>...: the PATH with these programs missing: each of its
# folders that holds one of them is replaced by a folder of links to all the
# rest of it.
path_without() {
    local dir name mirror path=() n=0
    IFS=: read -ra dirs <<<"$PATH"
    for dir in "${dirs[@]}"; do
        for name; do
            if [[ -e $dir/$name ]]; then
                mirror="$work/path-$1-$((n++))"
                mkdir "$mirror"
                ln -s "$dir"/* "$mirror"/
                for name; do rm -f "$mirror/$name"; done
                dir=$mirror
                break
            fi
        done
        path+=("$dir")
    done
    (IFS=:; echo "${path[*]}")
}

# expect <status> <text on stderr, or ""> <PATH> <command>...
expect() {
    local want=$1 said=$2 path=$3 status=0
    shift 3
    PATH=$path "$@" >"$work/out" 2>"$work/err" || status=$?
    if ((status != want)); then
        sed 's/^/  /' "$work/err" >&2
        fail "$* ended with $status, not $want"
    fi
    if [[ -n $said ]] && ! grep -qF -- "$said" "$work/err"; then
        sed 's/^/  /' "$work/err" >&2
        fail "$* did not say '$said'"
    fi
}

for program in Xvfb xdotool import dbus-run-session; do
    expect 77 "SKIP: not installed: $program" "$(path_without "$program")" \
        "$here/in_xvfb.sh" true
done
expect 77 "SKIP: not installed: openbox" "$(path_without openbox)" \
    "$here/in_xvfb.sh" "$here/with_openbox.sh" true
expect 77 "SKIP: not installed: picom" "$(path_without picom)" \
    "$here/in_xvfb.sh" "$here/with_compositor.sh" true

expect 0 "" "$PATH" "$here/in_xvfb.sh" bash -c '[[ -n $DISPLAY ]]'
expect 5 "" "$PATH" "$here/in_xvfb.sh" bash -c 'exit 5'
expect 77 "" "$PATH" "$here/in_xvfb.sh" "$here/with_openbox.sh" bash -c 'exit 77'
expect 5 "" "$PATH" "$here/in_xvfb.sh" "$here/with_openbox.sh" bash -c 'exit 5'
expect 5 "" "$PATH" "$here/in_xvfb.sh" "$here/with_compositor.sh" bash -c 'exit 5'
echo "skips and statuses as expected"
