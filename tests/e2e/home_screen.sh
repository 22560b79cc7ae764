#!/usr/bin/env bash
# The unchanged Orvane binary as a person meets it: on its own virtual X
# display under a real window manager (openbox), preloaded with the demo set
# of virtual racks, driven with real X input (xdotool). Screenshots of every
# step are kept in the output folder.
#
#   home_screen.sh <Orvane> <preload library> <rack-set file> <output folder> [openbox|bare]
#
# "bare" runs the same steps on an X server without a window manager (a
# kiosk session), where nobody but Orvane itself moves the keyboard focus;
# the checks of what the window manager allows are left out there.
#
# Steps: start with a damaged settings file (UTF-16 text the framework's XML
# reader never returns from): the window appears, the file is set aside with
# a warning; home screen with the scanned racks; the window's size is fixed
# (size hints, the window manager's allowed actions, a resize request that
# changes nothing); right-click a rack, Rename Unit, type a name without
# clicking, OK: the rack receives the name; Size to large and back; Exit:
# every streaming rack receives its stop before the program ends.
set -uo pipefail

orvane=$1 preload=$2 racks=$3 out=$4 wm=${5:-openbox}
source "$(dirname "$0")/lib.sh"

damage_settings
start_orvane

step "home screen"
win=$(window_named 60 Orvane) || fail "the main window did not appear"

