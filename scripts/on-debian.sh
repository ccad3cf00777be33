#!/usr/bin/env bash
# Runs a command inside a Debian system of the given release, made from
# Debian's registry with debootstrap (minbase, plus git and sudo) and kept under
# /var/cache/huntfield-releases for reuse. The system is made again when it is
# missing, was left half made, is older than a week, or was made by another
# recipe than this script's.
#
# The project's tree is mounted at the same path inside, with the release's own
# build folders over its build*/ folders, so that builds for the host and for
# the release never meet. /proc, /sys, /dev, /dev/pts and /dev/shm are in
# place, and / is a mount point there, so that a test can make namespaces of
# its own. Every mount is made in a mount namespace of this script's own and
# goes with it. Where the caller has an X display, the system shares it, so
# that a program started inside shows its window there. Runs as root.
#
# usage: on-debian.sh <release> <command> [argument...]
#   release: 12 (bookworm), 13 (trixie) or testing (forky)
# example: ./scripts/on-debian.sh 13 ./scripts/test.sh
# HUNTFIELD_RELEASES_DIR names another folder for the systems.
set -euo pipefail

usage() { echo "usage: $0 <12 | 13 | testing> <command> [argument...]" >&2; exit 2; }
(($# >= 2)) || usage
case "$1" in
    12 | bookworm) suite=bookworm ;;
    13 | trixie) suite=trixie ;;
    testing | forky) suite=forky ;;
    *) usage ;;
esac
shift

root=$(cd "$(dirname "$0")/.." && pwd)
store=${HUNTFIELD_RELEASES_DIR:-/var/cache/huntfield-releases}
system=$store/$suite
mirror=http://deb.debian.org/debian
max_age_days=7

if ((EUID != 0)); then
    echo "$0: making and entering a Debian system needs root (debootstrap, chroot, mount); run it with sudo" >&2
    exit 1
fi
for tool in debootstrap unshare chroot mount; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing; on Debian: apt-get install debootstrap util-linux mount" >&2
        exit 1
    fi
done

# What a system was made by: a change here makes every kept system stale.
recipe="suite=$suite variant=minbase include=git,sudo,ca-certificates mirror=$mirror"

fresh() {
    local stamp=$system/.made-by-on-debian
    [[ -f $stamp ]] || return 1
    [[ $(sed -n 1p "$stamp") == "$recipe" ]] || return 1
    [[ -z $(find "$stamp" -mtime +"$max_age_days") ]]
}

# Debian testing's snapshot may carry a Release file whose Valid-Until has
# passed (it is renewed every few days); its signature is still checked.
apt_options=()
[[ $suite == forky ]] && apt_options=(-o 'Acquire::Check-Valid-Until=false')

make_system() {
    echo "Making a Debian $suite system in $system"
    mkdir -p "$store"
    # Never remove a folder that something is still mounted in.
    if findmnt -rn -o TARGET | grep -q "^$system/"; then
        echo "$0: $system is in use (mounted); leave the other run first" >&2
        exit 1
    fi
    rm -rf "$system" "$system.new"
    # Debian testing's next name may be newer than this debootstrap: its
    # recipe is unstable's.
    local script=()
    [[ $suite == forky ]] && script=(/usr/share/debootstrap/scripts/sid)
    debootstrap --variant=minbase --include=git,sudo,ca-certificates \
        "$suite" "$system.new" "$mirror" "${script[@]}" 2>&1 | grep -vE '^I: (Retrieving|Validating|Extracting|Unpacking|Configuring) ' || true
    [[ -x $system.new/usr/bin/git ]] || { echo "$0: debootstrap did not make the system" >&2; exit 1; }
    if ((${#apt_options[@]})); then
        printf 'Acquire::Check-Valid-Until "false";\n' >"$system.new/etc/apt/apt.conf.d/10check-valid-until"
    fi
    # setup.sh installs without recommends, as here; the system's apt lists
    # start empty and setup.sh updates them.
    mv "$system.new" "$system"
    echo "$recipe" >"$system/.made-by-on-debian"
}

# Its age is the system's, however often it is used: a week on, it is made anew
# with the release's packages as they are then.
fresh || make_system

# The release's own build folders over the tree's, one set for each tree.
builds=$system/var/cache/project-builds/$(printf '%s' "$root" | sha256sum | cut -c1-16)
for dir in build build-sanitize build-thread build-clang build-game; do
    mkdir -p "$root/$dir" "$builds/$dir"
done
cp -L /etc/resolv.conf "$system/etc/resolv.conf"

# The caller's X display, if any: its sockets and its cookie.
display=()
if [[ -n ${DISPLAY:-} ]]; then
    display=(DISPLAY="$DISPLAY")
    cookie=${XAUTHORITY:-${HOME:-/root}/.Xauthority}
    if [[ -f $cookie ]]; then
        cp "$cookie" "$system/root/.Xauthority"
        display+=(XAUTHORITY=/root/.Xauthority)
    fi
fi

# Inside a private mount namespace: mount, chroot, run.
exec unshare --mount --propagation private -- bash -euo pipefail -c '
    system=$1 root=$2 builds=$3 count=$4
    shift 4
    display=("${@:1:count}")
    shift "$count"
    mount --bind "$system" "$system"
    mount -t proc proc "$system/proc"
    mount --rbind /sys "$system/sys"
    mount --rbind /dev "$system/dev"
    mountpoint -q "$system/dev/shm" || mount -t tmpfs -o mode=1777 shm "$system/dev/shm"
    mkdir -p "$system/tmp" "$system$root"
    chmod 1777 "$system/tmp"
    mount --bind "$root" "$system$root"
    for dir in build build-sanitize build-thread build-clang build-game; do
        mount --bind "$builds/$dir" "$system$root/$dir"
    done
    if [[ -n ${DISPLAY:-} && -d /tmp/.X11-unix ]]; then
        mkdir -p "$system/tmp/.X11-unix"
        mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
    fi
    exec chroot "$system" /usr/bin/env -i \
        HOME=/root TERM="${TERM:-dumb}" CI="${CI:-}" LANG=C.UTF-8 "${display[@]}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd \"\$0\" && exec \"\$@\"" "$root" "$@"
' on-debian "$system" "$root" "$builds" "${#display[@]}" "${display[@]}" "$@"
