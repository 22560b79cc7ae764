#!/usr/bin/env bash
# The dialogs under each window manager, measured the same way for each: the
# end-to-end test tests/e2e/window_managers.sh in its MEASURE mode, one
# manager after another, each on its own virtual display. Per manager:
# - the settings warning: its size and place as it shows, its place after
#   three pauses longer than the framework's 3 s each ended by the pointer
#   resting on its OK, and whether the click where the pointer rested then
#   closed it;
# - under xmonad, in how many starts the warning stayed until its OK was
#   clicked;
# - the main window's place before the dialogs and after them;
# - Load's file chooser: its place after each of up to three pauses ended by
#   a click at its Cancel;
# - the Direct Output Controls' question after a click on the main window:
#   above the main window, above the panel.
#
#   bench/dialogs.sh <build folder> [Orvane binary] [xmonad starts] [managers ...]
#
# The binary defaults to the build's; give another (an older build, say) to
# compare. xmonad starts default to 3; managers to i3 bspwm xmonad
# herbstluftwm spectrwm twm awesome openbox.
set -uo pipefail

build=$(cd "${1:?usage: bench/dialogs.sh <build folder> [Orvane binary] [xmonad starts] [managers ...]}" && pwd)
orvane=${2:-$build/app/Orvane}
starts=${3:-3}
shift $(($# < 3 ? $# : 3))
managers=("$@")
[ ${#managers[@]} -gt 0 ] || managers=(i3 bspwm xmonad herbstluftwm spectrwm twm awesome openbox)
here=$(cd "$(dirname "$0")/.." && pwd)

for wm in "${managers[@]}"; do
    out=$(mktemp -d)
    log=$(XMONAD_STARTS=$starts MEASURE=1 bash "$here/tests/e2e/window_managers.sh" "$orvane" \
        "$build/virtualracks/liborvane_vrack_preload.so" "$here/virtualracks/demo-racks.ini" "$out" "$wm" \
        "$build/tests" 2>&1)
    # The test's own lines, each as it prints it.
    pick () { grep -E "$1" <<< "$log" | tail -1; }
    echo "== $wm"
    pick "^Warning under $wm: [0-9].* at "
    pick "^Warning under $wm: at .* over 3 pauses"
    pick "^Warning under $wm: (closed|not closed) "
    [ "$wm" = xmonad ] && pick "^$wm: the settings warning stayed"
    pick "^$wm: the main window at "
    pick "^Load chooser under $wm: "
    pick "^Orvane Info under $wm: after a click"
    grep -q '^MEASURED' <<< "$log" || echo "ended early: $(grep -m1 '^FAIL' <<< "$log")"
    rm -rf "$out"
done
