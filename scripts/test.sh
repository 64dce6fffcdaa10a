#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: the unit tests,
# the GUI tests (each on an X server of its own), and the unit tests once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, and at the end every
# fuzz target for a few seconds, so a target that no longer builds or crashes
# at once fails the run. A test runs once: one that fails has found
# something. A GUI or dialog test that skipped (no display to run on) fails
# the run as well, since it tested nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh build
log=build/Testing/test-run.log
mkdir -p "$(dirname "$log")"
set +e
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log" | sort)
gui=$(ctest --test-dir build -N -L gui | sed -n 's/^ *Test *#[0-9]*: //p' | sort)
skippedGui=$(comm -12 <(printf '%s\n' "$gui") <(printf '%s\n' "$skipped") | sed '/^$/d')
if [ -n "$skippedGui" ]; then
    echo "GUI tests skipped, so not run:" >&2
    sed 's/^/  /' <<<"$skippedGui" >&2
    status=1
fi
[ "$status" -eq 0 ] || exit "$status"

BUILD_TARGET=unit_tests bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
    -DPELOX_SANITIZE=ON -DPELOX_GUI_TESTS=OFF -DPELOX_BENCH=OFF
UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -L unit --timeout 600

FUZZ_SEED=1 bash scripts/fuzz.sh 3
