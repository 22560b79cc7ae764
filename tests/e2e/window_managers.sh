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
# position of a request as the window's own, not its frame's), spectrwm (a
# tiling manager that tiles the main window too, and answers a resize of a
# tiled window with the size asked for), twm (a floating manager that puts
# its frame where a request places the window), awesome (its default
# configuration: dialogs float with a title bar of its own), refusing (the
# tests' own manager, in the tools folder, which keeps every mapped window
# as it is and says so, as ICCCM asks of a manager that refuses a resize),
# or openbox (a floating manager that keeps a window it grows past the
# screen's edge on the screen, by moving it).
#
# - Orvane starts with a damaged settings file: its warning shows at its own
#   size, entirely on the screen and above the main window, stays (a click
#   on the main window beside it does not end it), and a real click at its
#   OK closes it. Under xmonad, which marks every new window iconic for a
#   moment before it shows it, the start is made XMONAD_STARTS times
#   (default 3), each warning ending only by that click.
# - A window stays where it is: the settings warning and the Tosk's Audio
#   Router are left alone longer than the framework's 3 s and then the
#   pointer rests on their button, three times, and they do not move; the
#   click where the pointer rests closes them. The framework's file chooser
#   (Load), left alone as long, closes at one click at its Cancel.
# - The other dialogs show the same way and end by one click at their
#   button: Unit Rename (a rack's menu, a name typed without clicking, OK:
#   the rack receives the name), the match dialog (a store with two Pilos
#   loaded), and the question that the Mavn's Direct Output Controls ask at
#   CLOSE, which stays above the panel and the main window when the main
#   window beside them is clicked. After this tour of dialogs the main window
#   is where it was before them.
# - At rest, the main window and the window manager do not trade events: the
#   window receives at most a few configure events in 3 s, and its size
#   limits and Motif hints are not rewritten again and again.
# - Under i3, bspwm and herbstluftwm, the window floats from the start.
# - Size, clicked again and again at the Size button of the layout on screen:
#   after each click the window's X size, the layout drawn and the size
#   limits agree, and stay so: 1334x666 with the small layout or 2001x999
#   with the large one. A manager that refuses the resize leaves the window
#   as it was, and the click has no effect; in a tile (spectrwm) nothing
#   changes either. After the clicks the window's top-left corner is where it
#   was before them, on screen: a change of size never moves the window.
# - Tiled by hand, as a user may (i3, bspwm, xmonad): nothing loops, a layout
#   is still drawn after Size, floating again the window, the layout and the
#   limits agree, and the program still ends by its Exit button.
#
# MEASURE=1 counts instead of failing: wrong and lost clicks out of
# SIZE_CLICKS (default 10), configure events and property writes in 3 s at
# rest, the program's CPU at rest, each dialog's size and place and the
# click that closed it, the warning's place after each pause, the main
# window's place before and after the dialogs, the file chooser's place
# after three clicks on it, the stacking of the Direct Output Controls'
# question after the click on the main window, for before/after
# comparisons; with ONLY_STARTS=1 it ends after the starts.
set -uo pipefail

orvane=$1 preload=$2 racks=$3 out=$4 wm=$5 tools=$6
clicks=${SIZE_CLICKS:-10} measure=${MEASURE:-}
source "$(dirname "$0")/lib.sh"

for tool in jq "$tools/orvane_xwatch"; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh installs it; the tests build the other)"
done

IFS=x read -r screen_width screen_height <<< "${screen:-2560x1440}"

# Whether the window $1 is on the screen (mapped, and its parents too).
viewable () { xwininfo -id "$1" 2> /dev/null | grep -q 'Map State: IsViewable'; }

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

# A real click on the main window beside the dialog titled $1, at ($2, $3)
# of the main window (an empty place of the home screen), does not end it: a
# modal dialog ends only by its own buttons. No click where that point lies
# on the dialog or on any window $4 ... names.
click_beside_dialog ()
{
    local title=$1 x=$2 y=$3 under other
    shift 3
    xdotool mousemove --window "$win" "$x" "$y" sleep 0.3
    under=$(xdotool getmouselocation --shell 2> /dev/null | sed -n 's/^WINDOW=//p')
    for other in "$dialog" "$@"; do
        if "$tools/orvane_xwatch" same-frame "${under:-0}" "$other"; then
            echo "the point beside the dialog $title lies on a dialog under $wm; no click"
            return 0
        fi
    done
    xdotool click 1 sleep 1
    still_there () { xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | grep -qx "$dialog"; }
    check "a click on the main window beside it ended the dialog $title" still_there
}

