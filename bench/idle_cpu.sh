#!/bin/sh
# CPU used by the platform demo sitting idle in a real window, with the X
# server's share counted too: idle_cpu.sh [DEMO] [SECONDS]
# Without a DISPLAY it starts its own Xvfb (through with_xvfb.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
demo=${1:-$here/../build-sdl-rel/bin/platformdemo}
seconds=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/with_xvfb.sh" "$0" "$demo" "$seconds"
fi
command -v xdotool >/dev/null || { echo "idle_cpu.sh: xdotool is not installed" >&2; exit 2; }
[ -x "$demo" ] || { echo "idle_cpu.sh: no demo at $demo" >&2; exit 2; }
demo=$(cd "$(dirname "$demo")" && pwd)/$(basename "$demo")

# utime + stime of a process, in clock ticks (fields 14 and 15; the name in
# parentheses may hold spaces, so count from after it).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

work=$(mktemp -d)
(cd "$work" && exec "$demo" >"$work/demo.log" 2>&1) &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^platformdemo$' | head -n 1) || true
[ -n "$window" ] || { echo "idle_cpu.sh: the demo's window did not appear" >&2; cat "$work/demo.log" >&2; exit 1; }
# Let start-up work (first frame, fonts) finish before measuring.
sleep 2

hz=$(getconf CLK_TCK)
demo0=$(ticks "$pid")
server0=0
[ -n "${XVFB_PID:-}" ] && server0=$(ticks "$XVFB_PID")
sleep "$seconds"
demo1=$(ticks "$pid")
server1=0
[ -n "${XVFB_PID:-}" ] && server1=$(ticks "$XVFB_PID")

xdotool key --window "$window" Escape 2>/dev/null || true   # fails when the window goes first
wait "$pid" || true

awk -v d=$((demo1 - demo0)) -v s=$((server1 - server0)) -v hz="$hz" -v t="$seconds" -v counted="${XVFB_PID:+yes}" 'BEGIN {
    printf "demo:     %.3f%% of a core (%d ticks of 1/%d s in %d s)\n", 100 * d / hz / t, d, hz, t
    if (counted == "yes") printf "X server: %.3f%% of a core (%d ticks)\n", 100 * s / hz / t, s
    else print "X server: not counted (not started here)"
    printf "together: %.3f%% of a core\n", 100 * (d + s) / hz / t
}'
