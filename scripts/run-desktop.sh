#!/usr/bin/env bash
# Starts the desktop editor TuneKPX on a scratch copy of the sample record
# SHOP.KPX, opened at once, so the repository's files are never changed.
# The scratch folder is removed when TuneKPX ends (KEEP_SCRATCH=1 keeps it).
# Without a display it says how to run it.
#   run-desktop.sh [--log]
# With --log the program's messages go to TuneKPX.log in the scratch folder
# instead of this terminal (scripts/run.sh uses it while tune-kpx owns the
# terminal); the lines this script prints, naming the files, come before
# it closes its standard output, so a caller can read them to its end.
# SIGINT, SIGTERM or SIGHUP close TuneKPX, and the scratch folder goes too.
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
  echo "Run it on a desktop with:"
  echo "  $0"
  echo "or on a virtual display with:"
  echo "  xvfb-run -a -s '-screen 0 1024x768x24' sh -c \\"
  echo "    'echo DISPLAY=\$DISPLAY XAUTHORITY=\$XAUTHORITY; exec \"\$0\"' \\"
  echo "    $0"
  echo "xvfb-run picks a free display and an authority file of its own; the"
  echo "first line names both: put them before 'import -window root shot.png'"
  echo "(imagemagick) in another shell to look at the window."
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

echo "TuneKPX: editing a scratch copy of SHOP.KPX in"
echo "  $scratch"
cd "$scratch"
if [ "$to_log" = 1 ]; then
  echo "  (its messages go to TuneKPX.log there)"
  exec >"$scratch/TuneKPX.log" 2>&1
fi

# Run as a child, not in this shell's place, so the folder can go after it.
"$program" "$scratch/SHOP.KPX" &
pid=$!
trap 'kill -TERM "$pid" 2>/dev/null || true' INT TERM HUP
status=0
wait "$pid" || status=$?
# A trapped signal ends the wait early; wait again until TuneKPX has gone.
while kill -0 "$pid" 2>/dev/null; do
  status=0
  wait "$pid" || status=$?
done
cd /
if [ "${KEEP_SCRATCH:-0}" = 1 ]; then
  ending="TuneKPX has ended; its scratch folder stays (KEEP_SCRATCH=1)."
else
  rm -rf "$scratch"
  ending="TuneKPX has ended; removed its scratch folder."
fi
[ "$to_log" = 1 ] || echo "$ending"
exit "$status"
