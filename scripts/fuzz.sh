#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz and runs
# every one of them for SECONDS seconds (default 60), several at a time, each
# on its corpus (kept in build-fuzz/fuzz/corpus between runs) and the seeds
# made from the tests' fixtures. A crash, a leak, a broken promise or an input
# that takes over 10 s fails the run; the input is kept in build-fuzz/fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
# FUZZ_SEED fixes libFuzzer's random seed, so that a short run retraces the
# same inputs each time (the test command uses it: a run that found nothing
# yesterday does not fail today on an input nobody changed the code for).

# -O1 with line tables only: a third of the build time, and the reports
# still name file and line.
BUILD_TARGET=fuzz_targets bash scripts/build.sh build-fuzz \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DPELOX_FUZZ=ON -DPELOX_GUI_TESTS=OFF -DPELOX_BENCH=OFF

out=build-fuzz/fuzz
rm -rf "$out/seeds" "$out/logs"
mkdir -p "$out/seeds" "$out/logs" "$out/crashes"
"$out/make_seeds" "$out/seeds"
# Inputs the targets once stopped on, kept as they were found.
cp -r fuzz/seeds/. "$out/seeds/"

run_one() {
    local target=$1 seconds=$2 out=$3
    local name=${target#fuzz_}
    mkdir -p "$out/corpus/$name" "$out/seeds/$name"
    if "$out/$target" -max_total_time="$seconds" ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        -artifact_prefix="$out/crashes/$name-" "$out/corpus/$name" "$out/seeds/$name" \
        >"$out/logs/$name.log" 2>&1; then
        echo "fuzz $name: ok"
    else
        echo "fuzz $name: FAILED (log: $out/logs/$name.log)"
        tail -n 40 "$out/logs/$name.log"
        return 1
    fi
}
export -f run_one

targets=$(cd "$out" && ls fuzz_* | sort)
# The targets write their inputs to scratch folders under here.
rm -rf "$out/tmp"
mkdir -p "$out/tmp"
export TMPDIR=$PWD/$out/tmp
if printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out"; then
    echo "fuzz: every target ran $seconds s without a fault"
else
    echo "fuzz: a target failed"
    exit 1
fi
