#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, otherwise a short
# headless run that writes its screenshots and state to build/play/.
# Usage: tools/play.sh [dollhouse options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target dollhouse
exe=build/release/app/dollhouse
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
out="$PWD/build/play"
mkdir -p "$out"
echo "No display found: running the headless first visit (title, start, a door, a room, toys carried, back)."
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$exe" --headless --data-dir "$out/data" --script assets/scripts/play.json --out "$out" \
  --dump "$out/state.json" "$@"
echo "State of the last frame: $out/state.json"
for f in "$out"/*.png; do [ -e "$f" ] && echo "Screenshot: $f"; done
