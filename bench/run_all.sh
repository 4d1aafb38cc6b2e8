#!/bin/sh
# Every whole-program benchmark in one run on one virtual 1920x1080 X server,
# with the anchors measured beside them in the same run, then the Google
# benchmarks; prints one table:  run_all.sh [BUILD] [SECONDS]
# BUILD is a Release build configured with -DBUILD_BENCH=ON (build-rel by
# default); SECONDS is how long each figure is measured (20 by default).
#
#  idle       wake-ups a second and CPU (program + X server) with nothing to
#             do, beside a clock program (xclock, redrawing once a second)
#  animating  trekveld played, beside changed_squares putting the area a
#             scrolling step changes (changed_squares area); the flag saver
#             full screen, beside a minimal X program that sends only the
#             changed squares (changed_squares) and a line-drawing
#             screen-saver hack when xscreensaver-data has it
#  start      milliseconds to the first picture and from the ending key to
#             the end of the process, beside xclock and changed_squares
#  memory     the saver's peak resident size beside changed_squares
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-rel}
seconds=${2:-20}
if [ -z "${RUN_ALL_INSIDE:-}" ]; then
    RUN_ALL_INSIDE=1 XVFB_SCREEN=1920x1080x24 exec "$here/with_xvfb.sh" "$0" "$build" "$seconds"
fi
for tool in xdotool xclock; do
    command -v "$tool" >/dev/null || { echo "run_all.sh: $tool is not installed" >&2; exit 2; }
done
build=$(cd "$build" && pwd)
bin=$build/bin
anchors=$build/bench
for f in "$bin/rebus" "$bin/gallery" "$bin/trekveld" "$bin/flagora" "$anchors/changed_squares" "$anchors/first_picture"; do
    [ -x "$f" ] || { echo "run_all.sh: no $f (configure the build with -DBUILD_BENCH=ON)" >&2; exit 2; }
done
hack=/usr/libexec/xscreensaver/abstractile
[ -x "$hack" ] || hack=
. "$here/measure.sh"

work=$(mktemp -d)
pid=
driver=
cleanup() {
    [ -n "$driver" ] && kill "$driver" 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    xdotool keyup Right 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
table=$work/table
note() { echo "$*" >&2; }

# start NAME COMMAND...: runs COMMAND in a fresh folder with a fresh home,
# and waits for its window (sets pid and window).
start() {
    name=$1
    shift
    mkdir -p "$work/$name"
    (cd "$work/$name" && HOME="$work/$name" XDG_CONFIG_HOME="$work/$name/.config" SDL_AUDIODRIVER=dummy \
        exec "$@" >"$work/$name.log" 2>&1) &
    pid=$!
    window=$(window_of "$pid") || true
    if [ -z "$window" ]; then
        note "run_all.sh: no window from $name"
        cat "$work/$name.log" >&2
        return 1
    fi
}
stop() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    pid=
}
keys() {
    for key in "$@"; do
        xdotool windowfocus --sync "$window" key "$key" 2>/dev/null || true
        sleep 1
    done
}
# row SECTION NAME: measures the running program into the table.
row() {
    set -- "$1" "$2" $(measure "$pid" "$seconds")
    echo "$*" >>"$table"
    note "  $*"
}

note "idle, $seconds s each"
start clock xclock -update 1 && { sleep 2; row idle clock; }; stop
start rebus-about "$bin/rebus" && { sleep 3; row idle rebus-about; }; stop
mkdir -p "$work/rebus-game"
cp "$bin/VUROR.TLS" "$(ls "$bin"/*.RBS | head -n 1)" "$work/rebus-game/"
start rebus-game "$bin/rebus" && { sleep 2; keys Return Return; sleep 2; row idle rebus-game; }; stop
start gallery "$bin/gallery" && { sleep 3; row idle gallery; }; stop
cp "$bin/WUMPO3.LVL" "$work/" 2>/dev/null || true
start trekveld-paused "$bin/trekveld" && { sleep 2; keys Return F3; row idle trekveld-paused; }; stop

note "animating, $seconds s each"
# trekveld played (bench/trekveld_walk.sh): walking, jumping, falling and
# the view scrolling.
if start trekveld-playing "$bin/trekveld"; then
    sleep 2
    keys Return
    "$here/trekveld_walk.sh" &
    driver=$!
    sleep 1
    row animating trekveld-playing
    kill "$driver" 2>/dev/null; wait "$driver" 2>/dev/null || true
    driver=
    xdotool keyup Right
fi
stop
# The floor under it: the window area a scrolling step changes (the view,
# 288x128 page pixels, is 1152x615 of the 1280x960 window) put every step
# (38 ms) from a shared image, with no scaling or conversion: the X
# server's copying, and little else. The walk scrolls on fewer steps.
if start scroll-floor "$anchors/changed_squares" area 1152 615 38; then
    sleep 2
    row animating scroll-floor
