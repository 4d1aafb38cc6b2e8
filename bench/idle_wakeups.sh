#!/bin/sh
# Wake-ups a second and CPU (the program's and the X server's) of programs
# with nothing to do, beside a clock program that redraws once a second:
#   idle_wakeups.sh [BINDIR] [SECONDS]
# rebus at its desktop, the gallery, trekveld paused (F3) and the platform
# demo. Without a DISPLAY it starts its own Xvfb (through with_xvfb.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build-rel/bin}
seconds=${2:-20}
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/with_xvfb.sh" "$0" "$bin" "$seconds"
fi
for tool in xdotool xclock; do
    command -v "$tool" >/dev/null || { echo "idle_wakeups.sh: $tool is not installed" >&2; exit 2; }
done
bin=$(cd "$bin" && pwd)
. "$here/measure.sh"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT INT TERM

# run NAME SETUP COMMAND...: starts the program, lets it settle, runs the
# SETUP keys, measures, and ends it.
run() {
    name=$1 setup=$2
    shift 2
    (cd "$work" && HOME="$work" SDL_AUDIODRIVER=dummy exec "$@" >"$work/$name.log" 2>&1) &
    pid=$!
    window=$(window_of "$pid") || true
    if [ -z "$window" ]; then
        echo "idle_wakeups.sh: no window from $name" >&2
        cat "$work/$name.log" >&2
        kill "$pid" 2>/dev/null || true
        pid=
        return
    fi
    sleep 2
    for key in $setup; do
        xdotool windowfocus --sync "$window" key "$key" 2>/dev/null || true
        sleep 1
    done
    sleep 1
    set -- $(measure "$pid" "$seconds")
    printf '%s %s %s %s\n' "$name" "$1" "$2" "$3" >>"$work/table"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

run clock "" xclock -update 1
run rebus "" "$bin/rebus"
run gallery "" "$bin/gallery"
run trekveld-paused "Return F3" "$bin/trekveld"
run platformdemo "" "$bin/platformdemo"

awk -v t="$seconds" 'BEGIN { printf "%-16s %10s %10s %10s %10s %14s\n", "idle, " t " s", "wakes/s", "program %", "X %", "together %", "vs clock" }
$1 == "clock" { base = $3 + $4 }
{ together = $3 + $4
  printf "%-16s %10s %10s %10s %10.3f %14s\n", $1, $2, $3, $4, together,
         $1 == "clock" ? "1" : sprintf("%+.3f points", together - base) }' "$work/table"
