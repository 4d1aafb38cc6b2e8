#!/bin/sh
# How long rebus takes from its start until its window shows the first
# picture, in a real window: rebus_start.sh [REBUS] [RUNS]
# Each run starts the game in a folder with the shipped tile set and one
# collection and polls the X server (xdotool, every few milliseconds) until
# the window is there and a capture of it is no longer black; it then
# answers the about box and polls again until Select Players is up, which
# the game draws after reading the tile set. Target: under 150 ms to the
# tile set loaded. Without a DISPLAY it starts its own Xvfb (through
# with_xvfb.sh). bench/RebusScreenBench.cpp times the same steps inside the
# program, without the window.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../build/bin/rebus}
runs=${2:-5}
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/with_xvfb.sh" "$0" "$game" "$runs"
fi
for tool in xdotool import; do
    command -v "$tool" >/dev/null || { echo "rebus_start.sh: $tool is not installed" >&2; exit 2; }
done
[ -x "$game" ] || { echo "rebus_start.sh: no rebus at $game" >&2; exit 2; }
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
data=$(dirname "$game")
[ -f "$data/VUROR.TLS" ] || { echo "rebus_start.sh: no VUROR.TLS beside $game" >&2; exit 2; }
collection=$(ls "$data"/*.RBS 2>/dev/null | head -n 1)

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT INT TERM
cp "$data/VUROR.TLS" "$collection" "$work/"

now_ms() { date +%s%3N; }
# The colour of one pixel of the window, as ImageMagick names it.
pixel() { import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -n 1 | awk '{ print $3 }'; }

i=0
while [ "$i" -lt "$runs" ]; do
    i=$((i + 1))
    rm -rf "$work/home"
    mkdir "$work/home"
    start=$(now_ms)
    # At one window pixel a page pixel, so that the probes below are page places.
    (cd "$work" && HOME="$work/home" SDL_AUDIODRIVER=dummy exec "$game" --window --scale=1 >"$work/game.log" 2>&1) &
    pid=$!
    window=
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name '^Tessellarix$' 2>/dev/null | head -n 1) || true
        [ $(($(now_ms) - start)) -lt 20000 ] || { echo "rebus_start.sh: no window" >&2; exit 1; }
    done
    mapped=$(now_ms)
    # The about box's light grey at (70, 250) of the page.
    while [ "$(pixel "$window" 70 250)" != "#C7CBCF" ]; do
        [ $(($(now_ms) - start)) -lt 20000 ] || { echo "rebus_start.sh: no about box" >&2; exit 1; }
    done
    about=$(now_ms)
    xdotool key --window "$window" Return
    asked=$(now_ms)
    # Select Players: the white left edge of its frame at (178, 240).
    while [ "$(pixel "$window" 178 240)" != "#FFFFFF" ]; do
        [ $(($(now_ms) - start)) -lt 20000 ] || { echo "rebus_start.sh: no Select Players" >&2; exit 1; }
    done
    players=$(now_ms)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "run $i: window $((mapped - start)) ms, about box $((about - start)) ms;" \
        "from Enter to Select Players (tile set read) $((players - asked)) ms;" \
        "start to tile set loaded without the wait for the key $((about - start + players - asked)) ms"
done
