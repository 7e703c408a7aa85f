#!/usr/bin/env bash
# Builds the Debian package tunekpx_<version>_<arch>.deb as the distribution
# builds its own: compiled with the flags of dpkg-buildflags (stack
# protector, _FORTIFY_SOURCE, format security, RELRO and BIND_NOW) under our
# warning flags, the programs stripped, every file time the last commit's
# (SOURCE_DATE_EPOCH, unless set already), so two runs from one commit give
# the same bytes, also after a configure again and from a clone in another
# folder.  Only the installed programs are built, in a build folder
# of their own.  Install it with: apt install ./build/package/tunekpx_*.deb
#   package.sh [OUTPUT]   (OUTPUT defaults to build/package; the build folder
#                          is OUTPUT/build, the .deb lands in OUTPUT)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package
out=$(mkdir -p "${1:-$root/build/package}" && cd "${1:-$root/build/package}" && pwd)
build="$out/build"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  # Outside a git checkout the changelog's latest entry gives the time.
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null ||
                      dpkg-parsechangelog -l "$root/packaging/changelog" -S Timestamp)
fi
export SOURCE_DATE_EPOCH

# The distribution's defaults plus BIND_NOW.  Paths of the source and build
# folders are written relative, so where the package is built does not show.
# Of two maps that match a path the compiler takes the last: the build
# folder's comes last, as it may lie in the source folder or beside it under
# a name that begins with the source folder's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
flags() { (cd "$root" && dpkg-buildflags --get "$1"); }
prefix_maps="-ffile-prefix-map=$root=. -ffile-prefix-map=$build=build"
cflags="$(flags CFLAGS) $(flags CPPFLAGS) $prefix_maps"
cxxflags="$(flags CXXFLAGS) $(flags CPPFLAGS) $prefix_maps"
ldflags=$(flags LDFLAGS)

# Configured again whenever the flags change (a new checkout path, say).
settings=(-G Ninja -DCMAKE_BUILD_TYPE=None -DKPX_WERROR=ON
          -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
          "-DCMAKE_C_FLAGS=$cflags" "-DCMAKE_CXX_FLAGS=$cxxflags"
          "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags"
          -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$build/package-settings" 2>/dev/null)" != "${settings[*]}" ]; then
  rm -rf "$build"
  cmake -S "$root" -B "$build" "${settings[@]}" >/dev/null
  echo "${settings[*]}" >"$build/package-settings"
fi
cmake --build "$build" --target kpx_package_contents

rm -f "$out"/tunekpx_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages"
ls "$out"/tunekpx_*.deb
