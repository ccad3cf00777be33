#!/usr/bin/env bash
# Builds the Debian packages of both programs from a build tree into a temporary
# folder and checks them as a Debian system would take them: lintian, Debian's
# own checker, with no error or warning and no info or pedantic tag beyond the
# few docs/packaging.md lists; the files each one holds and nothing else, its control
# fields, its changelog's version, the manual pages rendered by man, the menu
# entries and metainfo files under their validators, the icons' sizes. Then
# unpacks the packages into empty folders, starts the unpacked game in a real X
# server, by the full path its menu entry runs, from an unrelated working
# folder, and checks under strace that it takes its cues and its help page from
# the unpacked data folder and looks for them nowhere else. Last, the
# no-file-written check runs on the unpacked programs.
# usage: packaging.sh <source dir> <build dir> <version> <game app id> <counter app id>
# (CPACK names the cpack program to use.)
set -euo pipefail
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
here=$(dirname "$(realpath "$0")")
source "$here/x11_support.sh"

source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
version=$3
game_id=$4
counter_id=$5
cpack=${CPACK:-cpack}

need "$cpack" dpkg dpkg-deb dpkg-parsechangelog lintian man desktop-file-validate appstreamcli \
    strace xdotool readelf file timeout

# Runs a command for at most $1 seconds (with all it starts, in timeout's
# process group); on a time-out kills them and fails, saying what was awaited.
bounded() { # seconds what command...
    local seconds=$1 what=$2 status=0
    shift 2
    timeout -k 5 "$seconds" "$@" || status=$?
    if ((status == 124 || status == 137)); then
        fail "timed out after ${seconds} s waiting for $what"
    fi
    return "$status"
}

# --- the packages
icon_sizes=(16 32 48 64 128 256)  # each program's icon, in pixels
arch=$(dpkg --print-architecture)
game_deb=$work/packages/huntfield_${version}_${arch}.deb
counter_deb=$work/packages/placecount_${version}_${arch}.deb
if ! bounded 180 "cpack to build the packages" \
    "$cpack" --config "$build_dir/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    fail "cpack failed"
fi
for deb in "$game_deb" "$counter_deb"; do
    [[ -f "$deb" ]] || { ls "$work/packages"; fail "no package $(basename "$deb")"; }
done
[[ $(find "$work/packages" -maxdepth 1 -name '*.deb' | wc -l) -eq 2 ]] || fail "other packages than the two"

status=0
check() { # message command...: records a failure and goes on
    local message=$1
    shift
    "$@" || { echo "FAIL: $message" >&2; status=1; }
}

# Control fields: name, the project's version, a maintainer, a description, and
# dependencies worked out from the binary.
fields() { # deb package depends...
    local deb=$1 package=$2
    shift 2
    check "$package: Package" test "$(dpkg-deb -f "$deb" Package)" == "$package"
    check "$package: Version" test "$(dpkg-deb -f "$deb" Version)" == "$version"
    check "$package: Maintainer" grep -qE '^.+ <[^ ]+@[^ ]+>$' <<<"$(dpkg-deb -f "$deb" Maintainer)"
    check "$package: Description" test "$(dpkg-deb -f "$deb" Description | wc -l)" -ge 3
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libc6 "$@"; do
        check "$package: Depends has no $lib: $depends" grep -qE "(^|, )$lib( |,|$)" <<<"$depends"
    done
}
fields "$game_deb" huntfield libqt6widgets6 libpulse0
# The cues go to the sound server through its own library: nothing of Qt's multimedia.
check "huntfield: Depends names Qt's multimedia" eval '! dpkg-deb -f "$game_deb" Depends | grep -qi multimedia'
check "huntfield: Recommends has no qt6-wayland" test "$(dpkg-deb -f "$game_deb" Recommends)" == qt6-wayland
fields "$counter_deb" placecount libqt6widgets6

# Each program's place once installed: the game where Debian puts games, which
# is not on root's PATH; the counter, a tool, with the other commands.
game_program=/usr/games/huntfield
counter_program=/usr/bin/placecount

