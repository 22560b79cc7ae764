#!/usr/bin/env bash
# The main window under a window manager other than openbox, with real X
# input (xdotool) on the unchanged Orvane binary, on its own virtual X
# display, with the demo set of virtual racks preloaded.
#
#   window_managers.sh <Orvane> <preload library> <rack-set file> <output folder> <wm> <tools folder>
#
# wm: i3 or bspwm (tiling managers that float a window of one fixed size),
# xmonad (a tiling manager), herbstluftwm (a tiling manager that floats a
# window of one fixed size, in its default configuration, and takes the
# position of a request as the window's own, not its frame's), or refusing
# (the tests' own manager, in the tools folder, which keeps every mapped
# window as it is and says so, as ICCCM asks of a manager that refuses a
# resize).
#
# - At rest, the main window and the window manager do not trade events: the
#   window receives at most a few configure events in 3 s, and its size
#   limits and Motif hints are not rewritten again and again.
# - Under i3 and bspwm, the window floats from the start.
# - Size, clicked again and again at the Size button of the layout on screen:
#   after each click the window's X size, the layout drawn and the size
#   limits agree, and stay so: 1334x666 with the small layout or 2001x999
#   with the large one. A manager that refuses the resize leaves the window
#   as it was, and the click has no effect. After the clicks the window's
#   top-left corner is where it was before them, on screen: a change of size
#   never moves the window.
# - Tiled by hand, as a user may (i3, bspwm, xmonad): nothing loops, a layout
#   is still drawn after Size, floating again the window, the layout and the
#   limits agree, and the program still ends by its Exit button.
#
# MEASURE=1 counts instead of failing: wrong and lost clicks out of
# SIZE_CLICKS (default 10), configure events and property writes in 3 s at
# rest, and the program's CPU at rest, for before/after comparisons.
set -uo pipefail

orvane=$1 preload=$2 racks=$3 out=$4 wm=$5 tools=$6
clicks=${SIZE_CLICKS:-10} measure=${MEASURE:-}
source "$(dirname "$0")/lib.sh"

for tool in jq "$tools/orvane_xwatch"; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh installs it; the tests build the other)"
done

# A check that fails the script, or in MEASURE mode is only counted.
problems=0
check ()
{
    local what=$1
    shift
    if ! "$@"; then
        if [ -n "$measure" ]; then
            echo "MISS: $what"
            problems=$((problems + 1))
        else
            fail "$what"
        fi
    fi
}

start_orvane
step "start under $wm"
win=$(window_named 60 Orvane) || fail "the main window did not appear"
# The scan has run once the Mavn's stream was started (the cut/solo link).
wait_for 60 grep -q ' 00 07 ' "$log" || fail "no rack was scanned"

limits () { "$tools/orvane_xwatch" limits "$win"; }
state () { echo "$(geometry) $(drawn_layout) $(limits)"; }
in_state () { [ "$(state)" = "$1" ]; }
small_state="1334x666 small 1334x666 1334x666" large_state="2001x999 large 2001x999 2001x999"
# Whether a state has a layout drawn and the window's size as its limits:
# what a window manager's own choice of size leaves (xmonad floats a window
# 2 pixels narrower and lower than it asked to be, for its border).
agreeing ()
{
    local size layout min max
    read -r size layout min max <<< "$1"
    [ "$layout" != none ] && [ "$min" = "$size" ] && [ "$max" = "$size" ]
}
# The state $1 reached, and still there half a second later (measuring, a
# click that has not settled in 5 s counts as wrong).
settle=20
[ -n "$measure" ] && settle=5
holds () { wait_for "$settle" in_state "$1" && sleep 0.5 && in_state "$1"; }

# CPU ticks (user and system) the program has used so far.
cpu_ticks () { awk '{ print $14 + $15 }' "/proc/$app/stat"; }

# Three seconds at rest, once the window has settled ($1 names when): the
# configure events the window receives and the rewrites of its hints, as a
# connection of our own sees them (a synthetic event that a manager sends
# to the program alone is not seen here), and the program's CPU.
at_rest ()
{
    local before after seen configure synthetic normal motif
    sleep 0.5
    before=$(cpu_ticks)
    seen=$("$tools/orvane_xwatch" count "$win" 3)
    after=$(cpu_ticks)
    read -r _ configure _ synthetic _ normal _ motif _ <<< "$seen"
    echo "at rest under $wm ($1): $seen, CPU $((after - before)) ticks in 3 s"
    check "$1: $((configure + synthetic)) configure events in 3 s at rest" [ $((configure + synthetic)) -le 3 ]
    check "$1: the hints were rewritten $((normal + motif)) times in 3 s at rest" [ $((normal + motif)) -le 3 ]
}