# The dialog titled $1 ($dialog), left alone longer than the framework's 3 s
# with the pointer off it, then the pointer resting on its button at ($2, $3)
# for a second, three times: it has not moved (the framework makes a new
# drawing buffer after 3 s without drawing, and used to send the window's
# place again then, which a manager turned into a move). With $4 = click,
# each round ends with a click there instead (an empty place of the dialog).
rests_in_place ()
{
    local title=$1 x=$2 y=$3 action=${4:-hover} first now places i
    first=$(corner "$dialog") places=$first
    for ((i = 1; i <= 3; i++)); do
        xdotool mousemove 0 "$((screen_height - 1))"
        sleep 3.5
        xdotool mousemove --window "$dialog" "$x" "$y" sleep 1
        [ "$action" = click ] && xdotool click 1 sleep 0.5
        now=$(corner "$dialog" 2> /dev/null)
        places="$places -> ${now:-gone}"
    done
    echo "$title under $wm: at $places over 3 pauses, each ended by the pointer $([ "$action" = click ] && echo "clicking" || echo "resting") on it"
    check "the dialog $title moved by itself: $places" [ "${now:-gone}" = "$first" ]
}

# One click where the pointer rests (on the button of the dialog titled $1)
# closes it. Prints whether the pointer was over the dialog. Otherwise
# (measuring) the dialog is closed by clicks at ($2, $3) as click_closes
# makes them, or by Escape.
click_where_it_rests_closes ()
{
    local title=$1 under over
    gone () { ! viewable "$dialog"; }
    under=$(xdotool getmouselocation --shell 2> /dev/null | sed -n 's/^WINDOW=//p')
    over="over the dialog"
    "$tools/orvane_xwatch" same-frame "${under:-0}" "$dialog" || over="over another window"
    xdotool click 1
    if wait_for 10 gone; then
        echo "$title under $wm: closed by one click where the pointer rested, $over"
        return 0
    fi
    echo "$title under $wm: not closed by a click where the pointer rested, $over"
    check "a click where the pointer rested on the button of the dialog $title did not close it ($over)" false
    click_closes "$title" "$2" "$3" > /dev/null || { xdotool key Escape && wait_for 10 gone; }
}

# One start with a damaged settings file: the main window, then the
# settings warning, shown as a dialog must show, until a click at its OK
# (56 x 24, centred, at y 144 in the dialog) closes it; on the first start a
# click on the main window beside it first, and on the last the warning is
# left alone and the pointer rests on its OK three times before the click.
# Sets main_place to the main window's place as the warning shows. Returns 1
# when it did not stay until a click at its OK closed it.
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
    main_place=$(corner)
    ((n > 1)) || click_beside_dialog Warning 900 450
    if ((n == starts)); then
        rests_in_place Warning 176 156
        click_where_it_rests_closes Warning 176 156 || return 1
    else
        click_closes Warning 176 156 || return 1
    fi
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

