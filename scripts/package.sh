#!/usr/bin/env bash
# Builds the Debian package build/package/tunekpx_<version>_<arch>.deb from
# the release build.  Install it with: apt install ./build/package/tunekpx_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release
out="$root/build/package"
rm -rf "$out"
cpack --config "$root/build/release/CPackConfig.cmake" -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
ls "$out"/tunekpx_*.deb
