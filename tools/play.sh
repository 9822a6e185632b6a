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
# Everything under $out changed after this mark was written by this run.
mark="$(mktemp)"
trap 'rm -f "$mark"' EXIT
"$exe" --headless --agree-privacy --data-dir "$out/data" --script assets/scripts/play.json --out "$out" \
  --dump "$out/state.json" "$@"
echo "State of the last frame: $out/state.json"
echo "Files this run wrote:"
cache="$out/data/cache"
find "$out" -type f -newer "$mark" -not -path "$cache/*" | sort | while read -r f; do
  case "$f" in
    *.png) echo "  screenshot  $f" ;;
    *.json) echo "  state dump  $f" ;;
    *) echo "  saved data  $f" ;;
  esac
done
# The rendered-art cache holds hundreds of files: one line per folder of it.
if [ -d "$cache" ]; then
  find "$cache" -type f -newer "$mark" -printf '%h\n' | sort | uniq -c | while read -r n dir; do
    echo "  art cache   $dir/ ($n files)"
  done
fi
