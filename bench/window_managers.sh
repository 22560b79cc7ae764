#!/usr/bin/env bash
# The main window under each window manager, measured the same way for each:
# configure events the window receives and rewrites of its hints in 3 s at
# rest, the program's CPU at rest, wrong and lost Size clicks out of N, and
# the window's top-left corner before and after those clicks.
# Runs tests/e2e/window_managers.sh in its MEASURE mode, one manager after
# another, each on its own virtual display.
#
#   bench/window_managers.sh <build folder> [Orvane binary] [clicks] [managers ...]
#
# The binary defaults to the build's; give another (an older build, say) to
# compare. Clicks default to 20; managers to i3 bspwm xmonad herbstluftwm
# spectrwm twm awesome refusing openbox.
# A synthetic configure event that a manager sends to the program alone
# (xmonad does) is not seen from outside and not counted.
set -uo pipefail

build=$(cd "${1:?usage: bench/window_managers.sh <build folder> [Orvane binary] [clicks] [managers ...]}" && pwd)
orvane=${2:-$build/app/Orvane}
clicks=${3:-20}
shift $(($# < 3 ? $# : 3))
managers=("$@")
[ ${#managers[@]} -gt 0 ] || managers=(i3 bspwm xmonad herbstluftwm spectrwm twm awesome refusing openbox)
here=$(cd "$(dirname "$0")/.." && pwd)

printf '%-12s %-36s %-36s %-24s %s\n' manager "at rest after the dialogs" "at rest after Size" "Size clicks" \
    "top-left corner"
for wm in "${managers[@]}"; do
    out=$(mktemp -d)
    log=$(SIZE_CLICKS=$clicks MEASURE=1 bash "$here/tests/e2e/window_managers.sh" "$orvane" \
        "$build/virtualracks/liborvane_vrack_preload.so" "$here/virtualracks/demo-racks.ini" "$out" "$wm" \
        "$build/tests" 2>&1)
    rest ()
    {
        # "configure A synthetic B normal-hints C motif-hints D other E, CPU T
        # ticks in 3 s" -> "A+B events, C+D writes, T ticks"
        sed -n "s/^at rest under $wm ($1): configure \([0-9]*\) synthetic \([0-9]*\) normal-hints \([0-9]*\) motif-hints \([0-9]*\) .*CPU \([0-9]*\) ticks.*/\1+\2 events, \3+\4 writes, \5 ticks/p" \
            <<< "$log" | head -1
    }
    result=$(sed -n "s/^$wm: [0-9]* Size clicks ([a-z]*), \([0-9]*\) wrong, \([0-9]*\) lost.*/\1 wrong and \2 lost of $clicks/p" <<< "$log")
    corner=$(sed -n "s/^$wm: top-left corner \([-0-9,]*\) before [0-9]* Size clicks, \([-0-9,]*\) after/\1 -> \2/p" <<< "$log")
    grep -q '^MEASURED' <<< "$log" || result="${result:-no clicks}; ended early: $(grep -m1 '^FAIL' <<< "$log")"
    printf '%-12s %-36s %-36s %-24s %s\n' "$wm" "$(rest 'after the dialogs')" "$(rest 'after Size')" "$result" "$corner"
    rm -rf "$out"
done
