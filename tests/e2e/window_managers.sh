#!/usr/bin/env bash
# The main window and the dialogs under a window manager, with real X input
# (xdotool) on the unchanged Orvane binary, on its own virtual X display,
# with the demo set of virtual racks preloaded.
#
#   window_managers.sh <Orvane> <preload library> <rack-set file> <output folder> <wm> <tools folder>
#
# wm: i3 or bspwm (tiling managers that float a window of one fixed size),
# xmonad (a tiling manager), herbstluftwm (a tiling manager that floats a
# window of one fixed size, in its default configuration, and takes the
# position of a request as the window's own, not its frame's), refusing
# (the tests' own manager, in the tools folder, which keeps every mapped
# window as it is and says so, as ICCCM asks of a manager that refuses a
# resize), or openbox (a floating manager that keeps a window it grows past
# the screen's edge on the screen, by moving it).
#
# - Orvane starts with a damaged settings file: its warning shows at its own
#   size, entirely on the screen and above the main window, stays (a click
#   on the main window beside it does not end it), and a real click at its
#   OK closes it. Under xmonad, which marks every new window iconic for a
#   moment before it shows it, the start is made XMONAD_STARTS times
#   (default 3), each warning ending only by that click.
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
# - The Unit Rename dialog (a rack's menu, a name typed without clicking,
#   OK: the rack receives the name) and the Tosk's Audio Router (CLOSE: the
#   Tosk's stream stops) show and end the same way.
# - Tiled by hand, as a user may (i3, bspwm, xmonad): nothing loops, a layout
#   is still drawn after Size, floating again the window, the layout and the
#   limits agree, and the program still ends by its Exit button.
#
# MEASURE=1 counts instead of failing: wrong and lost clicks out of
# SIZE_CLICKS (default 10), configure events and property writes in 3 s at
# rest, the program's CPU at rest, each dialog's size and place and the
# click that closed it, for before/after comparisons; with ONLY_STARTS=1 it
# ends after the starts.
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

# The window's top-left corner as the X server has it, e.g. 9,27 (the main
# window's, or that of the window $1).
corner () { xwininfo -id "${1:-$win}" | awk '/Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF } END { print x "," y }'; }

# The window (the main window, or $1) lies entirely on the screen.
on_screen ()
{
    local x y size width height screen_width screen_height
    IFS=, read -r x y <<< "$(corner "${1:-$win}")"
    size=$(xdotool getwindowgeometry "${1:-$win}" | sed -n 's/.*Geometry: //p')
    IFS=x read -r width height <<< "$size"
    IFS=x read -r screen_width screen_height <<< "${screen:-2560x1440}"
    [ "${x:--1}" -ge 0 ] && [ "${y:--1}" -ge 0 ] && [ $((x + ${width:-0})) -le "$screen_width" ] \
        && [ $((y + ${height:-0})) -le "$screen_height" ]
}

# The size of the window $1 and the border a window manager gave the window
# itself, e.g. "352x208 1" (xmonad draws a 1-pixel border around a floating
# window, outside the size it asked for or, once it asks for a size again,
# inside it).
size_and_border ()
{
    xwininfo -id "$1" 2> /dev/null \
        | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } /Border width:/ { b = $NF } END { if (w) print w "x" h, b }'
}

# Whether the window $1 has the size $2, without or with that border.
has_size ()
{
    local size border width height
    read -r size border <<< "$(size_and_border "$1")"
    IFS=x read -r width height <<< "$size"
    [ -n "$size" ] && { [ "$size" = "$2" ] || [ "$((width + 2 * border))x$((height + 2 * border))" = "$2" ]; }
}

