#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
# Usage: scripts/deps.sh [extra-package...]
set -euo pipefail

packages=(cmake g++ ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml2-dev nlohmann-json3-dev qt6-base-dev qt6-svg-dev libx11-dev fonts-dejavu-core
  xvfb xauth qt6-tools-dev qt6-documentation-tools desktop-file-utils libxml2-utils
  shared-mime-info poppler-utils libzip-dev libosmium2-dev libprotozero-dev libexpat1-dev
  zlib1g-dev libdeflate-dev libbz2-dev libpugixml-dev libgdal-dev libcurl4-openssl-dev "$@")

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
