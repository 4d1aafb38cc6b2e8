#!/usr/bin/env bash
# layer_check.sh SOURCE_DIR: fails when an #include points up or across the
# layers (programs -> toolkit -> platform -> hosts):
#   the platform includes nothing of the toolkit or the programs;
#   the toolkit nothing of the programs; no program another program;
#   nothing of these includes a tool (the tools stand beside the programs);
#   SDL and X11 headers only in the SDL host (and SDL_ttf in the saver's
#   Windows-like layer, whose dialog font it rasterises);
#   a host is chosen only by a program's main.cpp: the services include no host;
#   in the platform only the modules of the entry points the programs call
#   include the machine: a device is given what it needs instead;
#   the toolkit never includes the machine, and a program (the examples
#   too) only in its entry files, which make it: the rest call the
#   platform's entry points.
set -uo pipefail
cd "$1" || exit 2
status=0

# forbid WHAT-IT-MEANS REGEX FOLDER... [-- EXCEPT-REGEX]
forbid() {
  local what=$1 pattern=$2
  shift 2
  local folders=() except='^$'
  while [[ $# -gt 0 ]]; do
    if [[ $1 == -- ]]; then except=$2; break; fi
    folders+=("$1")
    shift
  done
  local found
  found=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "${folders[@]}" | grep -vE "$except")
  if [[ -n $found ]]; then
    echo "$what:"
    sed 's/^/  /' <<<"$found"
    status=1
  fi
}

forbid "the platform includes the toolkit or a program" '#include "(toolkit|rebus|trekveld|flagora)/' platform
forbid "the toolkit includes a program" '#include "(rebus|trekveld|flagora)/' toolkit
forbid "rebus includes another program" '#include "(trekveld|flagora)/' rebus
forbid "trekveld includes another program" '#include "(rebus|flagora)/' trekveld
forbid "flagora includes another program" '#include "(rebus|trekveld)/' flagora
forbid "a program, the toolkit or the platform includes a tool" '#include "tools/' platform toolkit rebus trekveld flagora
forbid "SDL outside the SDL host" '#include <SDL' platform toolkit rebus trekveld flagora \
  -- '^platform/host/sdl/|^platform/win/DialogFont\.cpp:[0-9]+:#include <SDL_ttf\.h>'
forbid "X11 outside the SDL host" '#include <X11/' platform toolkit rebus trekveld flagora -- '^platform/host/sdl/'
forbid "a service includes a host" '#include "platform/host/(sdl|headless|record)/' platform toolkit rebus trekveld flagora \
  -- '^platform/host/|^(rebus|trekveld|flagora)/main\.cpp:'
forbid "the platform reaches the machine below its entry points" '#include "platform/Machine\.h"' platform \
  -- '^platform/(Machine|Display|Session|WallClock)\.cpp:|^platform/host/headless/HeadlessMachine\.h:|^platform/(clock/Timer|input/Keyboard|input/Mouse|sound/Speaker|video/Canvas|video/Graphics|win/Window|win/ScreenSaver|win/Profile)\.cpp:'
forbid "the toolkit or a program reaches the machine outside an entry file" '#include "platform/Machine\.h"' \
  toolkit rebus trekveld flagora examples \
  -- '^(rebus|trekveld|flagora|examples/[a-z]+)/main\.cpp:|^rebus/ProgramEntry\.cpp:|^trekveld/Entry\.cpp:'

[[ $status -eq 0 ]] && echo "every include points down"
exit $status
