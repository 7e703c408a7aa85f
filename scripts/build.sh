#!/usr/bin/env bash
# Configures (once) and builds one flavour: "release" (gcc) or "sanitize"
# (clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer)
# or "plain" (gcc with CMake's own Release flags, -O3, as packagers build);
# each with warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
dir="$root/build/$flavour"

case "$flavour" in
  release) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) ;;
  plain) args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) ;;
  sanitize) args=(-DCMAKE_BUILD_TYPE=Debug -DKPX_SANITIZE=ON
                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac

args+=(-DKPX_WERROR=ON)

# A folder configured before the option existed is configured again.
if [ ! -f "$dir/build.ninja" ] || ! grep -q '^KPX_WERROR:BOOL=ON$' "$dir/CMakeCache.txt"; then
  cmake -S "$root" -B "$dir" -G Ninja "${args[@]}" >/dev/null
fi
cmake --build "$dir"
