#!/usr/bin/env bash
# ensure-packages.sh LIST...: install the Debian packages of the lists that
# are missing, and only those. Prints one clear line and fails when it cannot.
set -euo pipefail

wanted=()
for list in "$@"; do
  while read -r pkg _; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    wanted+=("$pkg")
  done <"$list"
done

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
((${#missing[@]} == 0)) && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: missing packages (${missing[*]}) and no apt-get to install them; install them by hand." >&2
  exit 1
fi
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
elif command -v sudo >/dev/null 2>&1 && [[ -t 0 ]]; then
  sudo=(sudo)
else
  echo "setup: missing packages (${missing[*]}); run as root or with sudo: apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp "${TMPDIR:-/tmp}/setup-apt.XXXXXX")
if ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
  # The package lists may be stale or absent on a fresh machine.
  if ! { "${sudo[@]}" apt-get update -q && "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } >>"$log" 2>&1; then
    echo "setup: could not install ${missing[*]}; apt-get said:" >&2
    # apt's own reasons (the package it cannot find, a lock, no network), else the end of its output
    grep -E '^(E|W): ' "$log" | sort -u | sed 's/^/  /' >&2 || tail -5 "$log" | sed 's/^/  /' >&2
    echo "setup: the whole output is in $log" >&2
    exit 1
  fi
fi
rm -f "$log"
