# Shared by the whole-program benchmarks (sourced, not run): the CPU and the
# wake-ups of a process and of the X server over a stretch of time.

# utime + stime of a process, in clock ticks (fields 14 and 15; the name in
# parentheses may hold spaces, so count from after it).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }'; }
# Context switches of every thread of a process: each is a sleep ended (a
# wake-up) or the thread pushed off the core.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
server_cpu_ticks() { if [ -n "${XVFB_PID:-}" ]; then cpu_ticks "$XVFB_PID"; else echo 0; fi; }

# measure PID SECONDS: prints "wakeups_per_s program_percent server_percent"
measure() {
    _hz=$(getconf CLK_TCK)
    _p0=$(cpu_ticks "$1"); _s0=$(server_cpu_ticks); _w0=$(switches "$1")
    sleep "$2"
    _p1=$(cpu_ticks "$1"); _s1=$(server_cpu_ticks); _w1=$(switches "$1")
    awk -v p=$((_p1 - _p0)) -v s=$((_s1 - _s0)) -v w=$((_w1 - _w0)) -v hz="$_hz" -v t="$2" \
        'BEGIN { printf "%.1f %.3f %.3f\n", w / t, 100 * p / hz / t, 100 * s / hz / t }'
}

# The first visible window of a process, waited for up to 20 s.
window_of() { timeout 20 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }
