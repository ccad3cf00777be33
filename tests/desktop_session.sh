#!/usr/bin/env bash
# A program under a desktop's compositor as its users run it: mutter (GNOME's;
# headless, one virtual monitor) or KWin (KDE's; its virtual backend), each
# with its own XWayland, at their defaults, in a session of the test's own: a
# mount and network namespace with a private /tmp (so that the compositor's X
# display, :0, meets no other test's X server, nor its abstract socket), a
# runtime folder of mode 700, a home folder and a D-Bus session, and the
# session's XDG_CURRENT_DESKTOP and XDG_SESSION_TYPE, WAYLAND_DISPLAY and
# DISPLAY as the desktop sets them.
#
# The program runs on the platform it chooses there by itself ("default": Qt's
# native Wayland, but the game on GNOME with a Qt older than 6.8, which takes
# XWayland for mutter's frame) or on the other one ("other"), named by
# QT_QPA_PLATFORM. Checked: the platform taken; the window's title, client size
# and frame (on X11 the actions the window manager allows, on Wayland the size
# limits the window asks for and who draws the frame: KWin, or Qt with the
# decoration it has for GNOME); the application id that names the menu entry;
# under KWin, the window's icon as KWin holds it for its frame and task bar
# (as it tells a task bar, desktop_task_bar.py): on Wayland, the one the menu
# entry names, found by the application id in the program's installed menu
# entry and icons (which the test installs where the session's XDG_DATA_DIRS
# finds them);
# over AT-SPI (desktop_session.py) the client size, the game's chooser below
# its count button, also on the compositor's screenshots, and a game started
# with a cell opened; placecount's counts chart after Ctrl+G (from mutter's
# remote desktop, from KWin's fake input); and no warning from Qt. The session
# has the desktop's portal running, as GNOME's and Plasma's have.
# usage: desktop_session.sh mutter|kwin default|other <program> <app id> <Qt version> <build folder>
set -euo pipefail
[[ -n ${DESKTOP_SESSION_TRACE:-} ]] && set -x
here=$(cd "$(dirname "$0")" && pwd)
source "$here/skip_support.sh"
compositor=$1 choice=$2 program=$(realpath "$3") app_id=$4 qt_version=$5 build=$6
name=$(basename "$program")
case $compositor in
    mutter) need mutter; desktop=GNOME ;;
    kwin) need kwin_wayland convert; desktop=KDE ;;
    *) echo "usage: $0 mutter|kwin default|other <program> <app id> <Qt version> <build folder>" >&2; exit 2 ;;
esac
need unshare dbus-run-session dbus-send dbus-update-activation-environment cmake Xwayland xdotool xprop xwininfo
[[ -x /usr/libexec/xdg-desktop-portal ]] ||
    skip "not installed: xdg-desktop-portal (the desktop portal); scripts/setup.sh installs it"
[[ $compositor == mutter ]] && need pipewire wireplumber gst-launch-1.0
python=/usr/bin/python3  # the system Python, where Debian puts pyatspi
"$python" -c 'import pyatspi, numpy' 2>/dev/null ||
    skip "not installed: python3-pyatspi or python3-numpy; scripts/setup.sh installs them"
if [[ $compositor == mutter ]] && ! gst-inspect-1.0 pipewiresrc >/dev/null 2>&1; then
    skip "not installed: gstreamer1.0-pipewire (GStreamer's pipewiresrc); scripts/setup.sh installs it"
fi
# Qt's Wayland plugin: libqwayland-generic.so up to Qt 6.8, one libqwayland.so
# by Qt 6.11.
compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null ||
    compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland.so' >/dev/null ||
    skip "not installed: qt6-wayland (Qt's Wayland plugin); scripts/setup.sh installs it"
# Every Plasma desktop has Plasma's Qt integration, by which KWin's own Qt finds
# icons of the icon theme (Breeze's, falling back on hicolor) in a KDE session:
# without it, nor the session's KDE_SESSION_VERSION, KWin finds no icon for a
# Wayland window.
if [[ $compositor == kwin ]] && ! ls /usr/lib/*/qt*/plugins/platformthemes/KDEPlasmaPlatformTheme*.so >/dev/null 2>&1; then
    skip "not installed: plasma-integration (Plasma's Qt integration); scripts/setup.sh installs it"
