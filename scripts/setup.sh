#!/usr/bin/env bash
# Installs the Debian packages that are missing: those that building and
# running the editors need, and with "test" also those the tests need, with
# "package" those that making the Debian package needs.
# Quick and silent when everything is there already.
#   setup.sh [test] [package]
set -euo pipefail

# The build (the tests' sources are built too), TuneKPX on a Wayland
# session too, and the editors' looks: the window's face with Arial's
# metrics, and the DejaVu faces the About box falls back on (its title needs
# the condensed cut of fonts-dejavu-extra).
packages=(
  cmake ninja-build g++ libgtest-dev googletest
  qt6-base-dev qt6-svg-dev libqt6svg6 librsvg2-bin qt6-wayland
  libncurses-dev nlohmann-json3-dev git
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
)
# What packaging adds: dpkg-buildflags and dpkg-shlibdeps.
packaging=(dpkg-dev)
# The sanitizer flavour (clang, its runtimes, and the symbolizer the leak
# suppressions need to match function names), the formatting check, the
# terminal and desktop end-to-end tests (tmux, a virtual X server driven by
# xdotool, screenshots, PDFs, the AT-SPI bus, a Wayland compositor), the
# Adwaita styles the pages' look is tested in besides Qt's own, the
# package's checks, and what the benchmarks measure with (hexedit, and the
# X server's DAMAGE extension for the user's wait on the desktop).
testing=(
  clang libclang-rt-14-dev llvm-14 clang-format
  tmux hexedit
  xvfb xauth xdotool xclip x11-utils imagemagick poppler-utils libxcb1-dev libxcb-damage0-dev
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  desktop-file-utils shared-mime-info mandoc groff-base lintian appstream
  weston adwaita-qt6
  "${packaging[@]}"
)
for choice in "$@"; do
  case "$choice" in
    test) packages+=("${testing[@]}") ;;
    package) packages+=("${packaging[@]}") ;;
    *) echo "setup.sh: unknown set: $choice (test or package)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install packages." >&2; exit 1; }
  sudo_cmd=(sudo)
fi
# sudo does not pass the environment on.
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
