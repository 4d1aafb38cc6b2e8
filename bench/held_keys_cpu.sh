#!/bin/sh
# CPU used by a game in a real window while one key after another is held,
# with the X server's share counted too. trekveld: during play, every key
# the play loop or its boxes answer to (the walking keys, and the keys of
# the boxes that mean nothing over the play screen), and walking (Right) as
# the yardstick. rebus: on the board of a new game, the cursor keys, Tab,
# Space and Enter (which turn tiles). Each key is held for SECONDS. A wait
# that spins while a key is held shows as a full core; the target is what
# walking costs, under 3% of a core.
#   held_keys_cpu.sh trekveld|rebus [PROGRAM] [SECONDS]
# PROGRAM defaults to build-rel/bin/NAME. Without a DISPLAY it starts its
# own Xvfb (through with_xvfb.sh).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
name=${1:-trekveld}
game=${2:-$here/../build-rel/bin/$name}
seconds=${3:-4}
case "$name" in
    trekveld | rebus) ;;
    *) echo "usage: held_keys_cpu.sh trekveld|rebus [PROGRAM] [SECONDS]" >&2; exit 2 ;;
esac
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/with_xvfb.sh" "$0" "$name" "$game" "$seconds"
fi
command -v xdotool >/dev/null || { echo "held_keys_cpu.sh: xdotool is not installed" >&2; exit 2; }
[ -x "$game" ] || { echo "held_keys_cpu.sh: no $name at $game" >&2; exit 2; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
data=$(dirname "$game")
. "$here/measure.sh"

work=$(mktemp -d)
if [ "$name" = trekveld ]; then
    # The program finds its level beside itself.
    [ -f "$data/WUMPO3.LVL" ] || { echo "held_keys_cpu.sh: no WUMPO3.LVL beside $game" >&2; exit 2; }
    keys="Right Left space Up Down Prior Next Return Home End y n c w p s q v o a"
else
    # One collection in the working folder: the board comes after the
    # about box and the players' choice.
    collection=$(ls "$data"/*.RBS 2>/dev/null | head -n 1)
    [ -f "$data/VUROR.TLS" ] && [ -n "$collection" ] ||
        { echo "held_keys_cpu.sh: no VUROR.TLS and collection beside $game" >&2; exit 2; }
    cp "$data/VUROR.TLS" "$collection" "$work/"
    keys="Right Left Up Down Home End Prior Next Tab a space Return"
fi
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
xdotool mousemove --window "$window" 5 5
sleep 2
xdotool key Return   # the about box that opens first
sleep 1
[ "$name" = rebus ] && { xdotool key Return; sleep 2; }   # the players' choice

# Back to where the next key starts from. trekveld: the start of the level
# (F4, "Yes"). rebus: whatever box a key opened closes on Esc.
after() {
    if [ "$name" = trekveld ]; then
        xdotool key F4
        sleep 0.4
        xdotool key y
        sleep 0.6
    else
        xdotool key Escape
        sleep 0.5
    fi
}

printf '%-10s %10s %10s %10s %12s\n' key "$name" "X server" together "wake-ups/s"
worst=0
for key in $keys; do
    held=$key
    xdotool keydown "$key"
    sleep 1   # past the key's first answer and into its repeat
    set -- $(measure "$pid" "$seconds")
    xdotool keyup "$key"
    held=
    kill -0 "$pid" 2>/dev/null || { echo "held_keys_cpu.sh: $name ended while $key was held" >&2; exit 1; }
    awk -v k="$key" -v w="$1" -v p="$2" -v s="$3" -v counted="${XVFB_PID:+yes}" 'BEGIN {
        printf "%-10s %9.2f%% %9s %9.2f%% %12.1f\n", k, p, counted == "yes" ? sprintf("%.2f%%", s) : "-", p + s, w }'
    worst=$(awk -v a="$worst" -v b="$2" -v s="$3" 'BEGIN { t = b + s; print (t > a ? t : a) }')
    sleep 0.5
    after
done
echo "worst key: $worst% of a core (target: under 3%)"

if [ "$name" = trekveld ]; then
    xdotool key Escape
    sleep 0.3
fi
xdotool keydown alt+x; sleep 0.2; xdotool keyup alt+x
sleep 0.3
xdotool key y 2>/dev/null || true   # fails when the window goes first
wait "$pid" || true
