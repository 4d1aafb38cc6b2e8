#!/usr/bin/env bash
# Builds the libFuzzer targets (every fuzz/*_fuzz.cpp) with clang in
# build-fuzz/ and runs each for SECONDS from its seed corpus,
# fuzz/corpus/NAME (NAME without "_fuzz"). New inputs go to a scratch copy,
# so the committed corpus stays as it is; a crash leaves its input in
# build-fuzz/findings/. Exit status 1 when a target failed.
#   fuzz/run.sh [SECONDS] [TARGET...]     (default 3 seconds, every target)
#   fuzz/run.sh smoke [TARGET...]         a fixed number of runs from a fixed
#                                         seed: the same inputs on every
#                                         machine, as ./check wants
#   fuzz/run.sh build [TARGET...]         only the build (ninja's own output),
#                                         which ./check makes while its tests run
#   JOBS=N sets the build's parallel jobs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-3}
shift || true
# A time limit tries more inputs on a faster machine, and random seeds other
# inputs on every run: a check that passed here could fail on the next
# machine. The smoke run is the same everywhere.
if [[ $seconds == smoke ]]; then
  limit=(-seed=1 -runs=3000)
  done_in="3000 runs from seed 1"
else
  limit=(-max_total_time="$seconds")
  done_in="${seconds} s"
fi
build="$here/build-fuzz"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed (tools/setup/test-packages.txt)"; exit 1; }

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for f in "$here"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

mkdir -p "$build"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DBUILD_TESTS=OFF -DBUILD_FUZZ=ON >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# Exec'd, so that whoever started the build can stop it with its children.
[[ $seconds == build ]] && exec ninja -C "$build" -j "$jobs" "${targets[@]}"
ninja -C "$build" -j "$jobs" "${targets[@]}" >"$build/fuzz-build.log" 2>&1 ||
  { grep -E -A12 '^FAILED: ' "$build/fuzz-build.log" | head -60; echo "fuzz: build FAILED"; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"
status=0
for t in "${targets[@]}"; do
  corpus="$here/fuzz/corpus/${t%_fuzz}"
  if [[ ! -d "$corpus" ]] || [[ -z "$(ls -A "$corpus")" ]]; then
    echo "fuzz: $t has no seed corpus in ${corpus#$here/}"; status=1; continue
  fi
  scratch=$(mktemp -d)
  log="$build/$t.log"
  if "$build/bin/$t" "${limit[@]}" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$t-" "$scratch" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz: $t: ${runs:-?} runs (${done_in}), no finding"
  else
    echo "fuzz: $t FAILED (log: $log)"; grep -E 'ERROR|SUMMARY|deadly|Test unit written' "$log" | head -8
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
