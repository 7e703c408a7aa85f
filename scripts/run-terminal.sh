#!/usr/bin/env bash
# Starts tune-kpx in this terminal on scratch copies of the sample records.
# Builds nothing: run scripts/build.sh release first (scripts/run.sh does).
# tune-kpx keeps its record files where its program file is found, so the
# binary and the samples are copied into one scratch directory and started
# from there; the repository's files are never changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
program="$build/dos/tune-kpx"
if [ ! -x "$program" ]; then
  echo "tune-kpx is not built yet: run scripts/build.sh release" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tune-kpx.XXXXXX")
cp "$program" "$scratch/"
cp "$build"/samples/*.KPX "$scratch/"
echo "Scratch data directory: $scratch (removed afterwards unless KEEP_SCRATCH=1)"
status=0
(cd "$scratch" && ./tune-kpx) || status=$?
if [ "${KEEP_SCRATCH:-0}" != "1" ]; then rm -rf "$scratch"; fi
exit "$status"
