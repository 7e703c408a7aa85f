#!/usr/bin/env bash
# Installs what is missing, builds both flavours and runs every test in each,
# then builds (only) with CMake's own Release flags, as packagers do.  Every
# flavour runs even when an earlier one failed; the end is one summary of
# what failed where, and the status is 1 if anything did.  The tests' scratch
# folder (their HOME, TMPDIR and what a failed test left there, such as the
# desktop tests' screen at failure) goes when everything passed and is kept,
# and named, when something failed.
# "test.sh long" instead runs the long runs under the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test

failures=()
"$root/scripts/check-format.sh" || failures+=("formatting: the files named above")

# Tests never touch the user's own settings or display.
scratch=$(mktemp -d)
finish() {
  if [ ${#failures[@]} -eq 0 ]; then
    rm -rf "$scratch"
  else
    echo "The tests' scratch folder, with what the failed tests left, is kept: $scratch"
  fi
}
trap finish EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME=
unset DISPLAY WAYLAND_DISPLAY

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# "test.sh long": the long runs (CTest label long), under the sanitizers.
if [ "${1:-}" = long ]; then
  "$root/scripts/build.sh" sanitize
  ctest --test-dir "$root/build/sanitize" -C long -L long --output-on-failure -j 2 ||
    failures+=("long runs")
  exit $((${#failures[@]} != 0))
fi

# The tests of one flavour that failed, from CTest's own list of them.
failed_tests() {
  local list="$root/build/$1/Testing/Temporary/LastTestsFailed.log"
  if [ -s "$list" ]; then
    cut -d: -f2- "$list" | paste -sd' ' | sed 's/ /, /g'
  else
    echo "ctest itself (no test named)"
  fi
}

# The end of what each failed test of one flavour printed, from CTest's log:
# with many tests printing at once, it is what says why.
failed_output_ends() {
  local log="$root/build/$1/Testing/Temporary/LastTest.log" name
  [ -s "$root/build/$1/Testing/Temporary/LastTestsFailed.log" ] && [ -s "$log" ] || return 0
  cut -d: -f2- "$root/build/$1/Testing/Temporary/LastTestsFailed.log" | while read -r name; do
    echo "-- $1: the end of what $name printed"
    awk -v test="$name" '
      $0 ~ "^[0-9]+/[0-9]+ Test: " && $NF == test { mine = 1; next }
      mine && /^Output:$/ { reading = 1; getline; next }
      reading && /^<end of output>$/ { exit }
      reading { print }' "$log" | tail -n 25
  done
}

jobs=$(nproc)
ends=""
for flavour in release sanitize; do
  echo "== $flavour build"
  if ! "$root/scripts/build.sh" "$flavour"; then
    failures+=("$flavour: the build")
    continue
  fi
  echo "== $flavour tests"
  if ! ctest --test-dir "$root/build/$flavour" --output-on-failure -j "$jobs" --timeout 600; then
    failures+=("$flavour: $(failed_tests "$flavour")")
    ends+=$(failed_output_ends "$flavour")$'\n'
  fi
done

# The -O3 of CMake's Release draws warnings the other flavours never see.
echo "== plain build"
"$root/scripts/build.sh" plain || failures+=("plain: the build")

echo "== summary"
if [ ${#failures[@]} -eq 0 ]; then
  echo "everything passed"
  exit 0
fi
printf '%s' "$ends"
echo "FAILED:"
printf '  %s\n' "${failures[@]}"
exit 1
