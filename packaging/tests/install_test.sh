#!/usr/bin/env bash
# The install as a user meets it: `cmake --install` into a staging folder
# (DESTDIR) gives exactly the expected files; the programs start from there
# and kpx works on the sample records installed as examples; the desktop entries validate; the KPX file
# type compiles into a MIME database that maps *.kpx to it; the icons have
# their sizes; the man pages lint clean; the AppStream metainfo validates;
# the changelog and the copyright file are this version's and LICENSE's.
# With "package" the .deb is built too, as scripts/package.sh builds it:
# its control fields and contents are checked with dpkg-deb, lintian finds
# no error, warning or hardening fault, and a second run, after CMake has
# configured the build again, gives the same bytes.
#
# Arguments: build directory, version text, then space-separated lists of
# the installed programs, man pages and icon sizes, then package|no-package.
set -euo pipefail
build=$1 version=$2 programs=$3 pages=$4 sizes=$5 package=$6
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

# Exactly these files, nothing of the tests or benchmarks.
expected=$(
  for p in $programs; do echo "usr/bin/$p"; done
  for m in $pages; do echo "usr/share/man/man1/$m.gz"; done
  for s in $sizes; do echo "usr/share/icons/hicolor/${s}x${s}/apps/tunekpx.png"; done
  echo usr/share/icons/hicolor/scalable/apps/tunekpx.svg
  echo usr/share/applications/tunekpx.desktop
  echo usr/share/applications/tune-kpx.desktop
  echo usr/share/mime/packages/tunekpx.xml
  echo usr/share/metainfo/invalid.tunekpx.TuneKPX.metainfo.xml
  echo usr/share/doc/tunekpx/copyright
  echo usr/share/doc/tunekpx/changelog.gz
  echo usr/share/doc/tunekpx/examples/SHOP.KPX
  echo usr/share/doc/tunekpx/examples/ODD.KPX
)
expected=$(sort <<<"$expected")
installed=$(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$installed") >&2 || true
fi

# Every program answers --version and --help without a display or a
# terminal, and refuses an unknown option with one line on stderr and
# status 2 (offscreen, as a desktop program meets it on a display).
for p in $programs; do
  program=$stage/usr/bin/$p
  shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version \
          2>"$work/err" </dev/null) || fail "$p --version failed: $(cat "$work/err")"
  [ "$shown" = "$p $version" ] || fail "$p --version shows '$shown', not '$p $version'"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help >"$work/help" \
      2>"$work/err" </dev/null || fail "$p --help failed: $(cat "$work/err")"
  grep -q '^Usage: .*'"$p" "$work/help" || fail "$p --help shows no usage: $(head -1 "$work/help")"
  status=0
  env QT_QPA_PLATFORM=offscreen "$program" --no-such-option >/dev/null 2>"$work/err" \
      </dev/null || status=$?
  [ "$status" -eq 2 ] || fail "$p --no-such-option ends with status $status, not 2"
  grep -v '^QStandardPaths: ' "$work/err" >"$work/misuse" || true
  [ "$(wc -l <"$work/misuse")" -eq 1 ] && grep -q "^$p: " "$work/misuse" ||
    fail "$p --no-such-option says: $(cat "$work/err")"
  # A standard output that fails (a full disk, a closed descriptor) is no
  # success: one line on stderr and status 2.
  for answer in --help --version; do
    for redirect in '>/dev/full' '>&-'; do
      status=0
      eval 'env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" $answer '"$redirect" \
          '2>"$work/err" </dev/null' || status=$?
      [ "$status" -eq 2 ] && grep -q "^$p: error writing standard output" "$work/err" ||
        fail "$p $answer $redirect: status $status, says: $(cat "$work/err")"
    done
  done
done

# The staged kpx on the staged examples, our sample records: each comes back
# byte for byte through JSON, the two differ (status 1), and a value set is
# got back.
samples=$stage/usr/share/doc/tunekpx/examples
for sample in SHOP.KPX ODD.KPX; do
  cmp -s "$build/samples/$sample" "$samples/$sample" || fail "examples/$sample is not the sample"
