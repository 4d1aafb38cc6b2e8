#!/usr/bin/env bash
# link_check.sh none BINARY...
#   Fails when any BINARY loads, directly or through another library, SDL,
#   an X or Wayland client library, FreeType, fontconfig or libsodium (ldd).
# link_check.sh x11 SAVER PROGRAM...
#   Fails unless SAVER names libX11 among the libraries it needs itself and
#   no PROGRAM does (readelf; SDL loads libX11 for every program, which is
#   SDL's business).
set -uo pipefail
mode=$1
shift
status=0

case $mode in
  none)
    banned='lib(SDL2|SDL2_ttf|X11|xcb|wayland-[a-z]+|freetype|fontconfig|sodium)[.-]'
    for bin in "$@"; do
      if ! libs=$(ldd "$bin" 2>&1); then
        echo "$bin: ldd failed: $libs"
        status=1
        continue
      fi
      found=$(grep -oE "$banned[^ ]*" <<<"$libs" | sort -u)
      if [[ -n $found ]]; then
        echo "$(basename "$bin") loads what it should not:" $found
        status=1
      else
        echo "$(basename "$bin"): none of them"
      fi
    done
    ;;
  x11)
    needs_x11() { readelf -d "$1" | grep -q 'NEEDED.*\[libX11\.so'; }
    saver=$1
    shift
    if ! readelf -d "$saver" >/dev/null; then
      echo "$saver: not readable"
      status=1
    elif ! needs_x11 "$saver"; then
      echo "$(basename "$saver") does not link libX11: it could not follow a window handed over by XScreenSaver"
      status=1
    fi
    for bin in "$@"; do
      if ! readelf -d "$bin" >/dev/null; then
        echo "$bin: not readable"
        status=1
      elif needs_x11 "$bin"; then
        echo "$(basename "$bin") links libX11 itself"
        status=1
      fi
    done
    ;;
  *)
    echo "usage: link_check.sh none|x11 BINARY..."
    exit 2
    ;;
esac
exit $status