# The dialogs besides the settings warning, each ended by its button, the
# main window's place before and after them compared.
dialogs_tour ()
{
    step "rename a rack by typing, in its dialog"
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

    step "the Tosk's Audio Router, left alone and then pointed at"
    rack_menu_item 3 3 # the Tosk "VOX": Identify Unit, Rename Unit, Audio Router
    if dialog_shows "Audio Router" 836x428; then
        shot 04-audio-router
        rests_in_place "Audio Router" 624 352 # CLOSE: 120 x 24 at (564, 340)
        click_where_it_rests_closes "Audio Router" 624 352
        # Closed, the panel stops the Tosk's stream.
        tosk_stopped () { [ "$(awk '$2 == "vrack:2" && ($4 == "07" || $4 == "08") { c = $4 } END { print c }' "$log")" = 08 ]; }
        wait_for 30 tosk_stopped
        check "the Tosk's stream was not stopped after CLOSE" tosk_stopped
    fi

    # The framework's file chooser of Load ("Load - browse to load a file ..."),
    # 600 x 500 and resizable by its own corner, with the file name field above
    # its bottom row and Cancel at (455, 476); sets dialog to it.
    chooser=
    open_load_chooser ()
    {
        click 60 150 # Load: 0, 100, 120 x 100
        dialog=$(window_named 30 'Load - .*') || fail "the Load chooser did not open"
        chooser=$(xdotool getwindowname "$dialog")
        shows () { on_screen "$dialog" && "$tools/orvane_xwatch" above "$dialog" "$win"; }
        wait_for 10 shows && sleep 0.5
        check "the Load chooser is not entirely on the screen above the main window" shows
    }

    step "Load, cancelled"
    open_load_chooser
    if [ -n "$measure" ]; then
        # Up to three clicks at its Cancel, each after a pause: where it was
        # after each.
        places=$(corner "$dialog")
        for i in 1 2 3; do
            xdotool mousemove 0 "$((screen_height - 1))" sleep 3.5 mousemove --window "$dialog" 455 476 sleep 1 click 1
            sleep 0.5
            viewable "$dialog" || { places="$places, closed by click $i" && break; }
            places="$places -> $(corner "$dialog")"
        done
        echo "Load chooser under $wm: at $places, over three pauses each ended by a click at its Cancel"
        check "the Load chooser was not closed by one click at its Cancel" [ "${places%, closed by click 1}" != "$places" ]
        viewable "$dialog" && xdotool key Escape && wait_for 10 sh -c "! xwininfo -id $dialog | grep -q IsViewable"
    else
        # Left alone a while, then Cancel.
        xdotool mousemove 0 "$((screen_height - 1))" sleep 3.5 mousemove --window "$dialog" 455 476 sleep 1
        click_where_it_rests_closes "$chooser" 455 476
    fi

    step "Load a store of two Pilos: the match dialog, cancelled"
    # The demo store with its Pilo's snapshot twice: which snapshot is the Pilo's
    # is asked.
    store="$home/two-pilos.xml"
    awk '/VorlSnapshotIndex="2"/ { copy = 1 } copy { pilo = pilo $0 "\n" } copy && /<\/VorlSnapshot>/ { copy = 0 }
        /<\/OrvaneData>/ { sub (/VorlSnapshotIndex="2"/, "VorlSnapshotIndex=\"5\"", pilo); printf "%s", pilo }
        { print }' "$(dirname "$0")/../stores/fixtures/demo-store.xml" > "$store"
    open_load_chooser
    height=$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: [0-9]*x//p')
    # The file name field, above the bottom row of buttons; the first Return
    # may only open the file's folder.
    xdotool mousemove --window "$dialog" 300 $((height - 63)) sleep 0.2 click 1 sleep 0.2 key ctrl+a \
        type --delay 5 "$store"
    xdotool key Return sleep 1
    viewable "$dialog" && xdotool key Return
    if dialog_shows "Units And Recall Stores" 602x338; then
        shot 05-match-dialog
        match_height=$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: [0-9]*x//p')
        xdotool mousemove --window "$dialog" 519 $((match_height - 46)) sleep 1 # Cancel: 64 x 24 at (486, height - 58)
        click_where_it_rests_closes "Units And Recall Stores" 519 $((match_height - 46))
    fi

    step "the Mavn's Direct Output Controls, and its question at CLOSE"
    rack_menu_item 1 2 # the Mavn "CUTS": Rename Unit, Direct Out Ctrls
    if dialog_shows "Direct Output Controls" 1036x276; then
        panel=$dialog
        # PRE of channel 1 (40 x 40 at (88, 40)): a change not yet set, so CLOSE
        # asks.
        xdotool mousemove --window "$panel" 108 60 sleep 0.3 click 1 sleep 0.5
        xdotool mousemove --window "$panel" 624 220 sleep 0.3 click 1 # CLOSE: 120 x 24 at (564, 208)
        if dialog_shows "Orvane Info" 452x208; then
            question=$dialog
            shot 06-question
            # A click on the main window beside both (its toolbar below Exit).
            click_beside_dialog "Orvane Info" 60 620 "$panel"
            above_main=no above_panel=no
            "$tools/orvane_xwatch" above "$question" "$win" && above_main=yes
            "$tools/orvane_xwatch" above "$question" "$panel" && above_panel=yes
            shot 07-question-after-click
            echo "Orvane Info under $wm: after a click on the main window, above the main window: $above_main, above the Direct Output Controls: $above_panel"
            check "after a click on the main window, the question is not above it" [ $above_main = yes ]
            check "after a click on the main window, the question is not above the Direct Output Controls" [ $above_panel = yes ]
            xdotool mousemove --window "$question" 182 156 sleep 1 # OK: 56 x 24 at (153, 144)
            click_where_it_rests_closes "Orvane Info" 182 156
            panel_gone () { ! viewable "$panel"; }
            wait_for 10 panel_gone
            check "OK at the question did not close the Direct Output Controls" panel_gone
        fi
        # Measuring, what is still open goes by Escape (the panel's closes it
        # without asking).
        for window in "${question:-}" "$panel"; do
            [ -n "$window" ] && viewable "$window" && xdotool key Escape sleep 1
        done
    fi

    main_after=$(corner)
    echo "$wm: the main window at $main_place before the dialogs, at $main_after after them"
    check "the main window moved from $main_place to $main_after while the dialogs came and went" [ "$main_after" = "$main_place" ]
}

# spectrwm tiles the main window in the large layout, where the rack menus
# lie elsewhere: the warning alone there.
[ "$wm" = spectrwm ] || dialogs_tour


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
    [ "$mode" = tile ] || check "before Size: the window is $now" agreeing "$now"
    for ((i = 1; i <= clicks; i++)); do
        # The Size button where the layout on screen has it.
        layout=$(drawn_layout)
        [ "$layout" = small ] || [ "$layout" = large ] || layout=${now#* } layout=${layout%% *}
        if [ "$mode" = tile ]; then
            to=$now
        elif [ "$mode" = toggle ]; then
            if [ "$layout" = small ]; then to=$large_state; else to=$small_state; fi
        elif [ "$(geometry)" = 2001x999 ]; then
            to=$large_state
        else
            to=$small_state
        fi
        click_size_button "$layout"
        # Nothing is to change: give the click time to change something.
        [ "$mode" = tile ] && sleep 1.5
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

step "at rest after the dialogs"
at_rest "after the dialogs"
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
elif [ "$wm" = spectrwm ]; then
    # The window stays in its tile, and Size changes nothing there.
    click_size "$clicks" tile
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