done
if [[ " $programs " == *" kpx "* ]]; then
  kpx=$stage/usr/bin/kpx
  "$kpx" show "$samples/ODD.KPX" >/dev/null || fail "kpx show fails on ODD.KPX"
  for sample in SHOP.KPX ODD.KPX; do
    "$kpx" export "$samples/$sample" | "$kpx" import - "$work/$sample" &&
      cmp -s "$samples/$sample" "$work/$sample" || fail "kpx export | kpx import changes $sample"
  done
  status=0
  "$kpx" diff "$samples/SHOP.KPX" "$samples/ODD.KPX" >/dev/null || status=$?
  [ "$status" -eq 1 ] || fail "kpx diff of the two samples ends with status $status, not 1"
  status=0
  "$kpx" show "$samples/SHOP.KPX" >/dev/full 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] && grep -q "^kpx: error writing standard output (No space left on device)" \
      "$work/err" || fail "kpx show >/dev/full: status $status, says: $(cat "$work/err")"
  # The commands over many records: diff against a reference, table, check.
  status=0
  "$kpx" diff "$samples/SHOP.KPX" "$samples/SHOP.KPX" "$samples/ODD.KPX" >/dev/null || status=$?
  [ "$status" -eq 1 ] || fail "kpx diff REF FILE... ends with status $status, not 1"
  [ "$("$kpx" table RapidThreshold -- "$samples/SHOP.KPX" "$samples/ODD.KPX" | cut -f2 | paste -sd' ')" \
    = "RapidThreshold 6 6.25" ] || fail "kpx table does not list both samples' values"
  "$kpx" check "$samples/SHOP.KPX" >"$work/out" || fail "kpx check finds: $(cat "$work/out")"
  status=0
  "$kpx" check "$samples/ODD.KPX" >/dev/null || status=$?
  [ "$status" -eq 1 ] || fail "kpx check of ODD.KPX ends with status $status, not 1"
  for command in diff table check; do
    "$kpx" "$command" --help | grep -q "^Usage: kpx $command " || fail "kpx $command --help"
    zcat "$stage/usr/share/man/man1/kpx.1.gz" | grep -qx ".B $command" ||
      fail "kpx(1) has no section on $command"
  done
  "$kpx" set "$work/SHOP.KPX" RapidThreshold 7.5 &&
    [ "$("$kpx" get "$work/SHOP.KPX" RapidThreshold)" = 7.5 ] || fail "kpx get misses a value set"
fi

applications=$stage/usr/share/applications
desktop-file-validate "$applications/tunekpx.desktop" "$applications/tune-kpx.desktop" ||
  fail "a desktop entry does not validate"
for line in 'Exec=TuneKPX %f' 'MimeType=application/x-kpx;' 'Icon=tunekpx' 'Terminal=false' \
            'StartupWMClass=TuneKPX'; do
  grep -qxF "$line" "$applications/tunekpx.desktop" || fail "tunekpx.desktop lacks '$line'"
done
for line in 'Icon=tunekpx' 'Terminal=true'; do
  grep -qxF "$line" "$applications/tune-kpx.desktop" || fail "tune-kpx.desktop lacks '$line'"
