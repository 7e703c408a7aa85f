#!/usr/bin/env bash
# Installs what is missing, builds, and starts both editors on scratch copies
# of the sample records: TuneKPX on the display (when there is one) and
# tune-kpx in this terminal.  The repository's files are never changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release

desktop=
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$root/scripts/run-desktop.sh" &
  desktop=$!
else
  "$root/scripts/run-desktop.sh"  # says how to run it without a display
fi

if [ -t 0 ] && [ -t 1 ]; then
  "$root/scripts/run-terminal.sh"
else
  echo "tune-kpx needs a terminal of at least 80x25: run $root/scripts/run-terminal.sh in one."
fi
[ -z "$desktop" ] || wait "$desktop"
