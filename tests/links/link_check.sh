#!/usr/bin/env bash
# link_check.sh none BINARY...
#   Fails when any BINARY loads, directly or through another library, SDL,
#   an X or Wayland client library, FreeType, fontconfig or libsodium (ldd).
# link_check.sh x11 PROGRAM... -- OTHER...
#   Fails unless each PROGRAM names libX11, libXext and libXrender among the
#   libraries it needs itself (it presents through MIT-SHM, a scaled page
#   scaled by the server; the saver also follows foreign windows) and no
#   OTHER names any of them (readelf; SDL loads libX11 for every program,
#   which is SDL's business). None of them may load SDL_ttf, fontconfig or
#   FreeType at start (ldd): the saver's dialog font opens them itself when
#   a dialog first needs it.
set -uo pipefail
mode=$1
shift
status=0

case $mode in
  none)
    banned='lib(SDL2|SDL2_ttf|X11|Xext|Xrender|xcb|wayland-[a-z]+|freetype|fontconfig|sodium)[.-]'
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
    needs() { readelf -d "$1" | grep -q "NEEDED.*\[$2\.so"; }
    others=0
    for bin in "$@"; do
      if [[ $bin == -- ]]; then
        others=1
        continue
      fi
      if ! readelf -d "$bin" >/dev/null; then
        echo "$bin: not readable"
        status=1
        continue
      fi
      late=$(ldd "$bin" 2>&1 | grep -oE 'lib(SDL2_ttf|fontconfig|freetype)[.-][^ ]*' | sort -u)
      if [[ -n $late ]]; then
        echo "$(basename "$bin") loads at start what the dialog font opens when needed:" $late
        status=1
      fi
      for lib in libX11 libXext libXrender; do
        if ((others)) && needs "$bin" $lib; then
          echo "$(basename "$bin") links $lib itself"
          status=1
        elif ((!others)) && ! needs "$bin" $lib; then
          echo "$(basename "$bin") does not link $lib: it could not present through shared memory"
          status=1
        fi
      done
    done
    ;;
  *)
    echo "usage: link_check.sh none BINARY... | x11 PROGRAM... -- OTHER..."
    exit 2
    ;;
esac
exit $status
