#!/usr/bin/env bash
# Size, clicked again and again as a person does, with real X input
# (xdotool) on the unchanged Orvane binary, on its own virtual X display under
# a window manager (openbox), with the demo set of virtual racks preloaded.
#
#   size_clicks.sh <Orvane> <preload library> <rack-set file> <output folder> [openbox|bare]
#
# Each click goes to the Size button of the layout on screen, and after each
# the X window's size and the layout drawn in it must agree and both have
# changed: 2001x999 with the large layout or 1334x666 with the small one,
# and stay so. Under a window manager the window's size changes only once
# the manager has carried out the request, so what the program reads back
# of the window in between must not decide its layout or its size.
#
# Steps: the home screen's Size, homeClicks times; a store saved and loaded
# through the framework's file chooser; the Mavn editor chosen in the unit
# list (its fader bank is drawn in a child window of the main window, resized
# with every layout); its Size, editorClicks times; Exit.
set -uo pipefail

orvane=$1 preload=$2 racks=$3 out=$4 wm=${5:-openbox}
homeClicks=${HOME_CLICKS:-10} editorClicks=${EDITOR_CLICKS:-20}
# Large enough that the large window lies on screen wherever it is placed:
# pixels off screen cannot be read back.
screen=3840x2160
source "$(dirname "$0")/lib.sh"

start_orvane
step "home screen"
win=$(window_named 60 Orvane) || fail "the main window did not appear"
# The scan has run once the Mavn's stream was started (the cut/solo link).
wait_for 60 grep -q ' 00 07 ' "$log" || fail "no rack was scanned"

state () { echo "$(geometry) $(drawn_layout)"; }
in_state () { [ "$(state)" = "$1" ]; }
# The state $1 reached, and still there half a second later (a window
# manager that applies size limits late changes it within that time).
holds ()
{
    wait_for 20 in_state "$1" && sleep 0.5 && in_state "$1"
}
small_state="1334x666 small" large_state="2001x999 large"

# Clicks Size $2 times, each at the Size button of the layout on screen, and
# checks the window after each ($1 names where, for the messages).
click_size ()
{
    local where=$1 clicks=$2 now to i
    now=$(state)
    [ "$now" = "$small_state" ] || [ "$now" = "$large_state" ] || fail "$where before Size: the window is $now"
    for ((i = 1; i <= clicks; i++)); do
        if [ "$now" = "$small_state" ]; then
            click_size_button small
            to=$large_state
        else
            click_size_button large
            to=$small_state
        fi
        if ! holds "$to"; then
            shot "$where-click-$i"
            fail "$where, Size click $i of $clicks: expected the window $to, but it is $(state)"
        fi
        now=$to
    done
    echo "$where: $clicks Size clicks, window and layout agreed after each"
}

step "Size on the home screen"
click_size home "$homeClicks"
shot 01-home-after-size
# Back to the small layout, where the store buttons below are placed.
[ "$(state)" = "$small_state" ] || click_size home 1

step "save and load a store"
store="$home/sizes.xml"
# The framework's file chooser titled "$1 - ...": the file's path typed into
# its name field, above the bottom row of buttons, then Return.
choose_file ()
{
    local dialog height
    dialog=$(window_named 30 "$1 - .*") || fail "the $1 chooser did not open"
    height=$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: [0-9]*x//p')
    xdotool mousemove --window "$dialog" 300 $((height - 63)) sleep 0.3 click 1 sleep 0.3 key ctrl+a \
        type --delay 20 "$store"
    xdotool key Return
    # The first Return may only open the file's folder.
    if ! wait_for 5 sh -c "! xdotool search --onlyvisible --name '^$1 - '"; then
        xdotool key Return
    fi
    wait_for 30 sh -c "! xdotool search --onlyvisible --name '^$1 - '" || fail "the $1 chooser did not close"
}
click 60 250 # Save, small layout: 0, 200, 120 x 100
choose_file Save
wait_for 30 test -s "$store" || fail "the store was not saved"
click 60 150 # Load, small layout: 0, 100, 120 x 100
choose_file Load

step "the Mavn editor"
# Loading shows the first unit's editor (the Zund's); the Mavn is the second
# entry of its unit list (small layout: 120, 0, 170 x 24).
wait_for 30 sh -c "xdotool search --onlyvisible --name '^Orvane - sizes.xml\$'" || fail "the store was not loaded"
# The title changes before the editor is drawn (much before, in a sanitizer
# build): the unit list's white box, where the home screen has its grey.
unit_list_drawn ()
{
    import -window "$win" "$out/now.png" 2> /dev/null \
        && [ "$(convert "$out/now.png" -crop 1x1+205+12 +repage -format '%[fx:r>0.95 && g>0.95 && b>0.95]' info:)" = 1 ]
}
wait_for 30 unit_list_drawn || fail "the Zund editor was not shown"
click 205 12
wait_for 30 xdotool search --onlyvisible --name '^menu$' || fail "the unit list did not open"
xdotool key Down sleep 0.2 key Return
# The Mavn editor's first "PRE" button (direct outputs), red, where the
# Zund's editor has none.
mavn_shown ()
{
    import -window "$win" "$out/now.png" 2> /dev/null \
        && [ "$(convert "$out/now.png" -crop 1x1+220+110 +repage -format '%[fx:r>0.6 && g<0.4]' info:)" = 1 ]
}
wait_for 30 mavn_shown || fail "the Mavn editor did not open"
shot 02-mavn-editor

step "Size in the Mavn editor"
click_size mavn "$editorClicks"
shot 03-mavn-after-size

step "exit"
if [ "$(state)" = "$small_state" ]; then click 60 450; else click 90 675; fi # Exit: 0, 400, 120 x 100 or 0, 600, 180 x 150
wait_for_exit
echo "PASS ($wm): Size $homeClicks times on the home screen and $editorClicks times in the Mavn editor," \
    "the window and the layout agreeing after every click"