# Clicks Size $1 times at the Size button of the layout on screen; each must
# leave the window, the layout and the limits agreeing, toggled ($2 toggle)
# or unchanged ($2 keep: a manager that refuses the resize).
wrong=0 lost=0
click_size ()
{
    local clicks=$1 mode=$2 now to i layout
    now=$(state)
    check "before Size: the window is $now" agreeing "$now"
    for ((i = 1; i <= clicks; i++)); do
        # The Size button where the layout on screen has it.
        layout=$(drawn_layout)
        [ "$layout" = small ] || [ "$layout" = large ] || layout=${now#* } layout=${layout%% *}
        if [ "$mode" = toggle ]; then
            if [ "$layout" = small ]; then to=$large_state; else to=$small_state; fi
        elif [ "$(geometry)" = 2001x999 ]; then
            to=$large_state
        else
            to=$small_state
        fi
        click_size_button "$layout"
        if holds "$to"; then
            now=$to
            continue
        fi
        shot "click-$i"
        local seen
        seen=$(state)
        if [ "$seen" = "$now" ]; then
            lost=$((lost + 1))
        else
            wrong=$((wrong + 1))
        fi
        check "Size click $i of $clicks: expected the window $to, but it is $seen" false
        now=$seen
    done
    echo "$wm: $clicks Size clicks ($mode), $wrong wrong, $lost lost"
}

# The window's top-left corner as the X server has it, e.g. 9,27.
corner () { xwininfo -id "$win" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF } END { print x "," y }'; }

# The window's top-left corner lies on screen (a window placed partly off
# screen to the left or top cannot be moved back by its title bar).
top_left_on_screen ()
{
    local x y
    IFS=, read -r x y <<< "$(corner)"
    [ "${x:--1}" -ge 0 ] && [ "${y:--1}" -ge 0 ]
}

step "at rest after the start"
at_rest start
check "the window's top-left corner is off screen: $(xwininfo -id "$win" | grep Absolute | tr -s ' ' | tr '\n' ' ')" \
    top_left_on_screen

case "$wm" in
    i3)
        step "i3 floats the window"
        floating=$(i3-msg -t get_tree | jq -r --argjson w "$win" '.. | objects | select(.window? == $w) | .floating')
        check "i3 did not float the main window (floating: $floating)" [ "${floating%_on}" != "$floating" ]
        ;;
    bspwm)
        step "bspwm floats the window"
        floating=$(bspc query -T -n "$win" | jq -r '.client.state')
        check "bspwm did not float the main window (state: $floating)" [ "$floating" = floating ]
        ;;
    herbstluftwm)
        step "herbstluftwm floats the window"
        floating=$(herbstclient get_attr "clients.$(printf 0x%x "$win").floating")
        check "herbstluftwm did not float the main window (floating: $floating)" [ "$floating" = true ]
        ;;
esac

step "Size"
shot 01-start
corner_before=$(corner)
if [ "$wm" = refusing ]; then
    click_size "$clicks" keep
else
    click_size "$clicks" toggle
fi
shot 02-after-size
corner_after=$(corner)
echo "$wm: top-left corner $corner_before before $clicks Size clicks, $corner_after after"
check "the window moved from $corner_before to $corner_after over $clicks Size clicks" \
    [ "$corner_after" = "$corner_before" ]
check "after Size, the window's top-left corner is off screen: $corner_after" top_left_on_screen
at_rest "after Size"

# Tiles the window as a user may: i3 by its command, bspwm by its client,
# xmonad by its key (Alt+t on the focused window, which follows the pointer).
tile ()
{
    case "$wm" in
        i3) i3-msg "[id=$win] floating disable" > /dev/null ;;
        bspwm) bspc node "$win" -t tiled ;;
        xmonad) xdotool mousemove --window "$win" 600 200 sleep 0.3 key alt+t ;;
    esac
}
untile ()
{
    case "$wm" in
        i3) i3-msg "[id=$win] floating enable" > /dev/null ;;
        bspwm) bspc node "$win" -t floating ;;
    esac
}

if [ "$wm" = i3 ] || [ "$wm" = bspwm ] || [ "$wm" = xmonad ]; then
    step "tiled by hand"
    floating_size=$(geometry)
    tile || fail "$wm did not take the command"
    tiled () { [ "$(geometry)" != "$floating_size" ]; }
    wait_for 20 tiled
    check "$wm did not tile the window (or had tiled it from the start)" tiled
fi
if { [ "$wm" = i3 ] || [ "$wm" = bspwm ] || [ "$wm" = xmonad ]; } && tiled; then
    shot 03-tiled
    at_rest tiled
    echo "tiled: $(state)"
    check "tiled, no layout drawn: $(state)" [ "$(drawn_layout)" != none ]
    click_size_button "$(drawn_layout)"
    sleep 1
    at_rest "tiled, after Size"
    echo "tiled, after Size: $(state)"
    shot 04-tiled-after-size
    check "tiled, after Size no layout drawn: $(state)" [ "$(drawn_layout)" != none ]
    if [ "$wm" != xmonad ]; then # xmonad floats a window by the mouse only
        step "floating again"
        untile
        agreeing_now () { agreeing "$(state)"; }
        wait_for 20 agreeing_now
        check "floating again, the window is $(state)" agreeing_now
        shot 05-floating-again
    fi
fi

step "exit"
case "$(drawn_layout)" in
    small) click 60 450 ;; # Exit: 0, 400, 120 x 100
    large) click 90 675 ;; # Exit: 0, 600, 180 x 150
    *) fail "no layout to find Exit in: $(state)" ;;
esac
wait_for_exit
if [ -n "$measure" ]; then
    echo "MEASURED ($wm): $wrong wrong and $lost lost of $clicks Size clicks, $problems checks missed"
else
    echo "PASS ($wm): at rest no stream of events, $clicks Size clicks each leaving window, layout and limits agreeing"
fi
