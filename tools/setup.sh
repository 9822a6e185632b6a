#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing dollhouse need.
# Only missing packages are installed; runs as root or through sudo. Prints one line per
# step; the package manager's own output goes to the log file named on the first line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

PACKAGES=(
  # toolchain (lld links faster than the default linker; the build falls back without it)
  g++ clang-14 libclang-rt-14-dev lld cmake ninja-build pkg-config
  # runtime libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  librsvg2-dev libcairo2-dev fonts-wqy-microhei
  nlohmann-json3-dev libspdlog-dev libcli11-dev libsqlite3-dev libcurl4-openssl-dev
  libbox2d-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  libcpp-httplib-dev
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

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

mkdir -p "$root/build"
log="$root/build/setup.log"
: >"$log"
echo "setup: ${#missing[@]} of ${#PACKAGES[@]} packages missing; the package manager's output goes to $log"

# Runs one step with its output in the log; on failure shows the end of the log, so the
# reason is on screen without scrolling through hundreds of lines.
step() {
  local what="$1"; shift
  local start=$SECONDS
  echo "== $what" >>"$log"
  if "$@" >>"$log" 2>&1; then
    echo "setup: $what: done ($((SECONDS - start)) s)"
  else
    local rc=$?
    echo "setup: $what: FAILED (exit $rc); the last lines of $log:" >&2
    tail -n 20 "$log" >&2
    exit "$rc"
  fi
}

# env: sudo does not pass the caller's environment on.
apt=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
step "updating the package lists" "${apt[@]}" update
step "installing ${missing[*]}" "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
