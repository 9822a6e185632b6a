#!/usr/bin/env bash
# Runs leak_probe (sanitizer builds only) and reads its leak report. Usage: PROBE LIBRARY
set -uo pipefail
out=$(ASAN_OPTIONS=abort_on_error=0:quarantine_size_mb=0:thread_local_quarantine_size_kb=0 "$1" "$2" 2>&1)
rc=$?
echo "$out"
fail() { echo "leak probe: $1"; exit 1; }
grep -q "Tracer caught signal" <<<"$out" && fail "the leak tracer crashed"
grep -q "Direct leak of 1234 byte" <<<"$out" || fail "the lost block was not reported (exit $rc)"
grep -q "4321 byte" <<<"$out" && fail "a block held by a thread-local slot was reported as lost"
grep -q "^a thread-local block starts 16 bytes into a page" <<<"$out" ||
  fail "could not set up the thread-local block the tracer used to trip on"
echo "leak probe: all as expected"