fi

((EUID == 0)) || skip "a mount namespace of the test's own needs root"

if [[ -z ${DESKTOP_SESSION_NAMESPACE:-} ]]; then
    DESKTOP_SESSION_NAMESPACE=1 exec timeout --kill-after=5 100 \
        unshare --mount --net --propagation private -- "$0" "$@"
fi
if [[ -z ${DESKTOP_SESSION_BUS:-} ]]; then
    mount -t tmpfs -o mode=1777 tmpfs /tmp
    mkdir -m 1777 /tmp/.X11-unix
    export TMPDIR=/tmp DESKTOP_SESSION_BUS=1
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS
    mkdir -m 700 /tmp/run && mkdir -m 700 /tmp/home
    export XDG_RUNTIME_DIR=/tmp/run HOME=/tmp/home XDG_CURRENT_DESKTOP=$desktop XDG_SESSION_TYPE=wayland
    [[ $desktop == KDE ]] && export KDE_FULL_SESSION=true
    exec dbus-run-session -- "$0" "$@"
fi
source "$here/process_support.sh"

explain_failure() {
    local log
    for log in "$work"/compositor.log "$work"/keys.log "$work"/program.log; do
        [[ -s $log ]] && grep -v '^\[' "$log" | sed "s/^/$(basename "$log" .log): /" | tail -n 30
    done
    return 0
}

export WAYLAND_DISPLAY=wayland-test
# The program's menu entry and icons, installed as its package installs them,
# where the desktop's portal and KWin find them.
cmake --install "$build" --prefix "$work/prefix" --component "$name" >"$work/install.log"
export XDG_DATA_DIRS=$work/prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
# Before its compositor starts (which may ask for them at once), the session
# hands its environment to the services that D-Bus starts; the X display
# follows once its XWayland runs.
if [[ $compositor == mutter ]]; then
    # Its screen cast, by which the test sees the screen, goes through PipeWire.
    pipewire >"$work/pipewire.log" 2>&1 &
    started+=($!)
    await --while-running 20 "PipeWire's socket" test -S "$XDG_RUNTIME_DIR/pipewire-0"
    wireplumber >"$work/wireplumber.log" 2>&1 &
    started+=($!)
    dbus-update-activation-environment --all
    mutter --wayland --headless --virtual-monitor 1280x1024 --wayland-display "$WAYLAND_DISPLAY" \
        >"$work/compositor.log" 2>&1 &
else
    # The installed binary carries a file capability that a container may refuse
    # to grant; a plain copy runs the same compositor.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    # Plasma's session start says which Plasma it is, as well as that it is one.
    # (KWin's own --version needs a display: its Debian package's version.)
    version=$(dpkg-query -W -f '${Version}' kwin-wayland)
    version=${version#*:}
    export KDE_SESSION_VERSION=${version%%.*}
    # KWin gives its screenshots to a program whose menu entry asks for them,
    # found by the path of its executable: the screenshots' Python, by a path
    # of its own (Debian's Python has a menu entry of its own).
    mkdir -p "$work/data/applications"
    cp "$(realpath "$python")" "$work/screenshot-python"
    export SCREENSHOT_PYTHON=$work/screenshot-python
    printf '%s\n' '[Desktop Entry]' Type=Application Name=Screenshot "Exec=$SCREENSHOT_PYTHON" \
        X-KDE-DBUS-Restricted-Interfaces=org.kde.KWin.ScreenShot2 >"$work/data/applications/screenshot.desktop"
    # Likewise its fake input, which the keys to a native client take.
    cp "$(realpath "$python")" "$work/keys-python"
    printf '%s\n' '[Desktop Entry]' Type=Application Name=Keys "Exec=$work/keys-python" \
        X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input >"$work/data/applications/keys.desktop"
    # And its window management, by which the task bar knows the windows.
    cp "$(realpath "$python")" "$work/task-bar-python"
    printf '%s\n' '[Desktop Entry]' Type=Application Name=Task\ bar "Exec=$work/task-bar-python" \
        X-KDE-Wayland-Interfaces=org_kde_plasma_window_management >"$work/data/applications/task-bar.desktop"
    # KWin finds those entries in the desktop's menu, of which a Plasma session
    # has one (KDE Frameworks 6 ship none of their own): one of all entries.
    mkdir -p "$work/config/menus"
    printf '%s\n' '<Menu><Name>Applications</Name><DefaultAppDirs/><Include><All/></Include></Menu>' \
        >"$work/config/menus/applications.menu"
    export XDG_CONFIG_DIRS=$work/config:${XDG_CONFIG_DIRS:-/etc/xdg}
    export XDG_DATA_DIRS=$work/data:$XDG_DATA_DIRS
    dbus-update-activation-environment --all
    "$work/kwin_wayland" \
        --virtual --xwayland --width 1280 --height 1024 --socket "$WAYLAND_DISPLAY" \
        --no-lockscreen --no-kactivities >"$work/compositor.log" 2>&1 &
fi
started+=($!)
await --while-running 30 "the compositor's Wayland socket" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
await --while-running 30 "its XWayland's socket" test -S /tmp/.X11-unix/X0
export DISPLAY=:0
authority=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* "$XDG_RUNTIME_DIR"/xauth_* 2>/dev/null | head -n 1 || true)
[[ -n $authority ]] && export XAUTHORITY=$authority
await --while-running 30 "XWayland to answer" xdotool getdisplaygeometry

