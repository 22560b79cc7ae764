#!/usr/bin/env bash
# Per-thread CPU of the unchanged Orvane binary at rest, on the demo set of
# virtual racks, as a share of one core:
#   bench/idle_cpu.sh [build-dir] [home|dialog] [seconds]
# "home" leaves it on the home screen; "dialog" opens "Show USB Scan Info"
# with a click and leaves the pointer resting over the blocked main window.
# Runs its own X server (Xvfb) unless DISPLAY is already set. Not a test: the
# figures depend on the machine.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
MODE=${2:-home}
SECONDS_MEASURED=${3:-60}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 2560x1440x24" "$0" "$BUILD" "$MODE" "$SECONDS_MEASURED"
fi

scratch=$(mktemp -d)
trap 'kill "$pid" 2> /dev/null || true; rm -rf "$scratch"' EXIT
HOME="$scratch" VRACK_CONFIG="$PWD/virtualracks/demo-racks.ini" \
    LD_PRELOAD="$BUILD/virtualracks/liborvane_vrack_preload.so" "$BUILD/app/Orvane" 2> /dev/null &
pid=$!
sleep 8 # scan and settle
if [ "$MODE" = dialog ]; then
    win=$(xdotool search --onlyvisible --name '^Orvane$' | head -1)
    # "Show USB Scan Info" in the small layout's bottom row.
    xdotool mousemove --window "$win" 260 638 sleep 0.3 click 1
    sleep 3
fi

ticks () { awk '{ sub (/^.*\) /, ""); split ($0, f, " "); print f[12] + f[13] }' "$1"; }
declare -A before
for task in /proc/$pid/task/*; do before[${task##*/}]=$(ticks "$task/stat"); done
sleep "$SECONDS_MEASURED"
hz=$(getconf CLK_TCK)
total=0
for task in /proc/$pid/task/*; do
    id=${task##*/}
    used=$(($(ticks "$task/stat") - ${before[$id]:-0}))
    total=$((total + used))
    [ "$used" -gt 0 ] && awk -v n="$(cat "$task/comm")" -v u="$used" -v s="$SECONDS_MEASURED" -v hz="$hz" \
        'BEGIN { printf "%-16s %5.2f %%\n", n, 100 * u / (s * hz) }'
done
awk -v u="$total" -v s="$SECONDS_MEASURED" -v hz="$hz" 'BEGIN { printf "%-16s %5.2f %%\n", "all threads", 100 * u / (s * hz) }'
