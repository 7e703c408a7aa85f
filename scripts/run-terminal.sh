#!/usr/bin/env bash
# Starts tune-kpx in this terminal on scratch copies of the sample records.
# Builds nothing: run scripts/build.sh release first (scripts/run.sh does).
# The scratch directory is given on tune-kpx's command line as its data
# directory, and removed when tune-kpx ends (KEEP_SCRATCH=1 keeps it); the
# repository's files are never changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
program="$build/dos/tune-kpx"
if [ ! -x "$program" ]; then
  echo "tune-kpx is not built yet: run scripts/build.sh release" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tune-kpx.XXXXXX")
cp "$build"/samples/*.KPX "$scratch/"
echo "tune-kpx: editing scratch copies of the sample records in"
echo "  $scratch"
status=0
"$program" "$scratch" || status=$?
if [ "${KEEP_SCRATCH:-0}" = 1 ]; then
  echo "tune-kpx has ended; its scratch folder stays (KEEP_SCRATCH=1)."
else
  rm -rf "$scratch"
  echo "tune-kpx has ended; removed its scratch folder."
fi
exit "$status"
