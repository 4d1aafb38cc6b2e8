#!/bin/sh
# CPU used by rebus sitting idle in a real window with a game open, the X
# server's share counted too: rebus_cpu.sh [REBUS] [SECONDS]
# It starts in a folder with one collection of the shipped ones, so the
# game opens after the about box and the players' choice (both answered
# by Enter). Target: under 0.3% of a core, the X server included.
# Without a DISPLAY it starts its own Xvfb (through with_xvfb.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/bin/rebus}
seconds=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/with_xvfb.sh" "$0" "$game" "$seconds"
fi
command -v xdotool >/dev/null || { echo "rebus_cpu.sh: xdotool is not installed" >&2; exit 2; }
[ -x "$game" ] || { echo "rebus_cpu.sh: no rebus at $game" >&2; exit 2; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
data=$(dirname "$game")
[ -f "$data/VUROR.TLS" ] || { echo "rebus_cpu.sh: no VUROR.TLS beside $game" >&2; exit 2; }
collection=$(ls "$data"/*.RBS 2>/dev/null | head -n 1)
[ -n "$collection" ] || { echo "rebus_cpu.sh: no collection beside $game" >&2; exit 2; }

. "$here/measure.sh"

work=$(mktemp -d)
cp "$data/VUROR.TLS" "$collection" "$work/"
(cd "$work" && HOME="$work" SDL_AUDIODRIVER=dummy exec "$game" >"$work/game.log" 2>&1) &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tessellarix$' | head -n 1) || true
[ -n "$window" ] || { echo "rebus_cpu.sh: the game's window did not appear" >&2; cat "$work/game.log" >&2; exit 1; }
sleep 1
xdotool mousemove --window "$window" 5 5
xdotool key Return      # the about box
sleep 1
xdotool key Return      # Select Players: Okay
# Let the board draw before measuring.
sleep 2

set -- $(measure "$pid" "$seconds")
xdotool key alt+x 2>/dev/null || true
wait "$pid" || true

echo "rebus:    $2% of a core, $1 wake-ups a second, over $seconds s"
if [ -n "${XVFB_PID:-}" ]; then
    echo "X server: $3% of a core"
else
    echo "X server: not counted (not started here)"
fi
awk -v p="$2" -v s="$3" 'BEGIN { printf "together: %.3f%% of a core\n", p + s }'
