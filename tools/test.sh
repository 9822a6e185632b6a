#!/usr/bin/env bash
# Builds and runs the whole test suite: the release build, then the AddressSanitizer + UBSan
# build. Installs missing packages first. Usage: tools/test.sh [extra ctest args]
# DH_TEST_PRESETS="asan" (or "release") runs one of the two halves only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Tests must never write into the player's real save folder. The folder made here goes
# again when the script ends, however it ends (a folder the caller names is the caller's).
if [[ -n "${XDG_DATA_HOME_FOR_TESTS:-}" ]]; then
  export XDG_DATA_HOME="$XDG_DATA_HOME_FOR_TESTS"
else
  XDG_DATA_HOME="$(mktemp -d "${TMPDIR:-/tmp}/dollhouse-tests.XXXXXX")"
  export XDG_DATA_HOME
  trap 'rm -rf -- "$XDG_DATA_HOME"' EXIT
fi
export XDG_CACHE_HOME="${XDG_DATA_HOME}/cache"

# LeakSanitizer's tracer (the helper that stops every thread for the exit-time leak check)
# can die of a segmentation fault of its own after the test itself has passed: "Tracer
# caught signal 11" then "LeakSanitizer has encountered a fatal error". That is a fault of
# the sanitizer runtime, not a result of the test. The known cause is switched off in
# tools/sanitizer/gl_driver.cpp; should it happen anyway, and every failure of a run is
# exactly that, the failed tests run once more. Any other failure fails at once.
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

presets=(${DH_TEST_PRESETS:-release asan})
for preset in "${presets[@]}"; do
  case "$preset" in release|asan) ;; *) echo "tools/test.sh: unknown preset \"$preset\" in DH_TEST_PRESETS" >&2; exit 2 ;; esac
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  build_log="build/$preset/build.log"
  if ! cmake --build --preset "$preset" -j "$jobs" 2>&1 | tee "$build_log"; then
    # Files are compiled in batches (unity build): two files of one batch that each define a
    # helper of the same name in an anonymous namespace fail together.
    if grep -q '/Unity/unity_[0-9]*_cxx\.cxx' "$build_log" &&
       grep -qE 'error: (redefinition|conflicting declaration|call of overloaded .* is ambiguous)|defined but not used' "$build_log"; then
      echo "== $preset: a unity batch failed to compile. Two files of one batch define the same"
      echo "   name in an anonymous namespace: rename one of them, or mark the file with"
      echo "   dh_no_unity(<target> <file>) in its CMakeLists.txt (README, \"When a unity batch fails\")."
      echo "   -DDH_UNITY_BUILD=OFF builds every file alone. Full output: $build_log"
    fi
    exit 1
  fi
  echo "== $preset: test"
  if ! ctest --preset "$preset" -j "$jobs" "$@"; then
    [[ "$preset" == asan ]] && only_tracer_crashes "$preset" || exit 1
    echo "== $preset: running the tests whose leak tracer crashed once more"
    if ! ctest --preset "$preset" --rerun-failed -j "$jobs" "$@"; then
      only_tracer_crashes "$preset" || exit 1
      # The tracer crashed again on the same tests: its crash depends on where the heap
      # happens to put things, so on a given machine it can hit a given test every time.
      # The leak check cannot run there at all, so those tests run once more with every
      # other sanitizer check and without it. They still fail on any address or
      # undefined-behaviour error, a failed assertion or a timeout, and the warning says
      # which tests went without the leak check.
      echo "== $preset: WARNING: the leak tracer crashed twice on these tests; running them" \
           "without the exit-time leak check:"
      sed 's/^[0-9]*://' "build/$preset/Testing/Temporary/LastTestsFailed.log"
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        ctest --preset "$preset" --rerun-failed -j "$jobs" "$@"
    fi
  fi
done
echo "== all tests passed (${presets[*]})"
