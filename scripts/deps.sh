#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only those that are missing; never prompts. Sourced by run.sh and test.sh.

pb_install_deps() {
  local packages=(
    g++ clang libclang-rt-14-dev clang-format cmake ninja-build pkg-config ccache python3
    qt6-base-dev qt6-translations-l10n libgl-dev libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic fonts-ipafont-mincho
    xdg-utils libfile-mimeinfo-perl
    xvfb xdotool x11-utils libxtst-dev libxdamage-dev poppler-utils openbox faketime libfaketime imagemagick
    qt6-wayland weston desktop-file-utils appstream dpkg-dev man-db
    at-spi2-core python3-pyatspi dbus
  )
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
