#!/usr/bin/env bash
# Installs the Debian packages the game needs, but only those that are missing,
# so a second run costs a fraction of a second. Usage: scripts/deps.sh [build|test]
set -euo pipefail
mode=${1:-build}
pkgs=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libsqlite3-dev libzip-dev zip unzip nlohmann-json3-dev libcurl4-openssl-dev libicu-dev
      libhunspell-dev libsystemd-dev
      fonts-noto-core fonts-noto-cjk fonts-dejavu-core fonts-thai-tlwg fonts-tlwg-loma-otf
      xvfb xauth)
# The word lists of the content pipeline are installed by tools/*/fetch.sh when the content is
# regenerated; the game and its tests only read the committed resources.
if [ "$mode" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev libbenchmark-dev sqlite3)
  # The configuration fetch's tests run a real nginx (started by the test itself from a
  # temporary folder; the system's own nginx service is not used) and make a certificate.
  pkgs+=(nginx openssl)
  # The reminders' tests run a private session bus with a stand-in notification service.
  pkgs+=(dbus-daemon python3-dbusmock)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