# The desktop portal is up before any program starts (the desktop's own
# programs ask for it as the session begins): a program registers with a
# portal that runs, once.
dbus-update-activation-environment DISPLAY ${XAUTHORITY:+XAUTHORITY}
portal_answers() {
    dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
        org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Settings string:version >/dev/null 2>&1
}
await --while-running 30 "the desktop portal" portal_answers

# Which platform the program takes by itself here.
older_qt=$(printf '%s\n' "$qt_version" 6.8 | sort -V | head -n 1)
native=wayland
[[ $name == huntfield && $compositor == mutter && $older_qt != 6.8 ]] && native=xcb
if [[ $choice == default ]]; then
    platform=$native
    unset QT_QPA_PLATFORM
else
    platform=$([[ $native == xcb ]] && echo wayland || echo xcb)
    export QT_QPA_PLATFORM=$platform
fi
echo "$compositor${KDE_SESSION_VERSION:+ (Plasma $KDE_SESSION_VERSION)}, Qt $qt_version: $name on $platform ($choice)"

# Keys, as from the desktop's keyboard, to a native client and to one on
# XWayland alike: under mutter through a remote desktop session, opened before
# the program starts; under KWin through its fake input protocol, granted by
# the menu entry above. (A key that xdotool makes goes through XWayland's
# emulated input, which mutter 50 and KWin 6.7 put behind a question to the
# user.)
keys=
if [[ $name == placecount ]]; then
    keys=$compositor
    if [[ $compositor == mutter ]]; then
        client=("$python" "$here/desktop_keys.py") what="mutter's remote desktop session"
    else
        client=("$work/keys-python" "$here/desktop_fake_input.py") what="KWin's fake input"
    fi
    mkfifo "$work/keys"
    "${client[@]}" <"$work/keys" >"$work/keys.log" 2>&1 &
    started+=($!)
    exec 7>"$work/keys"
    await --while-running 20 "$what" grep -q '^ready' "$work/keys.log"
fi

cd "$(dirname "$program")"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=client ./"$name" >"$work/program-out.log" 2>"$work/program.log" &
program_pid=$!
started+=($program_pid)
case $name in
    huntfield) title='  Златоход 2007.0' size='821 652' ;;
    *) title=' Variants' size='671 274' ;;
esac

# The platform and the decoration plugins it loaded, from its mapped libraries.
loaded() { grep -q "/$1" "/proc/$program_pid/maps"; }
await --while-running 20 "the program's platform plugin" loaded 'libq\(xcb\|wayland\(-generic\)\{0,1\}\)\.so'
if [[ $platform == xcb ]]; then
    loaded libqxcb.so || fail "$name took Wayland, not XWayland"
else
    loaded 'libqwayland\(-generic\)\{0,1\}\.so' || fail "$name took XWayland, not Wayland"
