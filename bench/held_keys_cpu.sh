#!/bin/sh
# CPU used by trekveld in a real window while one key after another is held
# during play, with the X server's share counted too: every key the play
# loop or its dialogs answer to (the walking keys, and the keys of the
# boxes that mean nothing over the play screen), each held for SECONDS, and
# walking (Right) as the yardstick. A key whose wait spins shows as a full
# core; the target is what walking costs, under 3% of a core.
#   held_keys_cpu.sh [TREKVELD] [SECONDS]
# Without a DISPLAY it starts its own Xvfb (through with_xvfb.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build-rel/bin/trekveld}
seconds=${2:-4}
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/with_xvfb.sh" "$0" "$game" "$seconds"
fi
command -v xdotool >/dev/null || { echo "held_keys_cpu.sh: xdotool is not installed" >&2; exit 2; }
[ -x "$game" ] || { echo "held_keys_cpu.sh: no trekveld at $game" >&2; exit 2; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
[ -f "$(dirname "$game")/WUMPO3.LVL" ] || { echo "held_keys_cpu.sh: no WUMPO3.LVL beside $game" >&2; exit 2; }
. "$here/measure.sh"

work=$(mktemp -d)
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$game" >"$work/game.log" 2>&1) &
pid=$!
held=
cleanup() {
    [ -n "$held" ] && xdotool keyup "$held" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
window=$(window_of "$pid") || true
[ -n "$window" ] || { echo "held_keys_cpu.sh: the game's window did not appear" >&2; cat "$work/game.log" >&2; exit 1; }
xdotool windowfocus --sync "$window"
sleep 2
xdotool key Return   # the about box that opens first
sleep 1

# Back to the start after a key that walked: F4 and "Yes".
restart() {
    xdotool key F4
    sleep 0.4
    xdotool key y
    sleep 0.6
}

printf '%-10s %10s %10s %10s %12s\n' key trekveld "X server" together "wake-ups/s"
worst=0
for key in Right Left space Up Down Prior Next Return Home End y n c w p s q v o a; do
    held=$key
    xdotool keydown "$key"
    sleep 1   # past the key's first answer and into its repeat
    set -- $(measure "$pid" "$seconds")
    xdotool keyup "$key"
    held=
    kill -0 "$pid" 2>/dev/null || { echo "held_keys_cpu.sh: the game ended while $key was held" >&2; exit 1; }
    awk -v k="$key" -v w="$1" -v p="$2" -v s="$3" -v counted="${XVFB_PID:+yes}" 'BEGIN {
        printf "%-10s %9.2f%% %9s %9.2f%% %12.1f\n", k, p, counted == "yes" ? sprintf("%.2f%%", s) : "-", p + s, w }'
    worst=$(awk -v a="$worst" -v b="$2" -v s="$3" 'BEGIN { t = b + s; print (t > a ? t : a) }')
    sleep 0.5
    restart
done
echo "worst key: $worst% of a core (target: under 3%)"

xdotool key Escape
sleep 0.3
xdotool keydown alt+x; sleep 0.2; xdotool keyup alt+x
sleep 0.3
xdotool key y 2>/dev/null || true   # fails when the window goes first
wait "$pid" || true
