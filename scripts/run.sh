#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editors on scratch copies
# of the sample records: TuneKPX when a display is present, tune-kpx in this
# terminal.  The repository's files are never changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release

started=0
if [ -x "$root/scripts/run-desktop.sh" ] && [ -x "$root/build/release/win/TuneKPX" ]; then
  "$root/scripts/run-desktop.sh"
  started=1
fi
if [ -x "$root/scripts/run-terminal.sh" ] && [ -x "$root/build/release/dos/tune-kpx" ]; then
  "$root/scripts/run-terminal.sh"
  started=1
fi
if [ "$started" -eq 0 ]; then
  echo "Built the record library and the sample records in build/release/samples."
  echo "No editor is there yet."
fi