# Contents: exactly these files, so nothing of the build tree either.
expected_files() { # program-path app-id manual-section [data files...]
    local path=$1 id=$2 section=$3 size program
    program=$(basename "$path")
    shift 3
    echo ".$path"
    echo "./usr/share/man/man$section/$program.$section.gz"
    echo "./usr/share/doc/$program/copyright"
    echo "./usr/share/doc/$program/changelog.gz"
    echo "./usr/share/applications/$id.desktop"
    echo "./usr/share/metainfo/$id.metainfo.xml"
    for size in "${icon_sizes[@]}"; do
        echo "./usr/share/icons/hicolor/${size}x${size}/apps/$program.png"
    done
    if (($#)); then printf './usr/share/%s\n' "$@"; fi
}
contents() { # deb expected...
    local deb=$1 listed
    listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
    if [[ "$listed" != "$(sort <<<"$2")" ]]; then
        echo "FAIL: $(basename "$deb") holds other files than expected (< held, > expected):" >&2
        diff <(echo "$listed") <(sort <<<"$2") >&2 || true
        status=1
    fi
}
contents "$game_deb" "$(expected_files "$game_program" "$game_id" 6 huntfield/Help.htm huntfield/Help_en.htm \
    huntfield/wav/{newgame,click2,buljk,Quest,gameover,end}.wav)"
contents "$counter_deb" "$(expected_files "$counter_program" "$counter_id" 1)"

# lintian: no error or warning at all, and of the info and pedantic tags only
# those docs/packaging.md lists, each for its reason.
accepted_tags=(
    binary-has-unneeded-section
    hardening-no-bindnow
    hardening-no-fortify-functions
    package-contains-documentation-outside-usr-share-doc
)
# And one warning: lintian's word that AppStream's validation failed, which from
# AppStream 1.0 on the missing home page brings. The metadata is validated
# below, tag by tag, where nothing but that one may show. (An override in the
# packages would be an unknown tag, an error, to Debian 12's lintian.)
appstream_failed='^W: (huntfield|placecount): appstream-metadata-validation-failed( Problems reported by "appstreamcli validate-tree"\.)?$'

said=$(bounded 300 "lintian on both packages" \
    lintian --fail-on none --display-info --pedantic --tag-display-limit 0 \
    "$game_deb" "$counter_deb" 2>&1) || fail "lintian did not run: $said"
said=$(grep -v -e '^N: ' -e '^running with root privileges is not recommended!$' <<<"$said" || true)
while IFS= read -r line; do
    [[ -n "$line" ]] || continue
    if [[ "$line" =~ ^[IP]:\ [a-z0-9.+-]+:\ ([A-Za-z0-9.+_-]+) ]]; then
        tag=${BASH_REMATCH[1]}
        [[ " ${accepted_tags[*]} " == *" $tag "* ]] && continue
    fi
    [[ "$line" =~ $appstream_failed ]] && continue
    # Anything else it prints (an error, a warning, a tag not accepted, a
    # complaint about the run) fails.
    check "lintian: $line" false
done <<<"$said"

game_root=$work/game-root
counter_root=$work/counter-root
mkdir "$game_root" "$counter_root"
dpkg-deb -x "$game_deb" "$game_root"
dpkg-deb -x "$counter_deb" "$counter_root"

# Each unpacked program: no run-time path into the build tree; a changelog of
# this package whose latest entry is this version; a manual page that man
# renders without a word of complaint, under the program's name; a valid menu
# entry that starts the program by its full installed path (so also where its
# folder is not on the PATH) and shows its icon; valid metainfo naming that
# entry; and icons of the sizes their folders say.
unpacked() { # root program-path app-id manual-section
    local root=$1 path=$2 id=$3 section=$4 size program
    program=$(basename "$path")
    local entry=$root/usr/share/applications/$id.desktop
    local metainfo=$root/usr/share/metainfo/$id.metainfo.xml
    local page=$root/usr/share/man/man$section/$program.$section.gz
    check "$program carries a library search path" \
        bash -c "! readelf -d '$root$path' | grep -qE 'RPATH|RUNPATH'"
    gunzip -c "$root/usr/share/doc/$program/changelog.gz" >"$work/$program.changelog"
    check "$program's changelog is not of $program $version" test \
        "$(dpkg-parsechangelog -l "$work/$program.changelog" -S Source) $(dpkg-parsechangelog -l "$work/$program.changelog" -S Version)" \
        == "$program $version"
    local rendered
    rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$work/$program.page") ||
        check "man -l $program.$section.gz failed" false
    check "man -l $program.$section.gz complains: $rendered" test -z "$rendered"
    check "$program.$section.gz renders no page headed ${program^^}($section)" \
        grep -q "^${program^^}($section) " "$work/$program.page"
    check "$program's data files name the build or source tree" \
        bash -c "! grep -rqF -e '$build_dir' -e '$source_dir' '$root/usr/share'"
    local said
    said=$(desktop-file-validate "$entry" 2>&1) || true
    check "desktop-file-validate $id.desktop: $said" test -z "$said"
    check "$id.desktop does not start $path" grep -qx "Exec=$path" "$entry"
    check "$id.desktop does not show the icon $program" grep -qx "Icon=$program" "$entry"
    # No error and no warning but the missing home page (see above); older
    # AppStream does not warn of it.
    said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || true
    check "appstreamcli validate $id.metainfo.xml did not validate: $said" grep -q 'Validation was successful\|Validation failed' <<<"$said"
    check "appstreamcli validate $id.metainfo.xml: $said" \
        bash -c '! grep -E "^[EW]: " | grep -vqE "^W: [^ ]+:~: url-homepage-missing$"' <<<"$said"
    check "$id.metainfo.xml does not launch $id.desktop" \
        grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
    for size in "${icon_sizes[@]}"; do
        check "$program's ${size}x$size icon is no $size x $size PNG" \
            bash -c "file -b '$root/usr/share/icons/hicolor/${size}x${size}/apps/$program.png' | grep -q '^PNG image data, $size x $size,'"
    done
}
unpacked "$game_root" "$game_program" "$game_id" 6
unpacked "$counter_root" "$counter_program" "$counter_id" 1

# --- the unpacked game, started as its menu entry starts it, from a folder that
# has nothing of it and with root's PATH, which has no /usr/games
exec_line=$(grep -m1 '^Exec=' "$game_root/usr/share/applications/$game_id.desktop")
game=$game_root${exec_line#Exec=}
[[ -x "$game" ]] || fail "the menu entry's $exec_line names no program in the package"
root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
data=$game_root/usr/share/huntfield
elsewhere=$work/elsewhere
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$elsewhere" "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
# strace and LeakSanitizer both want to trace the process; the leak check runs elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

trace=$work/game.trace
(cd "$elsewhere" && PATH=$root_path exec strace -f -qq -o "$trace" -e trace=%file "$game") &
tracer=$!
started+=("$tracer")
wid=$(window_of 30 'Златоход 2007')
game_pid=$(own_pid "$wid")
[[ $(readlink "/proc/$game_pid/exe") == "$game" ]] || fail "the window is not the unpacked game's"
eval "$(xdotool getwindowgeometry --shell "$wid")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }
opened() { grep -E '(open|openat|openat2)\(' "$trace" | grep -v -E '= -1 ' | grep -qF "\"$1\""; }

click 23 23 # start: the cue "newgame"
await 20 "the game to open $data/wav/newgame.wav" opened "$data/wav/newgame.wav"
click 579 22 # help
await 20 "the game to open $data/Help.htm" opened "$data/Help.htm"
click 797 22 # exit
await 20 "the game to end after its exit button" ended "$game_pid"
await 10 "strace to end after the game" ended "$tracer"
wait "$tracer" || true

# Every place the game looked for a cue or its help page, opened or not, lies
# where it is meant to look: the working folder's wav/, the program's folder,
# the data folder. Nothing of the build or source tree is touched at all.
looked=$(grep -oE '"[^"]*/(wav|wav/[^"/]*|Help\.htm)"' "$trace" | tr -d '"' | sort -u)
strays=$(grep -v -E "^($elsewhere|$(dirname "$game")|$data)/(wav|wav/[A-Za-z0-9]+\.wav|Help\.htm)$" <<<"$looked" || true)
check "the game looked for its files elsewhere: $strays" test -z "$strays"
check "the game touched the build tree" bash -c "! grep -qF -e '$build_dir' -e '$source_dir' '$trace'"
[[ -n "${KEEP_TRACES:-}" ]] && cp "$trace" "$KEEP_TRACES/unpacked-game.trace"

# --- no file written by either unpacked program
check "the no-file-written check on the unpacked programs" \
    bounded 150 "the no-file-written check on the unpacked programs" \
    "$here/no_file_writes.sh" "$game" "$counter_root$counter_program"

# Nothing of the packages left running.
for proc in /proc/[0-9]*; do
    exe=$(readlink "$proc/exe" 2>/dev/null) || continue
    check "left running: $exe (pid ${proc#/proc/})" test "${exe#"$work"/}" == "$exe"
done

[[ $status -eq 0 ]] && echo "packages: $(basename "$game_deb") $(basename "$counter_deb") checked"
exit $status