# A dialog as a person must meet it, titled $1, of its own size $2: at that
# size, entirely on the screen, above the main window, and still there half
# a second later. Sets dialog to its id and still_open, and prints what it
# saw; returns 1 when no such dialog opened.
# $3: how long to wait for it to open, in seconds (default 30).
dialog=
dialog_shows ()
{
    local title=$1 size=$2 seen place above
    if ! dialog=$(window_named "${3:-30}" "$title"); then
        echo "$title under $wm: none"
        check "no dialog $title opened, or it ended by itself" false
        return 1
    fi
    shows () { has_size "$dialog" "$size" && on_screen "$dialog" && "$tools/orvane_xwatch" above "$dialog" "$win"; }
    wait_for 10 shows && sleep 0.5
    seen=$(size_and_border "$dialog" | sed 's/ 0$//; s/ \([0-9]*\)$/ (border \1)/')
    place=$(corner "$dialog" 2> /dev/null)
    above=no still_open=no
    "$tools/orvane_xwatch" above "$dialog" "$win" && above=yes
    xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | grep -qx "$dialog" && still_open=yes
    echo "$title under $wm: ${seen:-gone} at ${place:-none}, above the main window: $above, still open: $still_open"
    check "the dialog $title ended by itself" [ $still_open = yes ]
    check "the dialog $title is ${seen:-gone}, not its own size $size" has_size "$dialog" "$size"
    check "the dialog $title is not entirely on the screen (${seen:-gone} at ${place:-none})" on_screen "$dialog"
    check "the dialog $title is not above the main window" [ $above = yes ]
}

# Real clicks at ($2, $3) of the dialog titled $1 (its OK or CLOSE) until it
# closes: a click that reaches a dialog before it takes input (a slow start)
# is lost, so another follows, five at most. Prints which closed it, and
# whether the pointer was over the dialog then or over another window that
# hid it there.
click_closes ()
{
    local title=$1 x=$2 y=$3 i under over
    gone () { ! xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | grep -qx "$dialog"; }
    for i in 1 2 3 4 5; do
        xdotool mousemove --window "$dialog" "$x" "$y" sleep 0.3
        under=$(xdotool getmouselocation --shell 2> /dev/null | sed -n 's/^WINDOW=//p')
        over="over the dialog"
        "$tools/orvane_xwatch" same-frame "${under:-0}" "$dialog" || over="over another window"
        xdotool click 1
        if wait_for 10 gone; then
            echo "$title under $wm: closed by click $i at its button, $over"
            check "the click at the button of the dialog $title landed on another window" [ "$over" = "over the dialog" ]
            return 0
        fi
    done
    echo "$title under $wm: not closed by 5 clicks at its button"
    check "5 clicks at its button did not close the dialog $title" false
    return 1
}

# A real click on the main window beside the dialog titled $1 (at an empty
# place of the home screen, 900, 450) does not end it: a modal dialog ends
# only by its own buttons.
click_beside_dialog ()
{
    local title=$1 under
    xdotool mousemove --window "$win" 900 450 sleep 0.3
    under=$(xdotool getmouselocation --shell 2> /dev/null | sed -n 's/^WINDOW=//p')
    if "$tools/orvane_xwatch" same-frame "${under:-0}" "$dialog"; then
        echo "the point beside the dialog $title lies on it under $wm; no click"
        return 0
    fi
    xdotool click 1 sleep 1
    still_there () { xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | grep -qx "$dialog"; }
    check "a click on the main window beside it ended the dialog $title" still_there
}

# One start with a damaged settings file: the main window, then the
# settings warning, shown as a dialog must show, until a click at its OK
# (56 x 24, centred, at y 144 in the dialog) closes it; on the first start a
# click on the main window beside it first. Returns 1 when it did not stay
# until a click at its OK closed it.
start_with_damaged_settings ()
{
    damage_settings
    rm -f "$settings.bad" "$log"
    start_orvane
    win=$(window_named 60 Orvane) || fail "the main window did not appear"
    # The warning opens as the file is set aside (a warning that ends by
    # itself can be gone before it is looked for).
    wait_for 60 test -e "$settings.bad" || fail "the damaged settings file was not set aside"
    dialog_shows Warning 352x208 10 && [ "$still_open" = yes ] || return 1
    ((n > 1)) || click_beside_dialog Warning
    click_closes Warning 176 156 || return 1
    cmp -s "$out/damaged.settings" "$settings.bad" || check "the damaged settings file was not kept as Orvane.settings.bad" false
}

starts=1
[ "$wm" = xmonad ] && starts=${XMONAD_STARTS:-3}
stayed=0
for ((n = 1; n <= starts; n++)); do
    step "start $n of $starts under $wm, with a damaged settings file"
    start_with_damaged_settings && stayed=$((stayed + 1))
    if ((n < starts)); then
        kill "$app" 2> /dev/null
        wait "$app" 2> /dev/null
    fi
