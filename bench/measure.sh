# Shared by the whole-program benchmarks (sourced, not run): the CPU and the
# wake-ups of a process and of the X server over a stretch of time.

# Context switches of every thread of a process: each is a sleep ended (a
# wake-up) or the thread pushed off the core.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
# Nanoseconds on a core of every live thread of a process (the scheduler's
# own account, far finer than the clock ticks of /proc/PID/stat).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
server_cpu_ns() { if [ -n "${XVFB_PID:-}" ]; then cpu_ns "$XVFB_PID"; else echo 0; fi; }
# Peak resident memory of a process in KiB.
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# measure PID SECONDS: prints "wakeups_per_s program_percent server_percent"
measure() {
    _p0=$(cpu_ns "$1"); _s0=$(server_cpu_ns); _w0=$(switches "$1")
    sleep "$2"
    _p1=$(cpu_ns "$1"); _s1=$(server_cpu_ns); _w1=$(switches "$1")
    awk -v p="$_p0" -v P="$_p1" -v s="$_s0" -v S="$_s1" -v w=$((_w1 - _w0)) -v t="$2" \
        'BEGIN { printf "%.1f %.3f %.3f\n", w / t, (P - p) / 1e7 / t, (S - s) / 1e7 / t }'
}

# The first visible window of a process, waited for up to 20 s.
window_of() { timeout 20 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }
