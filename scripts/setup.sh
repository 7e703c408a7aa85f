#!/usr/bin/env bash
# Installs the Debian packages the build, the editors and the tests need.
# Quick and silent when everything is there already.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format
  libgtest-dev googletest
  qt6-base-dev qt6-svg-dev fonts-liberation2
  libncurses-dev tmux hexedit
  nlohmann-json3-dev git
  xvfb xauth xdotool xclip x11-utils imagemagick poppler-utils libxcb1-dev
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  librsvg2-bin libqt6svg6 desktop-file-utils shared-mime-info mandoc groff-base dpkg-dev
  lintian appstream
  weston qt6-wayland
)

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
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
