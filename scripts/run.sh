#!/usr/bin/env bash
# Installs what is missing, builds, and starts both editors on scratch copies
# of the sample records: TuneKPX on the display (when there is one) and
# tune-kpx in this terminal (when this is one).  It says first where the
# copies are and that it runs until both editors are closed; then it removes
# every scratch folder it made and says so (KEEP_SCRATCH=1 keeps them).  The
# repository's files are never changed.  KPX_NO_BUILD=1 skips the set-up and
# the build and runs the release build as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${KPX_NO_BUILD:-0}" != 1 ]; then
  "$root/scripts/setup.sh"
  "$root/scripts/build.sh" release
fi

terminal=0
[ -t 0 ] && [ -t 1 ] && terminal=1
display=0
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && display=1

# Both editors' scripts make their scratch folders in this one, which goes
# however this script ends.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kpx-run.XXXXXX")
export TMPDIR=$scratch
desktop=
finish() {
  # An interrupted run closes TuneKPX first: its scratch copy goes too.
  if [ -n "$desktop" ] && kill -0 "$desktop" 2>/dev/null; then
    kill -TERM "$desktop" 2>/dev/null || true
    wait "$desktop" 2>/dev/null || true
  fi
  if [ "${KEEP_SCRATCH:-0}" = 1 ]; then
    echo "Kept the scratch folder (KEEP_SCRATCH=1):"
  else
    rm -rf "$scratch"
    echo "Removed the scratch folder:"
  fi
  echo "  $scratch"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

case "$display$terminal" in
  11) editors="TuneKPX and tune-kpx are" ;;
  10) editors="TuneKPX is" ;;
  01) editors="tune-kpx is" ;;
  00) editors= ;;
esac
if [ -n "$editors" ]; then
  echo "Scratch copies of the sample records go to"
  echo "  $scratch"
  echo "This runs until $editors closed, then removes them."
fi

if [ "$display" = 0 ]; then
  "$root/scripts/run-desktop.sh"  # says how to run it without a display
elif [ "$terminal" = 1 ]; then
  # tune-kpx is about to own this terminal, so TuneKPX writes to a log file;
  # the lines naming its files are shown before tune-kpx starts.
  coproc "$root/scripts/run-desktop.sh" --log
  desktop=$COPROC_PID
  cat <&"${COPROC[0]}"
else
  "$root/scripts/run-desktop.sh" &
  desktop=$!
fi

if [ "$terminal" = 1 ]; then
  "$root/scripts/run-terminal.sh" || true
else
  echo "tune-kpx needs a terminal of at least 80 x 24: run"
  echo "  $root/scripts/run-terminal.sh"
  echo "in one."
fi
if [ -n "$desktop" ] && kill -0 "$desktop" 2>/dev/null; then
  echo "Waiting for the TuneKPX window to be closed."
  wait "$desktop" || true
fi
[ -z "$editors" ] || echo "$editors closed."
