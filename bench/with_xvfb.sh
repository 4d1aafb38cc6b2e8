#!/bin/sh
# Runs a command with DISPLAY set to a fresh Xvfb server (1600x1200x24, or
# XVFB_SCREEN) that is stopped again afterwards: with_xvfb.sh COMMAND [ARGS...]
set -eu
command -v Xvfb >/dev/null || { echo "with_xvfb.sh: Xvfb is not installed" >&2; exit 2; }
fifo_dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$fifo_dir"' EXIT INT TERM
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1600x1200x24}" -nolisten tcp 3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
xvfb=$!
read -r number <"$fifo_dir/display"
DISPLAY=":$number" XVFB_PID="$xvfb" "$@"