done
# Each entry starts a program of the package.
for entry in "$applications"/*.desktop; do
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$stage/usr/bin/$program" ] || fail "$(basename "$entry") starts '$program', not installed"
done

# The MIME database as update-mime-database builds it: no complaint, and
# *.kpx matched without regard to case (no ":cs" flag), so *.KPX too.
mkdir -p "$work/mime/packages"
cp "$stage/usr/share/mime/packages/tunekpx.xml" "$work/mime/packages/"
XDG_DATA_HOME=$work XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.err" ||
  fail "update-mime-database failed"
[ ! -s "$work/mime.err" ] || fail "the MIME file does not parse: $(cat "$work/mime.err")"
grep -qxF '50:application/x-kpx:*.kpx' "$work/mime/globs2" 2>/dev/null ||
  fail "*.kpx is not mapped to application/x-kpx"

for s in $sizes; do
  drawn=$(identify -format '%wx%h' "$stage/usr/share/icons/hicolor/${s}x${s}/apps/tunekpx.png")
  [ "$drawn" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $drawn"
done

for m in $pages; do
  page=$stage/usr/share/man/man1/$m.gz
  mandoc -T lint -W warning "$page" >&2 || fail "mandoc finds faults in $m"
  zcat "$page" | groff -man -ww -z 2>"$work/groff.err" || fail "groff cannot read $m"
  [ ! -s "$work/groff.err" ] || fail "groff warns on $m: $(cat "$work/groff.err")"
  zcat "$page" | grep -q "^\.TH .*\"TuneKPX $version\"" || fail "$m does not name version $version"
done

# The metainfo: valid offline, for this version, launching the desktop
# entry, naming the programs and the file type installed.
metainfo=$stage/usr/share/metainfo/invalid.tunekpx.TuneKPX.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "the metainfo does not validate: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$metainfo" ||
  fail "the metainfo has no release $version"
grep -q '<launchable type="desktop-id">tunekpx.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch tunekpx.desktop"
for p in $programs; do
  grep -qF "<binary>$p</binary>" "$metainfo" || fail "the metainfo does not provide $p"
done
grep -qF '<mediatype>application/x-kpx</mediatype>' "$metainfo" ||
  fail "the metainfo does not name application/x-kpx"

# The changelog in Debian's format, this version first; the copyright file
# machine-readable, with LICENSE's holders and terms.
doc=$stage/usr/share/doc/tunekpx
zcat "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
copyright=$doc/copyright
head -1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
holders=$(sed -n 's/^Copyright (c) //p' "$root/LICENSE")
grep -qxF "Copyright: $holders" "$copyright" || fail "the copyright file does not name '$holders'"
terms=$(sed '1,/^Copyright (c) /d' "$root/LICENSE" | sed '1{/^$/d}')
# The terms are what follows the last "License: Expat", the standalone paragraph.
shown=$(awk '/^License: Expat$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
        "$copyright" | sed 's/^ //; s/^\.$//')
[ "$shown" = "$terms" ] ||
  fail "the copyright file's terms are not those of LICENSE"

if [ "$package" = package ]; then
  # Built from scratch as scripts/package.sh builds it; then CMake configures
  # the build again, every built file gets a new time, as a rebuild gives
  # it, and a second run must give the same bytes.
  "$root/scripts/package.sh" "$work/package" >"$work/package.log" 2>&1 ||
    { cat "$work/package.log" >&2; fail "package.sh failed"; exit 1; }
  deb=$(ls "$work"/package/tunekpx_"$version"_*.deb)
  first=$(sha256sum <"$deb")
  sleep 1
  cmake "$work/package/build" >/dev/null || fail "the package build does not configure again"
  find "$work/package/build" -type f ! -path '*/CMakeFiles/*' ! -name '*.ninja' \
       ! -name CMakeCache.txt -exec touch {} +
  "$root/scripts/package.sh" "$work/package" >"$work/package.log" 2>&1 ||
    { cat "$work/package.log" >&2; fail "package.sh failed the second time"; exit 1; }
  second=$(sha256sum <"$deb")
  echo "package sha256: ${first%% *} first, ${second%% *} after configuring again"
  [ "$second" = "$first" ] || fail "two package.sh runs give different packages"

  # lintian: every tag it finds is shown; an error, a warning, a hardening
  # fault or an unstripped section fails.
  lintian --fail-on none --display-info "$deb" 2>/dev/null >"$work/lintian" ||
    fail "lintian could not check the package"
  [ ! -s "$work/lintian" ] || { echo "lintian:"; cat "$work/lintian"; }
  ! grep -E '^[EW]: |hardening|binary-has-unneeded-section' "$work/lintian" >/dev/null ||
    fail "lintian finds faults in the package"

  dpkg-deb -c "$deb" >"$work/contents"
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = tunekpx ] || fail "Package is '$(field Package)'"
  [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "Architecture is '$(field Architecture)'"
  [ -n "$(field Maintainer)" ] || fail "no Maintainer"
  grep -qE '(^|, )qt6-wayland($|,)' <<<"$(field Recommends)" ||
    fail "Recommends lacks qt6-wayland: $(field Recommends)"
  [ -n "$(field Description)" ] || fail "no Description"
  # The dependencies dpkg-shlibdeps found in the programs, and the plugin.
  depends=$(field Depends)
  for library in libc6 libncursesw6 libqt6widgets6 libqt6svg6; do
    grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
  done
  twice=$(sed 's/, /\n/g' <<<"$depends" | sed 's/ .*//' | sort | uniq -d)
  [ -z "$twice" ] || fail "Depends names $twice more than once: $depends"
  # Every C library version the programs need is within the libc6 that
  # Depends names: dpkg-shlibdeps goes by symbols and misses the loader's own
  # requirements (GLIBC_ABI_*), with which a program installs where it
  # cannot start.
  libc=$(grep -oE '(^|, )libc6 \(>= [0-9.]+\)' <<<"$depends" | grep -oE '[0-9][0-9.]*')
  dpkg-deb -x "$deb" "$work/unpacked"
  contact=$(sed -n 's/^Upstream-Contact: //p' "$work/unpacked/usr/share/doc/tunekpx/copyright")
  [ "$contact" = "$(field Maintainer)" ] ||
    fail "the copyright file's Upstream-Contact is '$contact', not the Maintainer"
  for p in $programs; do
    for need in $(readelf -V --wide "$work/unpacked/usr/bin/$p" |
                  grep -oE 'Name: GLIBC_[A-Z0-9_.]+' | sed 's/Name: GLIBC_//' | sort -u); do
      case $need in
        [0-9]*) dpkg --compare-versions "$need" le "$libc" ||
                  fail "$p needs GLIBC_$need; Depends names libc6 (>= $libc)" ;;
        *) fail "$p needs GLIBC_$need, which no libc6 version in Depends covers" ;;
      esac
    done
  done
  packaged=$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort)
  if [ "$packaged" != "$expected" ]; then
    fail "the package holds other files than the install:"
    diff <(echo "$expected") <(echo "$packaged") >&2 || true
  fi
  for p in $programs; do
    grep -qE "^-rwxr-xr-x root/root .* \./usr/bin/$p$" "$work/contents" ||
      fail "usr/bin/$p is not an executable owned by root in the package"
  done
fi

[ "$failures" -eq 0 ] && echo "install and package checks passed"
exit $((failures > 0))
