#!/usr/bin/env bash
# Installs the Debian packages that Velto's build and tests need; does nothing when all are present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-svg-dev libgl-dev
  libsqlite3-dev libsecret-1-dev libcurl4-openssl-dev libssl-dev openssl libfontconfig-dev
  libxcb-damage0-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  git git-lfs git-svn git-flow gnupg openssh-client
  xvfb dbus gnome-keyring desktop-file-utils xdg-utils shared-mime-info fonts-dejavu-core
  lighttpd openssh-server subversion
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
