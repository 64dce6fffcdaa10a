#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: the unit tests,
# the GUI tests under a virtual X server, and the unit tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, and at the end every fuzz
# target for a few seconds, so a target that no longer builds or crashes at
# once fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

bash scripts/build.sh build
# A GUI test that lost a click to a busy machine gets one more try.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300 --repeat until-pass:2

BUILD_TARGET=unit_tests bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
    -DPELOX_SANITIZE=ON -DPELOX_GUI_TESTS=OFF -DPELOX_BENCH=OFF
UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -L unit --timeout 600

FUZZ_SEED=1 bash scripts/fuzz.sh 3