fi
stop
saver() {   # saver NAME INI-TEXT
    mkdir -p "$work/$1/.config/flagora"
    printf '%b' "$2" >"$work/$1/.config/flagora/control.ini"
    if start "$1" "$bin/flagora" /s; then
        sleep 2
        row animating "$1"
        peak=$(peak_kib "$pid")
        echo "memory $1 $peak" >>"$table"
    fi
    stop
}
saver flagora-defaults ""
saver flagora-20-fastest "[ScreenSaver.Flagora]\nSpeed=5\nNumImages=7\n"
squares() {   # squares NAME COUNT
    if start "$1" "$anchors/changed_squares" "$2" 11 80; then
        sleep 2
        row animating "$1"
        echo "memory $1 $(peak_kib "$pid")" >>"$table"
    fi
    stop
}
squares squares-5 5
squares squares-20 20
if [ -n "$hack" ]; then
    start hack-abstractile "$hack" && { sleep 2; row animating hack-abstractile; }
    stop
else
    note "  (no line-drawing hack: xscreensaver-data is not installed)"
fi

note "start-up and exit, best of 3"
# first NAME ENDS COMMAND...: milliseconds to the first picture; when ENDS
# is yes, a space ends the program and the time to its end is taken too.
first() {
    name=$1 ends=$2
    shift 2
    best_start= best_exit=
    for _ in 1 2 3; do
        out=$work/$name.first
        rm -f "$out"
        mkdir -p "$work/$name"
        (cd "$work/$name" && HOME="$work/$name" XDG_CONFIG_HOME="$work/$name/.config" \
            exec "$anchors/first_picture" "$@" >"$out" 2>"$work/$name.log") &
        pid=$!
        for _ in $(seq 200); do [ -s "$out" ] && break; sleep 0.05; done
        ms=$(head -n 1 "$out" 2>/dev/null || echo none)
        exit_ms=
        if [ "$ends" = yes ] && [ "$ms" != none ]; then
            sleep 1
            t0=$(date +%s%N)
            xdotool key space
            wait "$pid" 2>/dev/null || true
            exit_ms=$(( ($(date +%s%N) - t0) / 1000000 ))
        fi
        stop
        [ "$ms" = none ] && continue
        best_start=$(awk -v a="$ms" -v b="${best_start:-1e9}" 'BEGIN { print (a < b) ? a : b }')
        [ -n "$exit_ms" ] && best_exit=$(awk -v a="$exit_ms" -v b="${best_exit:-1e9}" 'BEGIN { print (a < b) ? a : b }')
    done
    echo "start $name ${best_start:-none} ${best_exit:--}" >>"$table"
    note "  $name ${best_start:-none} ms ${best_exit:+, exit $best_exit ms}"
}
first clock no xclock
first squares-20 yes "$anchors/changed_squares" 20 11 80
first flagora yes "$bin/flagora" /s

awk -v t="$seconds" '
function pct(x) { return sprintf("%.3f", x) }
$1 == "idle" || $1 == "animating" { kind[$2] = $1; wakes[$2] = $3; prog[$2] = $4; server[$2] = $5; order[++n] = $2 }
$1 == "memory" { mem[$2] = $3 }
$1 == "start" { st[$2] = $3; ex[$2] = $4; sorder[++m] = $2 }
END {
    clock = prog["clock"] + server["clock"]
    printf "\n%-20s %8s %9s %9s %9s   %s\n", "idle (" t " s)", "wakes/s", "program%", "X%", "together%", "beside xclock"
    for (i = 1; i <= n; i++) { k = order[i]; if (kind[k] != "idle") continue
        tog = prog[k] + server[k]
        printf "%-20s %8s %9s %9s %9s   %s\n", k, wakes[k], prog[k], server[k], pct(tog),
            k == "clock" ? "anchor" : sprintf("%+.3f points", tog - clock) }
    printf "\n%-20s %8s %9s %9s %9s   %s\n", "animating (" t " s)", "wakes/s", "program%", "X%", "together%", "beside changed_squares"
    for (i = 1; i <= n; i++) { k = order[i]; if (kind[k] != "animating") continue
        tog = prog[k] + server[k]
        anchor = (k == "flagora-defaults") ? "squares-5" : (k == "trekveld-playing") ? "scroll-floor" : "squares-20"
        a = prog[anchor] + server[anchor]
        rel = (k ~ /^squares/ || k == "scroll-floor") ? "anchor" : (a > 0 ? sprintf("%.2f x %s", tog / a, anchor) : "-")
        printf "%-20s %8s %9s %9s %9s   %s\n", k, wakes[k], prog[k], server[k], pct(tog), rel }
    printf "\n%-20s %12s %12s   %s\n", "start-up (best of 3)", "first ms", "exit ms", "beside the clock program"
    for (i = 1; i <= m; i++) { k = sorder[i]
        printf "%-20s %12s %12s   %s\n", k, st[k], ex[k],
            k == "clock" ? "anchor" : (st["clock"] > 0 && st[k] != "none" ? sprintf("%.2f x", st[k] / st["clock"]) : "-") }
    printf "\n%-20s %12s   %s\n", "peak memory", "MiB", "beside squares-20"
    for (k in mem) printf "%-20s %12.1f   %s\n", k, mem[k] / 1024, k == "squares-20" ? "anchor" : sprintf("%.2f x", mem[k] / mem["squares-20"])
}' "$table"

# The Google benchmarks, on the same server.
for b in sdl_present_bench flagora_bench trekveld_bench; do
    [ -x "$anchors/$b" ] || continue
    echo
    "$anchors/$b" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(BM_|Benchmark|-)' || true
done
