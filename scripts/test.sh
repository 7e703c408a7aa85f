#!/usr/bin/env bash
# Installs what is missing, builds both flavours and runs every test in each,
# then builds (only) with CMake's own Release flags, as packagers do.
# "test.sh long" instead runs the long runs under the sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/check-format.sh"

# Tests never touch the user's own settings or display.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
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
  ctest --test-dir "$root/build/sanitize" -C long -L long --output-on-failure -j 2
  exit
fi

jobs=$(nproc)
for flavour in release sanitize; do
  echo "== $flavour build"
  "$root/scripts/build.sh" "$flavour"
  echo "== $flavour tests"
  ctest --test-dir "$root/build/$flavour" --output-on-failure -j "$jobs" --timeout 600
done

# The -O3 of CMake's Release draws warnings the other flavours never see.
echo "== plain build"
"$root/scripts/build.sh" plain
