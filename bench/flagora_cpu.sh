#!/bin/sh
# CPU used by the flag saver running full screen at 1920x1080, with the X
# server's share counted too, for the default settings and for twenty flags
# at "Fastest": flagora_cpu.sh [FLAGORA] [SECONDS]
# Without a DISPLAY it starts its own Xvfb of that size (through with_xvfb.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
saver=${1:-$here/../build/bin/flagora}
seconds=${2:-20}
if [ -z "${DISPLAY:-}" ]; then
    XVFB_SCREEN=1920x1080x24 exec "$here/with_xvfb.sh" "$0" "$saver" "$seconds"
fi
command -v xdotool >/dev/null || { echo "flagora_cpu.sh: xdotool is not installed" >&2; exit 2; }
[ -x "$saver" ] || { echo "flagora_cpu.sh: no saver at $saver" >&2; exit 2; }

# utime + stime of a process, in clock ticks (fields 14 and 15; the name in
# parentheses may hold spaces, so count from after it).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT INT TERM

# measure LABEL INI-TEXT
measure() {
    printf '%b' "$2" >"$work/control.ini"
    FLAGORA_INI="$work/control.ini" "$saver" /s >"$work/saver.log" 2>&1 &
    pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name '^Flagora$' >/dev/null ||
        { echo "flagora_cpu.sh: the saver's window did not appear" >&2; cat "$work/saver.log" >&2; exit 1; }
    # Let start-up work (first frame, full-screen switch) finish before measuring.
    sleep 2
    s0=$(ticks "$pid")
    x0=0
    [ -n "${XVFB_PID:-}" ] && x0=$(ticks "$XVFB_PID")
    sleep "$seconds"
    s1=$(ticks "$pid")
    x1=0
    [ -n "${XVFB_PID:-}" ] && x1=$(ticks "$XVFB_PID")
    xdotool key space
    wait "$pid" || { echo "flagora_cpu.sh: the saver did not end cleanly" >&2; cat "$work/saver.log" >&2; exit 1; }
    pid=
    awk -v label="$1" -v s=$((s1 - s0)) -v x=$((x1 - x0)) -v hz="$hz" -v t="$seconds" -v counted="${XVFB_PID:+yes}" 'BEGIN {
        printf "%s, %d s:\n", label, t
        printf "  saver:    %.3f%% of a core (%d ticks of 1/%d s)\n", 100 * s / hz / t, s, hz
        if (counted == "yes") printf "  X server: %.3f%% of a core (%d ticks)\n", 100 * x / hz / t, x
        else print "  X server: not counted (not started here)"
        printf "  together: %.3f%% of a core\n", 100 * (s + x) / hz / t
    }'
}

measure "defaults (5 flags, Fastest)" ""
measure "20 flags, Fastest" "[ScreenSaver.Flagora]\nSpeed=5\nNumImages=7\n"
