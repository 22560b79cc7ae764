#!/usr/bin/env bash
# Starts Orvane with a damaged settings file again and again, several at a
# time, beside a CPU load on every core, and counts the starts that end in a
# crash: tests/e2e/home_screen.sh under openbox (the settings warning and its
# OK, the home screen, rename, Size, Exit), each on its own virtual display.
# A start crashes when Orvane ends by a signal of its own (SIGSEGV, SIGABRT,
# SIGBUS, SIGFPE, SIGILL), not by the script's kill after another failure.
#
#   bench/start_crashes.sh <build folder> [Orvane binary] [starts] [at a time]
#
# The binary defaults to the build's; give another (an older build, say) to
# compare. Starts default to 30, at a time to the number of cores. The load
# is one stress-ng worker per core (scripts/setup.sh installs it). Core
# dumps are kept where the system puts them (ulimit -c unlimited).
set -uo pipefail

build=$(cd "${1:?usage: bench/start_crashes.sh <build folder> [Orvane binary] [starts] [at a time]}" && pwd)
orvane=$(realpath "${2:-$build/app/Orvane}")
starts=${3:-30}
parallel=${4:-$(nproc)}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
ulimit -c unlimited

# Orvane behind a wrapper that writes down how it ended.
cat > "$work/orvane" << WRAPPER
#!/bin/bash
"$orvane" "\$@" &
child=\$!
trap 'kill \$child 2> /dev/null' TERM INT
wait \$child
status=\$?
while kill -0 \$child 2> /dev/null; do
    wait \$child
    status=\$?
done
echo \$status > "\$ORVANE_EXIT_STATUS"
exit \$status
WRAPPER
chmod +x "$work/orvane"

stress-ng --cpu "$(nproc)" --timeout 6h > /dev/null 2>&1 &
load=$!
trap 'kill $load 2> /dev/null; wait 2> /dev/null; rm -rf "$work"' EXIT

one ()
{
    local out="$work/run-$1"
    mkdir -p "$out"
    ORVANE_EXIT_STATUS="$out/exit-status" bash "$here/tests/e2e/home_screen.sh" "$work/orvane" \
        "$build/virtualracks/liborvane_vrack_preload.so" "$here/virtualracks/demo-racks.ini" "$out" openbox \
        > "$out/script.log" 2>&1
    local passed=$? status
    status=$(cat "$out/exit-status" 2> /dev/null || echo none)
    case "$status" in
        132 | 134 | 135 | 136 | 139) echo "start $1: CRASH (status $status): $(grep -m1 '^FAIL' "$out/script.log")" ;;
        *) if [ $passed -eq 0 ]; then echo "start $1: passed"; else echo "start $1: failed without a crash (status $status): $(grep -m1 '^FAIL' "$out/script.log")"; fi ;;
    esac
}

{
    for ((i = 1; i <= starts; i++)); do
        one "$i" &
        while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
            wait -n
        done
    done
    wait
} | tee "$work/results"
crashes=$(grep -c CRASH "$work/results")
others=$(grep -c "failed without" "$work/results")
echo "$crashes of $starts starts crashed ($others failed otherwise), $parallel at a time beside $(nproc) stress-ng workers: $orvane"
