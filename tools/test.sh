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

# LeakSanitizer's tracer (the helper that stops every thread for the exit-time leak check)
# now and then dies of a segmentation fault of its own after the test itself has passed:
# "Tracer caught signal 11" then "LeakSanitizer has encountered a fatal error". That is a
# fault of the sanitizer runtime, not a result of the test. When every failure of a run is
# exactly that, the failed tests run once more; any other failure fails at once.
only_tracer_crashes() {
  local log="build/$1/Testing/Temporary/LastTest.log"
  [[ -f "$log" ]] || return 1
  awk '
    function close_section() {
      if (!open) return
      if (!passed_status) { failed++; if (tracer && fatal && gtest_passed) crashes++ }
      open = 0
    }
    /^[0-9]+\/[0-9]+ Testing: / { close_section(); open = 1; tracer = fatal = gtest_passed = passed_status = 0; next }
    /Tracer caught signal/ { tracer = 1 }
    /LeakSanitizer has encountered a fatal error/ { fatal = 1 }
    /^\[  PASSED  \] / { gtest_passed = 1 }
    /^Test Passed\./ { passed_status = 1 }
    END {
      close_section()
      printf "%d of %d failed tests were the leak tracer crashing\n", crashes, failed > "/dev/stderr"
      exit !(failed > 0 && crashes == failed)
    }' "$log"
}

for preset in release asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  if ! ctest --preset "$preset" -j "$jobs" "$@"; then
    if [[ "$preset" == asan ]] && only_tracer_crashes "$preset"; then
      echo "== $preset: running the tests whose leak tracer crashed once more"
      ctest --preset "$preset" --rerun-failed -j "$jobs" "$@"
    else
      exit 1
    fi
  fi
done
echo "== all tests passed (release and asan)"