step "the damaged settings file is set aside with a warning"
warning=$(window_named 30 Warning) || fail "no warning about the damaged settings file"
sleep 0.5
shot 00-settings-warning
cmp -s "$out/damaged.settings" "$settings.bad" || fail "the damaged settings file was not kept as Orvane.settings.bad"
[ -e "$settings" ] && fail "the damaged settings file is still in place"
# OK: 56 x 24, centred, at y 144 in the dialog.
warning_width=$(xdotool getwindowgeometry "$warning" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
# A click that reaches the dialog before it takes input (a slow start, a
# window manager still placing it) is lost: click again while it stays open.
warning_gone () { ! xdotool search --onlyvisible --name '^Warning$' > /dev/null 2>&1; }
closed=no
for attempt in 1 2 3 4 5; do
    xdotool mousemove --window "$warning" $((warning_width / 2)) 156 sleep 0.3 click 1
    wait_for 10 warning_gone && closed=yes && break
    echo "the warning is still open after click $attempt"
done
[ $closed = yes ] || fail "OK did not close the warning"
# The scan has run once the Mavn's stream was started (the cut/solo link).
wait_for 60 grep -q ' 00 07 ' "$log" || fail "no rack was scanned"
shot 01-home-screen

[ "$(geometry)" = 1334x666 ] || fail "home screen is $(geometry), not 1334x666"

step "the window's size is fixed"
hints_say_fixed ()
{
    local hints
    hints=$(xprop -id "$win" WM_NORMAL_HINTS)
    grep -q "program specified minimum size: $1 by $2" <<< "$hints" \
        && grep -q "program specified maximum size: $1 by $2" <<< "$hints"
}
hints_say_fixed 1334 666 || fail "size hints do not fix 1334x666: $(xprop -id "$win" WM_NORMAL_HINTS)"
if [ "$wm" = openbox ]; then
    actions=$(xprop -id "$win" _NET_WM_ALLOWED_ACTIONS)
    grep -q "_NET_WM_ACTION_RESIZE" <<< "$actions" && fail "the window manager allows resizing: $actions"
    grep -q "_NET_WM_ACTION_MAXIMIZE" <<< "$actions" && fail "the window manager allows maximising: $actions"
    # Wait past the framework's idle redraw (it rewrites the hints then).
    sleep 4
    hints_say_fixed 1334 666 || fail "size hints lost after idle: $(xprop -id "$win" WM_NORMAL_HINTS)"
    xdotool windowsize "$win" 1600 900
    sleep 1
    [ "$(geometry)" = 1334x666 ] || fail "a resize request made the window $(geometry)"
fi

step "rename a rack by typing"
# Rack button slot 2 (the Pilo "EQ2"): 190 + 242 * 2, 30, 234 x 140.
slot_x=$((190 + 242 * 2)) slot_y=30
click $((slot_x + 117)) $((slot_y + 70)) 3
# The framework names a pop-up menu's window "menu".
wait_for 30 xdotool search --onlyvisible --name '^menu$' || fail "the rack menu did not open"
shot 02-rack-menu
# The menu by keyboard, with the pointer off it: Identify Unit, Rename Unit.
xdotool mousemove --window "$win" 1000 500 sleep 0.3 key Down sleep 0.2 key Down sleep 0.2 key Return
dialog=$(window_named 30 "Unit Rename") || fail "the Unit Rename dialog did not open"
# A person starts typing once the dialog shows it has the keyboard; wait for
# the input focus on the dialog (typing goes ahead without it, and then the
# keys are lost and the check below fails).
focused_on_dialog () { [ "$(xdotool getwindowfocus -f 2> /dev/null)" = "$dialog" ]; }
wait_for 30 focused_on_dialog || echo "the input focus is not on the dialog; typing anyway"
sleep 0.3
# No click into the field: the name goes wherever the keyboard focus is.
xdotool type --delay 50 STUDIO1
sleep 0.5
shot 03-rename-typed
# OK: 56 x 24 at (16, 96) in the dialog.
xdotool mousemove --window "$dialog" 44 108 sleep 0.3 click 1
wait_for 30 sh -c "! xdotool search --onlyvisible --name '^Unit Rename\$'" || fail "OK did not close the dialog"
wait_for 30 grep -qE 'vrack:3 00 0F [0-9A-F]{2} 04 53 54 55 44 49 4F 31 ' "$log" \
    || fail "the Pilo did not receive the rename to STUDIO1: $(grep ' vrack:3 00 0F ' "$log")"
sleep 1
shot 04-renamed

step "size large and back"
click 60 350 # Size, small layout: 0, 300, 120 x 100
wait_for 30 sh -c "[ \"\$(xdotool getwindowgeometry $win | sed -n 's/.*Geometry: //p')\" = 2001x999 ]" \
    || fail "Size did not make the window 2001x999 but $(geometry)"
sleep 1
shot 05-large
hints_say_fixed 2001 999 || fail "size hints do not fix 2001x999: $(xprop -id "$win" WM_NORMAL_HINTS)"
click 90 525 # Size, large layout: 0, 450, 180 x 150
wait_for 30 sh -c "[ \"\$(xdotool getwindowgeometry $win | sed -n 's/.*Geometry: //p')\" = 1334x666 ]" \
    || fail "Size did not bring the window back to 1334x666 but $(geometry)"
sleep 1
shot 06-small-again
hints_say_fixed 1334 666 || fail "size hints do not fix 1334x666 again: $(xprop -id "$win" WM_NORMAL_HINTS)"

step "exit"
click 60 450 # Exit: 0, 400, 120 x 100
wait_for_exit
# Every rack that was ever asked to stream got the stop as its last word.
for rack in $(awk '{print $2}' "$log" | sort -u); do
    last=$(awk -v r="$rack" '$2 == r && ($4 == "07" || $4 == "08") {c = $4} END {print c}' "$log")
    [ -z "$last" ] || [ "$last" = 08 ] || fail "$rack was left streaming after Exit"
done
for rack in vrack:0 vrack:1; do # the Zund and the Mavn stream until Exit
    grep -q "$rack 00 08 " "$log" || fail "$rack received no stop"
done
# The settings are written afresh on the way out, in the framework's format.
grep -q '<VALUE name="PrefScale" val="1"/>' "$settings" || fail "no settings written at exit: $(cat "$settings")"
echo "PASS ($wm): damaged settings set aside, home screen, fixed size, rename by typing, size toggle and exit"
