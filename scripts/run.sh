#!/usr/bin/env bash
# Installs what is missing, builds, and starts both editors on scratch copies
# of the sample records: TuneKPX on the display (when there is one) and
# tune-kpx in this terminal.  The repository's files are never changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release

terminal=0
[ -t 0 ] && [ -t 1 ] && terminal=1

desktop=
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$root/scripts/run-desktop.sh"  # says how to run it without a display
elif [ "$terminal" = 1 ]; then
  # tune-kpx is about to own this terminal, so TuneKPX writes to a log file;
  # its one line naming the file is shown before tune-kpx starts.
  coproc desktop_run { "$root/scripts/run-desktop.sh" --log; }
  desktop=$desktop_run_PID
  IFS= read -r notice <&"${desktop_run[0]}" && echo "$notice"
else
  "$root/scripts/run-desktop.sh" &
  desktop=$!
fi

if [ "$terminal" = 1 ]; then
  "$root/scripts/run-terminal.sh"
else
  echo "tune-kpx needs a terminal of at least 80x25: run $root/scripts/run-terminal.sh in one."
fi
[ -z "$desktop" ] || wait "$desktop"
