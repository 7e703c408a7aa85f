#!/usr/bin/env bash
# The real kpx program with inputs that cannot be read (a directory as
# standard input, or as a list of names, a device as a record), or a report
# that cannot be written: each is status 2 with the cause, and nothing is written or
# printed as if the input had ended.
#
# Arguments: the kpx program, the folder of the sample records.
set -uo pipefail
kpx=$1 samples=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$samples/SHOP.KPX" SHOP.KPX
failures=0

# Each case: a shell line, "@", and what its error output must hold.
while IFS='@' read -r line cause; do
  rm -f OUT.KPX out.txt err.txt
  bash -c "$line" >out.txt 2>err.txt
  status=$?
  if [ "$status" -ne 2 ]; then
    echo "FAIL: $line: status $status, not 2" >&2
    failures=$((failures + 1))
  fi
  if ! grep -qF -- "$cause" err.txt; then
    echo "FAIL: $line: no \"$cause\" in: $(cat err.txt)" >&2
    failures=$((failures + 1))
  fi
  if [ -e OUT.KPX ]; then
    echo "FAIL: $line: OUT.KPX was written" >&2
    failures=$((failures + 1))
  fi
done <<CASES
"$kpx" show - < /@kpx show: error reading standard input (Is a directory)
"$kpx" export - < / | "$kpx" import - OUT.KPX@kpx export: error reading standard input (Is a directory)
"$kpx" import - OUT.KPX < /@kpx import: standard input: Is a directory; OUT.KPX not written
"$kpx" import - - < /@kpx import: standard input: Is a directory; nothing written
"$kpx" diff SHOP.KPX - < /@kpx diff: error reading standard input (Is a directory)
"$kpx" check --files-from - < /@kpx check: error reading the list standard input (Is a directory)
"$kpx" table EndOfFile --files-from / @kpx table: error reading the list / (Is a directory)
"$kpx" show /dev/null@kpx show: /dev/null is not a regular file
"$kpx" merge --json SHOP.KPX SHOP.KPX SHOP.KPX -o OUT.KPX >/dev/full@kpx merge: the report could not be written to standard output; OUT.KPX not written
CASES

exit $((failures > 0))
