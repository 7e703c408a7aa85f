#!/usr/bin/env bash
# Records in git as README and kpx(1) set them up: with "*.KPX diff=kpx" in
# .gitattributes and "kpx show" as the textconv, a real `git diff` of a
# committed record changed with `kpx set` shows the changed field's line.
#
# Arguments: the kpx program, the folder of the sample records.
set -euo pipefail
kpx=$1 samples=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export GIT_CONFIG_NOSYSTEM=1 HOME=$work GIT_AUTHOR_NAME=kpx GIT_AUTHOR_EMAIL=kpx@localhost \
       GIT_COMMITTER_NAME=kpx GIT_COMMITTER_EMAIL=kpx@localhost
git init -q shop
cd shop
echo '*.KPX diff=kpx' >.gitattributes
git config diff.kpx.textconv "$kpx show"
cp "$samples/SHOP.KPX" TABLE3.KPX
git add .gitattributes TABLE3.KPX
git commit -q -m "Table 3 as the shop's sample"

"$kpx" set TABLE3.KPX RapidThreshold 7.5 'CutSeqCodes[0][0][1]' M09P1
git diff TABLE3.KPX >diff.txt
failures=0
for line in \
    '-  3056  RapidThreshold                  6.00' \
    '+  3056  RapidThreshold                  7.50' \
    '-  1404      CutSeqCodes[0][0][1]        "M09"' \
    '+  1404      CutSeqCodes[0][0][1]        "M09P1"'; do
  grep -qxF -- "$line" diff.txt || { echo "FAIL: git diff lacks '$line'" >&2; failures=1; }
done
[ "$failures" -eq 0 ] || { cat diff.txt >&2; exit 1; }
# Without the attribute git sees only that binary files differ.
git -c diff.kpx.textconv= diff --no-textconv TABLE3.KPX | grep -q '^Binary files' ||
  { echo "FAIL: without textconv git does not call the record binary" >&2; exit 1; }
echo "git diff shows the record's changed fields"
