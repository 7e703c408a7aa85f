#!/usr/bin/env bash
# Starts the desktop editor TuneKPX on a scratch copy of the sample record
# SHOP.KPX, opened at once, so the repository's files are never changed.
# Without a display it says how to run it.
#   run-desktop.sh [--log]
# With --log the program's messages go to TuneKPX.log in the scratch folder
# instead of this terminal (scripts/run.sh uses it while tune-kpx owns the
# terminal); the one line this script prints names the file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
to_log=0
[ "${1:-}" = "--log" ] && to_log=1
program="$root/build/release/win/TuneKPX"
sample="$root/build/release/samples/SHOP.KPX"

if [ ! -x "$program" ] || [ ! -f "$sample" ]; then
  echo "Build first: $root/scripts/build.sh release" >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "TuneKPX needs a display, and none is set (DISPLAY is empty)."
  echo "Run it on a desktop with:    $0"
  echo "or on a virtual display:     xvfb-run -a -s '-screen 0 1024x768x24' $0"
  echo "(then look at it with, e.g., 'import -window root shot.png' from imagemagick)."
  exit 0
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tunekpx.XXXXXX")
cp "$sample" "$scratch/SHOP.KPX"

# Qt wants a runtime folder of the user's own (mode 700) and warns without
# one; a private one in the scratch folder serves when the session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -O "$XDG_RUNTIME_DIR" ] ||
   [ "$(stat -c %a "$XDG_RUNTIME_DIR")" != 700 ]; then
  export XDG_RUNTIME_DIR="$scratch/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

cd "$scratch"
if [ "$to_log" = 1 ]; then
  echo "TuneKPX: editing $scratch/SHOP.KPX (a scratch copy); its messages go to $scratch/TuneKPX.log"
  exec "$program" "$scratch/SHOP.KPX" >"$scratch/TuneKPX.log" 2>&1
fi
echo "TuneKPX: editing $scratch/SHOP.KPX (a scratch copy)."
exec "$program" "$scratch/SHOP.KPX"
