#!/usr/bin/env bash
# Runs the whole test suite again and again on a machine kept busy, to find
# tests that pass only when the machine is quiet. Not part of CI.
#
#   scripts/stress-test.sh [runs]        (default 5)
#
# Builds once (as scripts/test.sh does), then runs every test `runs` times
# at -j$(nproc) under its own virtual display while a CPU load keeps every
# core busy: one stress-ng worker per core (scripts/setup.sh installs it), or
# a busy shell loop per core without it. The load ends with the script, and
# at the latest after six hours. Prints each run's failures; exits non-zero
# when any run had one. Pin it to fewer cores with taskset, e.g.
# `taskset -c 0,1 scripts/stress-test.sh 3`: nproc, the load and the tests
# all follow the affinity. Logs: $BUILD_DIR/stress/run-<n>.log.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/stress-test.sh [runs]" >&2
    exit 2
fi

scripts/setup.sh || exit 1
BUILD_DIR=${BUILD_DIR:-build}
BUILD_DIR="$BUILD_DIR" scripts/build.sh || exit 1

cores=$(nproc)
logs="$BUILD_DIR/stress"
mkdir -p "$logs"

load_pids=()
stop_load ()
{
    for pid in "${load_pids[@]}"; do
        kill -- "-$pid" 2> /dev/null || kill "$pid" 2> /dev/null
    done
    wait "${load_pids[@]}" 2> /dev/null
    load_pids=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM

limit=$((6 * 3600))
if command -v stress-ng > /dev/null; then
    setsid stress-ng --cpu "$cores" --timeout "${limit}s" --quiet &
    load_pids+=($!)
    load="stress-ng, $cores CPU workers"
else
    for ((i = 0; i < cores; i++)); do
        setsid timeout "$limit" sh -c 'while :; do :; done' &
        load_pids+=($!)
    done
    load="$cores busy shell loops"
fi

echo "stress: $runs runs of the whole suite at -j$cores beside $load"
failed_runs=0
for ((run = 1; run <= runs; run++)); do
    log="$logs/run-$run.log"
    start=$SECONDS
    (cd "$BUILD_DIR" && xvfb-run -a -s "-screen 0 2560x1440x24 -noreset" \
        ctest --output-on-failure --timeout 600 -j "$cores") > "$log" 2>&1
    status=$?
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -1)
    if [ $status -eq 0 ]; then
        echo "run $run/$runs: green (${summary:-no summary}) in $((SECONDS - start)) s"
    else
        failed_runs=$((failed_runs + 1))
        echo "run $run/$runs: RED (${summary:-ctest status $status}) in $((SECONDS - start)) s; log $log"
        sed -n '/The following tests FAILED:/,$p' "$log" | sed -n '2,$p' | grep -E '^\s+[0-9]+ - ' | sed 's/^/    /'
    fi
done

if [ $failed_runs -gt 0 ]; then
    echo "stress: $failed_runs of $runs runs had failures"
    exit 1
fi
echo "stress: all $runs runs green"