fi

if [[ $platform == xcb ]]; then
    # The program's own window (mutter 48 frames it in a window of the same title).
    await --while-running 20 "an X window titled '$title'" sh -c \
        "xdotool search --all --onlyvisible --pid $program_pid --name '^$title\$' | grep -q ."
    wid=$(xdotool search --all --onlyvisible --pid "$program_pid" --name "^$title\$" | head -n 1)
    # The window manager frames the window once it shows.
    await --while-running 20 "the window's frame" sh -c "xprop -id $wid _NET_FRAME_EXTENTS | grep -q ="
    read -r cx cy w h < <(xwininfo -id "$wid" |
        sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' | paste -sd ' ')
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
    actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.*= *//p' | sed 's/_NET_WM_ACTION_//g')
    echo "X window $wid: client $w x $h, frame extents (left, right, top, bottom) $extents; allowed: $actions"
    [[ "$w $h" == "$size" ]] || fail "the client area is $w x $h, not ${size/ / x }"
    IFS=', ' read -r left _ top _ <<<"$extents"
    # 201 right of and 70 below the frame's top-left, never over the button's
    # bottom (42 in the client area).
    chooser_x=$((201 - left)) chooser_y=$((70 - top))
    ((chooser_y >= 42)) || chooser_y=42
else
    # What a Wayland client can know of its frame: nothing; the place that the
    # desktops' frames give on X11.
    chooser_x=201 chooser_y=42 cx= cy=
fi
if [[ $name == huntfield ]]; then
    "$python" "$here/desktop_session.py" "$name" "$chooser_x" "$chooser_y" "$compositor" "$work" $cx $cy
else
    "$python" "$here/desktop_session.py" "$name"
fi || fail "$name's window, as AT-SPI shows it, is not as it should be"

# press_chart_key <probe>: Ctrl+G to placecount once the probe says that its
# window has the keyboard, then its chart. mutter hands the keyboard to the
# window at the first key it has; KWin, as the window shows.
press_chart_key() {
    if [[ $keys == mutter ]]; then echo shift >&7; fi
    await --while-running 20 "the window to have the keyboard" "$1"
    echo ctrl+g >&7
    await --while-running 20 "the keys to go" grep -q '^sent ctrl+g' "$work/keys.log"
    "$python" "$here/desktop_session.py" "$name" chart || fail "placecount's chart did not show"
}

if [[ $platform == xcb ]]; then
    has() { [[ ", $actions," == *", $1,"* ]]; }
    if [[ $name == huntfield ]]; then
        for action in MAXIMIZE_HORZ MAXIMIZE_VERT CLOSE RESIZE; do
            ! has $action || fail "the fixed-size game's frame offers $action"
        done
    else
        for action in MAXIMIZE_HORZ CLOSE RESIZE MINIMIZE; do
            has $action || fail "placecount's frame does not offer $action"
        done
        # The chart, by its key, once the window has the keyboard.
        # The X server's focus, and Qt's: a key that comes before Qt has taken
        # the window for the active one passes its shortcut by.
        has_keyboard() {
            [[ $(xdotool getwindowfocus -f 2>/dev/null) == "$wid" ]] &&
                "$python" "$here/desktop_session.py" "$name" active >/dev/null
        }
        press_chart_key has_keyboard
    fi
else
    log=$work/program.log
    # The main window is the first top-level (a box may follow: a won game's).
    main=$(grep -m 1 -o 'get_toplevel(new id xdg_toplevel[@#][0-9]*' "$log" | grep -o '[0-9]*$')
    last() { sed -n "s/.*xdg_toplevel[@#]$main\.$1(\(.*\))\$/\1/p" "$log" | tail -n 1; }
    min=$(last set_min_size) max=$(last set_max_size)
    echo "Wayland: title $(last set_title), app id $(last set_app_id), size from $min to $max"
    [[ $(last set_title) == "\"$title\"" ]] || fail "the window's title is $(last set_title)"
    ids=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id(\(.*\))$/\1/p' "$log" | LC_ALL=C sort -u)
    [[ $ids == "\"$app_id\"" ]] || fail "the windows name $ids, not $app_id.desktop, as their application"
    # The limits are the window's with the frame Qt draws, if any.
    if [[ $name == huntfield ]]; then
        [[ -n $min && $min != "0, 0" && $min == "$max" ]] || fail "the fixed-size game does not say it is of one size"
    else
        [[ $max == "0, 0" || $max != "$min" ]] || fail "placecount does not say it can be resized"
    fi
    if [[ $name == placecount ]]; then
        has_keyboard() { grep -q 'wl_keyboard[@#][0-9]*\.enter(' "$log"; }
        press_chart_key has_keyboard
    fi
    # KWin draws the frame once asked (mode 2, server side); mutter draws none,
    # and Qt draws its own: from 6.8 on its GNOME-style one.
    if [[ $compositor == kwin ]]; then
        grep -q 'zxdg_toplevel_decoration_v1[@#][0-9]*\.configure(2)' "$log" || fail "KWin does not draw the frame"
        echo "frame: KWin's"
    elif [[ $older_qt == 6.8 ]]; then
        loaded libadwaita.so || fail "Qt does not draw its GNOME-style frame (adwaita)"
        echo "frame: Qt's adwaita"
    else
        loaded libbradient.so || fail "Qt does not draw its own frame"
        echo "frame: Qt's plain one"
    fi
fi

if [[ $compositor == kwin ]]; then
    # The window as KDE's task bar has it from KWin, with the icon that KWin
    # also puts on its frame.
    caption=${title#"${title%%[! ]*}"}  # KWin shows the title without its leading blanks
    mkdir "$work/task-bar"
    windows=$("$work/task-bar-python" "$here/desktop_task_bar.py" "$work/task-bar") ||
        fail "KWin told no task bar of its windows"
    line=$(grep -m 1 -F "window: $caption |" <<<"$windows" || true)
    echo "KWin: ${line#window: }"
    [[ -n $line ]] || fail "KWin tells no window titled '$caption'"
    IFS='|' read -r _ told_id icon_name icon_size sizes pictures <<<"$line"
    read -r told_id <<<"$told_id" && read -r icon_name <<<"$icon_name" && read -r icon_size _ <<<"$icon_size"
    ((icon_size > 4)) || fail "KWin has no icon for the window"
    if [[ $platform == wayland ]]; then
        # On Wayland by the application id: the icon that the menu entry names,
        # by its name (KWin 5.27 and 6.3) or as the pictures of it that the
        # program installs (KWin 6.7).
        icon=$(sed -n 's/^Icon=//p' "$work/prefix/share/applications/$app_id.desktop")
        [[ $told_id == "$app_id" ]] || fail "KWin takes the window for $told_id, not $app_id"
        if [[ -n $icon_name ]]; then
            [[ $icon_name == "$icon" ]] || fail "KWin's icon for the window is $icon_name, not $icon, which $app_id.desktop names"
        else
            [[ -n ${sizes// /} ]] || fail "KWin's icon for the window has neither a name nor pictures"
            # The same picture: the same shape, and the same colours where it
            # is opaque (KWin 6.7 hands over a half-transparent pixel's colour
            # divided by its opacity once more).
            same_picture() {
                "$python" -c 'import sys, numpy as np
a, b = (np.frombuffer(open(f, "rb").read(), np.uint8).reshape(-1, 4) for f in sys.argv[1:])
opaque = a[:, 3] == 255
sys.exit(not (len(a) == len(b) and (a[:, 3] == b[:, 3]).all() and (a[opaque] == b[opaque]).all()))' \
                    <(convert "$1" rgba:-) <(convert "$2" rgba:-)
            }
            for size in $sizes; do
                picture=$(xargs <<<"$pictures")-$size.png
                installed=$work/prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
                [[ -f $installed ]] && same_picture "$picture" "$installed" ||
                    fail "KWin's icon for the window at $size pixels is not $icon, which $app_id.desktop names"
            done
        fi
    fi
fi

# Whatever Qt said beside the protocol log is a fault.
if [[ -n $(program_messages "$work/program.log") ]]; then
    program_messages "$work/program.log" | head -n 20 | sed 's/^/program: /'
    fail "$name printed warnings"
fi
echo "ok"
