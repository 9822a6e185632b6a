#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing dollhouse need.
# Only missing packages are installed; runs as root or through sudo.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ clang-14 libclang-rt-14-dev cmake ninja-build pkg-config
  # runtime libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  librsvg2-dev libcairo2-dev fonts-wqy-microhei
  nlohmann-json3-dev libspdlog-dev libcli11-dev libsqlite3-dev libcurl4-openssl-dev
  libbox2d-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # content tools (sound and voice generation)
  espeak-ng sox libsox-fmt-base
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
