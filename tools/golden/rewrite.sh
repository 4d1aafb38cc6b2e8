#!/usr/bin/env bash
# tools/golden/rewrite.sh [BUILD_DIR]: writes the golden pictures anew from
# their recordings, for when a change to what the programs show is meant.
# Builds what it needs in BUILD_DIR (default build-test), makes the recorded
# solution of the shipped level afresh, replays every tests/golden/NAME.rec
# and puts its last frame into tests/golden/NAME.png. Look at every picture
# it changed (git diff --stat tests/golden) before committing them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$here/build-test}" && pwd)
golden="$here/tests/golden"
ninja -C "$build" -j "${JOBS:-4}" rebus trekveld flagora treksolution >/dev/null
"$build/bin/treksolution" "$here/assets/trekveld/levels/WUMPO3.LVL" >"$golden/trekveld-level-solved.rec"
for rec in "$golden"/*.rec; do
  name=$(basename "$rec" .rec)
  program=$(sed -n 's/^program //p' "$rec")
  work=$(mktemp -d)
  # As the test runs them: an empty folder, an empty settings home, nothing
  # else of this environment.
  (cd "$work" && env -i PATH="$PATH" HOME="$work" XDG_CONFIG_HOME="$work" \
    FLAGORA_INI="$work/control.ini" LPT1="$work/printer.txt" SDL_AUDIODRIVER=dummy \
    "$build/bin/$program" --replay "$rec" --replay-picture "$golden/$name.png")
  rm -rf "$work"
  echo "rewrite: $name.png"
done
