#!/usr/bin/env bash
# The settings warning under each window manager, measured the same way for
# each: Orvane starts with a damaged settings file, and the warning's size
# (with the border a manager gives the window itself) and place, whether it
# is above the main window, and which real click at its OK closed it; under
# xmonad the start is made N times, counting the starts in which the warning
# stayed until its OK was clicked.
# Runs tests/e2e/window_managers.sh in its MEASURE mode with ONLY_STARTS=1,
# one manager after another, each on its own virtual display.
#
#   bench/dialogs.sh <build folder> [Orvane binary] [xmonad starts] [managers ...]
#
# The binary defaults to the build's; give another (an older build, say) to
# compare. xmonad starts default to 20; managers to i3 bspwm xmonad
# herbstluftwm openbox.
set -uo pipefail

build=$(cd "${1:?usage: bench/dialogs.sh <build folder> [Orvane binary] [xmonad starts] [managers ...]}" && pwd)
orvane=${2:-$build/app/Orvane}
starts=${3:-20}
shift $(($# < 3 ? $# : 3))
managers=("$@")
[ ${#managers[@]} -gt 0 ] || managers=(i3 bspwm xmonad herbstluftwm openbox)
here=$(cd "$(dirname "$0")/.." && pwd)

printf '%-12s %-46s %-46s %s\n' manager "the warning (first start)" "a click at its OK" "stayed until its OK was clicked"
for wm in "${managers[@]}"; do
    out=$(mktemp -d)
    log=$(XMONAD_STARTS=$starts ONLY_STARTS=1 MEASURE=1 bash "$here/tests/e2e/window_managers.sh" "$orvane" \
        "$build/virtualracks/liborvane_vrack_preload.so" "$here/virtualracks/demo-racks.ini" "$out" "$wm" \
        "$build/tests" 2>&1)
    # "Warning under i3: 352x208 at 1106,634, above the main window: yes, still open: yes"
    shown=$(sed -n "s/^Warning under $wm: \([^,]*\) at \([-0-9,]*\|none\), above the main window: \([a-z]*\).*/\1 at \2, above: \3/p" \
        <<< "$log" | head -1)
    closed=$(sed -n "s/^Warning under $wm: \(closed by click [0-9]*\|not closed by 5 clicks\)[^,]*\(, over .*\)\{0,1\}/\1\2/p" \
        <<< "$log" | head -1)
    stayed=$(sed -n "s/^$wm: the settings warning stayed until its OK was clicked in \([0-9]* of [0-9]*\) starts/\1/p" \
        <<< "$log")
    grep -q '^MEASURED' <<< "$log" || stayed="${stayed:-none}; ended early: $(grep -m1 '^FAIL' <<< "$log")"
    printf '%-12s %-46s %-46s %s\n' "$wm" "${shown:-none}" "${closed:-no click}" "$stayed"
    rm -rf "$out"
done