done
echo "$wm: the settings warning stayed until its OK was clicked in $stayed of $starts starts"
check "the settings warning stayed until its OK was clicked in only $stayed of $starts starts" [ "$stayed" = "$starts" ]
if [ -n "$measure" ] && [ -n "${ONLY_STARTS:-}" ]; then
    echo "MEASURED ($wm): the starts alone, $problems checks missed"
    exit 0
fi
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
# openbox moves a window that grows past the screen's edge back onto it,
# and leaves it there.
if [ "$wm" != openbox ]; then
    check "the window moved from $corner_before to $corner_after over $clicks Size clicks" \
        [ "$corner_after" = "$corner_before" ]
fi
check "after Size, the window's top-left corner is off screen: $corner_after" top_left_on_screen
at_rest "after Size"

# Opens the menu of the rack button in slot $1 of the small layout (190 +
# 242 * slot, 30, 234 x 140) and picks its item $2 (1 the first) by
# keyboard, with the pointer off the menu.
rack_menu_item ()
{
    local i
    click $((190 + 242 * $1 + 117)) 100 3
    # The framework names a pop-up menu's window "menu".
    wait_for 30 xdotool search --onlyvisible --name '^menu$' || fail "the rack menu did not open"
    xdotool mousemove --window "$win" 1000 500 sleep 0.3
    for ((i = 0; i < $2; i++)); do
        xdotool key Down sleep 0.2
    done
    xdotool key Return
}

step "rename a rack by typing, in its dialog"
[ "$(drawn_layout)" = small ] || fail "not the small layout for the rack menus: $(state)"
rack_menu_item 2 2 # the Pilo "EQ2": Identify Unit, Rename Unit
if dialog_shows "Unit Rename" 202x156; then
    # Typed without a click into the field: the dialog has the keyboard.
    focused_on_dialog () { [ "$(xdotool getwindowfocus -f 2> /dev/null)" = "$dialog" ]; }
    wait_for 30 focused_on_dialog
    check "the Unit Rename dialog did not take the keyboard" focused_on_dialog
    xdotool type --delay 50 STUDIO1
    shot 03-rename-typed
    click_closes "Unit Rename" 44 108 # OK: 56 x 24 at (16, 96)
    wait_for 30 grep -qE 'vrack:3 00 0F [0-9A-F]{2} 04 53 54 55 44 49 4F 31 ' "$log"
    check "the Pilo did not receive the rename to STUDIO1: $(grep ' vrack:3 00 0F ' "$log" | tail -1)" \
        grep -qE 'vrack:3 00 0F [0-9A-F]{2} 04 53 54 55 44 49 4F 31 ' "$log"
fi

step "the Tosk's Audio Router"
rack_menu_item 3 3 # the Tosk "VOX": Identify Unit, Rename Unit, Audio Router
if dialog_shows "Audio Router" 836x428; then
    shot 04-audio-router
    click_closes "Audio Router" 624 352 # CLOSE: 120 x 24 at (564, 340)
    # Closed, the panel stops the Tosk's stream.
    tosk_stopped () { [ "$(awk '$2 == "vrack:2" && ($4 == "07" || $4 == "08") { c = $4 } END { print c }' "$log")" = 08 ]; }
    wait_for 30 tosk_stopped
    check "the Tosk's stream was not stopped after CLOSE" tosk_stopped
fi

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
    shot 05-tiled
    at_rest tiled
    echo "tiled: $(state)"
    check "tiled, no layout drawn: $(state)" [ "$(drawn_layout)" != none ]
    click_size_button "$(drawn_layout)"
    sleep 1
    at_rest "tiled, after Size"
    echo "tiled, after Size: $(state)"
    shot 06-tiled-after-size
    check "tiled, after Size no layout drawn: $(state)" [ "$(drawn_layout)" != none ]
    if [ "$wm" != xmonad ]; then # xmonad floats a window by the mouse only
        step "floating again"
        untile
        agreeing_now () { agreeing "$(state)"; }
        wait_for 20 agreeing_now
        check "floating again, the window is $(state)" agreeing_now
        shot 07-floating-again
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
    echo "PASS ($wm): dialogs at their own size above the main window, ended by their buttons; at rest no stream of events, $clicks Size clicks each leaving window, layout and limits agreeing"
fi
