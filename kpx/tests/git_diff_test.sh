#!/usr/bin/env bash
# Records in git as README and kpx(1) set them up ("*.KPX diff=kpx
# merge=kpx", kpx show --no-path as the cached textconv, kpx merge as the
# merge driver), with real git:
# - git diff after one kpx set, and git log -p over a few commits, change
#   only the lines of the fields changed;
# - two branches that changed different fields merge clean, the merged
#   record holding both changes byte for byte;
# - two branches that changed one field differently give git's conflict
#   naming the file, kpx's report naming the record and the field, and
#   ours in the file.
#
# Arguments: the kpx program, the folder of the sample records.
set -euo pipefail
kpx=$1 samples=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export GIT_CONFIG_NOSYSTEM=1 HOME=$work GIT_AUTHOR_NAME=kpx GIT_AUTHOR_EMAIL=kpx@localhost \
       GIT_COMMITTER_NAME=kpx GIT_COMMITTER_EMAIL=kpx@localhost
git init -q -b main shop
cd shop
echo '*.KPX diff=kpx merge=kpx' >.gitattributes
git config diff.kpx.textconv "'$kpx' show --no-path"
git config diff.kpx.cachetextconv true
git config merge.kpx.driver "'$kpx' merge --name %P %O %A %B"
git config merge.kpx.name "KPX records by field"
# A name a shell would split and a quote would end: git passes %P quoted.
record="Table 3's.KPX"
cp "$samples/SHOP.KPX" "$record"
git add .gitattributes "$record"
git commit -q -m "Table 3 as the shop's sample"

fail() { echo "FAIL: $*" >&2; exit 1; }
# The lines a diff changes, without its file headers.
changed_lines() { grep -E '^[-+]' | grep -vE '^(---|\+\+\+) '; }

# One kpx set: the diff changes exactly the two fields' lines.
"$kpx" set "$record" RapidThreshold 7.5 'CutSeqCodes[0][0][1]' M09P1
git diff "$record" | changed_lines >changed.txt
printf '%s\n' \
    '-  1404      CutSeqCodes[0][0][1]        "M09"' \
    '+  1404      CutSeqCodes[0][0][1]        "M09P1"' \
    '-  3056  RapidThreshold                  6.00' \
    '+  3056  RapidThreshold                  7.50' >expected.txt
diff -u expected.txt changed.txt >&2 || fail "git diff changes other lines than the fields'"
# Without the text conversion git sees only that binary files differ.
git diff --no-textconv "$record" | grep -q '^Binary files' ||
  fail "without textconv git does not call the record binary"
git checkout -q "$record"

# A few commits: git log -p changes only field lines, each an offset, the
# field's name and its value.
for change in 'EndOfFile M02' 'NormalShiftInch -3' 'ProcessName[3] Pen' 'EndOfFile M30'; do
  read -r field value <<<"$change"
  "$kpx" set "$record" "$field" "$value"
  git commit -q -am "$field set to $value"
done
git log -p -4 --format= "$record" | changed_lines >log.txt
[ "$(wc -l <log.txt)" -eq 8 ] || { cat log.txt >&2; fail "git log -p shows other than 4 changes"; }
if grep -vE '^[-+] +[0-9]+  +[A-Za-z]+(\[[0-9]\])* +.+$' log.txt >&2; then
  fail "git log -p shows lines other than fields'"
fi
grep -qxF '+   816    ProcessName[3]                "Pen"  scribe 1 (slot 3)' log.txt ||
  { cat log.txt >&2; fail "git log -p lacks the process name"; }

# Two branches, two fields: a clean merge holding both.
git checkout -q -b rapid
"$kpx" set "$record" RapidThreshold 7.5
git commit -q -am "Faster rapids"
git checkout -q -b ending main
"$kpx" set "$record" EndOfFile M02
git commit -q -am "Ends with M02"
git checkout -q rapid
git merge -q --no-edit ending >merge.txt 2>&1 || { cat merge.txt >&2; fail "git merge conflicted"; }
git show "main:$record" >expected.KPX
"$kpx" set expected.KPX RapidThreshold 7.5 EndOfFile M02
cmp expected.KPX "$record" || fail "the merged record does not hold both changes"
[ -z "$(git status --porcelain --untracked-files=no)" ] || fail "the clean merge left changes"

# Two branches, one field two ways: git's conflict names the file, kpx's
# report the field; the file keeps ours.
git checkout -q -b eight main
"$kpx" set "$record" RapidThreshold 8
git commit -q -am "Rapids at 8"
git checkout -q -b nine main
"$kpx" set "$record" RapidThreshold 9
git commit -q -am "Rapids at 9"
git checkout -q eight
if git merge --no-edit nine >conflict.txt 2>&1; then fail "git merged a field changed two ways"; fi
grep '^CONFLICT ' conflict.txt | grep -qF "$record" || { cat conflict.txt >&2; fail "no conflict named"; }
grep -qxF "kpx merge: $record: 1 conflict between ours and theirs, kept as ours:" conflict.txt ||
  { cat conflict.txt >&2; fail "kpx's report does not name the record"; }
grep -qxF '  3056  RapidThreshold                  6.00 | 8.00 | 9.00' conflict.txt ||
  { cat conflict.txt >&2; fail "kpx's report does not name the field"; }
[ "$("$kpx" get "$record" RapidThreshold)" = 8 ] || fail "the conflicted record does not keep ours"
[ "$(git diff --name-only --diff-filter=U)" = "$record" ] || fail "git does not hold the file unmerged"
echo "git diff, git log -p and git merge work on the record's fields"
