#!/usr/bin/env bash
# Builds and runs the whole test suite: the release build, then the AddressSanitizer + UBSan
# build. Installs missing packages first. Usage: tools/test.sh [extra ctest args]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Tests must never write into the player's real save folder.
export XDG_DATA_HOME="${XDG_DATA_HOME_FOR_TESTS:-$(mktemp -d)}"
export XDG_CACHE_HOME="${XDG_DATA_HOME}/cache"

for preset in release asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ctest --preset "$preset" -j "$jobs" "$@"
done
echo "== all tests passed (release and asan)"
