#!/bin/sh
# CPU used by trekveld in a real window, with the X server's share counted
# too: first while it is played (Right held, a jump now and then, a restart
# every few seconds, so that the hero walks, falls and the view scrolls),
# then while the game is paused (F3).
#   trekveld_cpu.sh [TREKVELD] [SECONDS]
# Without a DISPLAY it starts its own Xvfb (through with_xvfb.sh).
# Targets: under 2% of a core playing, under 1% paused.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build-rel/bin/trekveld}
seconds=${2:-20}
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/with_xvfb.sh" "$0" "$game" "$seconds"
fi
command -v xdotool >/dev/null || { echo "trekveld_cpu.sh: xdotool is not installed" >&2; exit 2; }
[ -x "$game" ] || { echo "trekveld_cpu.sh: no trekveld at $game" >&2; exit 2; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
# The program finds its level beside itself.
[ -f "$(dirname "$game")/WUMPO3.LVL" ] || { echo "trekveld_cpu.sh: no WUMPO3.LVL beside $game" >&2; exit 2; }

# utime + stime of a process, in clock ticks (fields 14 and 15; the name in
# parentheses may hold spaces, so count from after it).
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
server_ticks() { if [ -n "${XVFB_PID:-}" ]; then ticks "$XVFB_PID"; else echo 0; fi; }

work=$(mktemp -d)
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$game" >"$work/game.log" 2>&1) &
pid=$!
driver=
cleanup() {
    [ -n "$driver" ] && kill "$driver" 2>/dev/null || true
    xdotool keyup Right 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Trekveld$' | head -n 1) || true
[ -n "$window" ] || { echo "trekveld_cpu.sh: the game's window did not appear" >&2; cat "$work/game.log" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 2
xdotool key Return   # the about box that opens first
sleep 1

hz=$(getconf CLK_TCK)
report() {   # report WHAT GAME_TICKS SERVER_TICKS
    awk -v what="$1" -v d="$2" -v s="$3" -v hz="$hz" -v t="$seconds" -v counted="${XVFB_PID:+yes}" 'BEGIN {
        printf "%s:\n", what
        printf "  trekveld: %.3f%% of a core (%d ticks of 1/%d s in %d s)\n", 100 * d / hz / t, d, hz, t
        if (counted == "yes") printf "  X server: %.3f%% of a core (%d ticks)\n", 100 * s / hz / t, s
        else print "  X server: not counted (not started here)"
        printf "  together: %.3f%% of a core\n", 100 * (d + s) / hz / t
    }'
}

# Playing (trekveld_walk.sh): walking, jumping, and the level started again.
"$here/trekveld_walk.sh" &
driver=$!
sleep 1
g0=$(ticks "$pid"); s0=$(server_ticks)
sleep "$seconds"
g1=$(ticks "$pid"); s1=$(server_ticks)
kill "$driver" 2>/dev/null || true
wait "$driver" 2>/dev/null || true
driver=
xdotool keyup Right
report "playing" $((g1 - g0)) $((s1 - s0))

# Paused: F3 stops the steps until Escape or Enter.
sleep 1
xdotool key Escape   # a restart question the driver may have left open
sleep 0.5
xdotool key F3
sleep 1
g0=$(ticks "$pid"); s0=$(server_ticks)
sleep "$seconds"
g1=$(ticks "$pid"); s1=$(server_ticks)
report "paused" $((g1 - g0)) $((s1 - s0))

xdotool key Escape
sleep 0.3
xdotool keydown alt+x; sleep 0.2; xdotool keyup alt+x
sleep 0.3
xdotool key y 2>/dev/null || true   # fails when the window goes first
wait "$pid" || true
