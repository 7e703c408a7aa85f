#!/usr/bin/env bash
# Starts the desktop editor TuneKPX on a scratch copy of the sample record
# SHOP.KPX, opened at once, so the repository's files are never changed.
# Without a display it says how to run it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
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
echo "TuneKPX: editing $scratch/SHOP.KPX (a scratch copy)."
cd "$scratch"
exec "$program" "$scratch/SHOP.KPX"
