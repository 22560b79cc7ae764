# What the end-to-end scripts share: their own virtual X display, with or
# without a window manager, the unchanged Orvane binary on the preloaded
# virtual racks, waits for conditions, screenshots and real X input
# (xdotool). Sourced by a script that has set
#   orvane preload racks out wm
# and, for the screen size, optionally screen (default 2560x1440). wm is one
# of openbox, i3, bspwm, xmonad, herbstluftwm, spectrwm, twm, awesome,
# refusing (the tests' own window manager that refuses every resize, in the
# folder tools) or bare (none).

mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log

# A failing step leaves a screenshot of the display as it was then.
fail ()
{
    echo "FAIL: $*" >&2
    [ -n "${display:-}" ] && import -display "$display" -window root "$out/99-failed.png" 2> /dev/null
    exit 1
}
step () { echo "-- $*"; }

pids=()
cleanup ()
{
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2> /dev/null
    done
    wait 2> /dev/null
    [ -n "${home:-}" ] && rm -rf "$home"
    [ -n "${wm_home:-}" ] && rm -rf "$wm_home"
}
trap cleanup EXIT

case "$wm" in
    openbox | i3 | bspwm | xmonad | herbstluftwm | spectrwm | twm | awesome) wm_program=$wm ;;
    refusing) wm_program="$tools/orvane_refusing_wm" ;;
    bare) wm_program= ;;
    *) fail "unknown window manager $wm" ;;
esac
for tool in Xvfb xdotool xprop xdpyinfo import convert $wm_program; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# Waits until the command succeeds, at most $1 seconds. Every step waits for
# what it needs this way, with limits a busy machine does not come near:
# never a fixed pause before a check or an input that depends on it.
wait_for ()
{
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" > /dev/null 2>&1; do
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

# A display of our own, so other tests' windows and focus never mix with ours.
# The server picks a free display number itself and writes it to a file; the
# file of an earlier run goes first, or its number (of a display long gone)
# would be read before the new server has written its own.
rm -f "$out/display"
Xvfb -displayfd 3 -screen 0 "${screen:-2560x1440}x24" -nolisten tcp -noreset 3> "$out/display" > "$out/xvfb.log" 2>&1 &
pids+=($!)
wait_for 30 grep -qE '^[0-9]+$' "$out/display" || fail "no virtual X display could be started"
display=":$(head -1 "$out/display")"
wait_for 30 xdpyinfo -display "$display" || fail "the virtual X display $display does not answer"
export DISPLAY=$display
unset XAUTHORITY

# The window manager, with a home and a configuration of its own; the
# display is its once it has announced itself (EWMH's supporting window) or,
# for xmonad and twm, which announce nothing, once it holds the root window's
# substructure redirection.
wm_home=$(mktemp -d)
case "$wm" in
    openbox) openbox --sm-disable > "$out/wm.log" 2>&1 & ;;
    i3)
        # No bar, no wizard: a floating or tiled window and nothing else.
        printf '%s\n' '# i3 config file (v4)' 'font pango:monospace 8' > "$wm_home/i3.config"
        HOME="$wm_home" i3 -c "$wm_home/i3.config" > "$out/wm.log" 2>&1 &
        ;;
    bspwm)
        printf '%s\n' '#!/bin/sh' 'bspc monitor -d one' > "$wm_home/bspwmrc"
        chmod +x "$wm_home/bspwmrc"
        HOME="$wm_home" bspwm -c "$wm_home/bspwmrc" > "$out/wm.log" 2>&1 &
        ;;
    xmonad) HOME="$wm_home" xmonad > "$out/wm.log" 2>&1 & ;;
    # Its default configuration (the system's autostart): a home of its own
    # holds none.
    herbstluftwm) HOME="$wm_home" XDG_CONFIG_HOME="$wm_home/.config" herbstluftwm > "$out/wm.log" 2>&1 & ;;
    # twm's own configuration asks a person to place each new window; its
    # fonts are the server's (xfonts-base).
    twm)
        printf '%s\n' RandomPlacement NoGrabServer > "$wm_home/twmrc"
        HOME="$wm_home" LC_ALL=C twm -f "$wm_home/twmrc" > "$out/wm.log" 2>&1 &
        ;;
    # Their default configurations (the system's): a home of their own holds
    # none.
    spectrwm | awesome) HOME="$wm_home" XDG_CONFIG_HOME="$wm_home/.config" $wm > "$out/wm.log" 2>&1 & ;;
    refusing) "$wm_program" > "$out/wm.log" 2>&1 & ;;
esac
if [ -n "$wm_program" ]; then
    pids+=($!)
    if [ "$wm" = xmonad ] || [ "$wm" = twm ]; then
        wait_for 30 "$tools/orvane_xwatch" wm-running || fail "$wm did not start"
    else
        wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "$wm did not start"
    fi
    # herbstluftwm announces itself before its autostart has set its rules,
    # among them the one that floats a window of one fixed size.
    if [ "$wm" = herbstluftwm ]; then
        wait_for 30 sh -c 'herbstclient list_rules | grep -q fixedsize' || fail "$wm did not run its autostart"
    fi
fi

shot () { import -window root "$out/$1.png" || echo "screenshot $1 failed" >&2; }

# The id of the first visible window titled exactly $2, waiting at most $1
# seconds. A search that a window going away in the middle of it makes fail
# is tried again.
window_named ()
{
    local end=$((SECONDS + $1)) id
    while :; do
        id=$(xdotool search --onlyvisible --name "^$2\$" 2> /dev/null | head -1)
        [ -n "$id" ] && echo "$id" && return 0
        ((SECONDS < end)) || return 1
        sleep 0.2
    done
}

# A home folder of its own (settings, stores) and the racks' log.
home=$(mktemp -d)
settings="$home/.config/Orvane/Orvane.settings"
log="$out/vrack-received.log"

# Orvane's PATH is an empty folder: the framework looks there for the
# desktop's file choosers (zenity, kdialog), finds none and opens its own,
# which the scripts drive, whatever the machine has installed. Not even the
# `which` it looks with is found, so no shell is started (one started under
# a sanitizer's preloaded runtime can crash). Orvane starts no other program
# in these scripts.
no_programs="$home/no-programs"
mkdir -p "$no_programs"

# A damaged settings file in place: UTF-16 with a byte-order mark, a
# processing instruction followed by text inside the root. Orvane sets it
# aside as Orvane.settings.bad and says so in a warning; a copy stays in
# damaged.settings.
damage_settings ()
{
    mkdir -p "$(dirname "$settings")"
    printf '\xff\xfe' > "$settings"
    printf '<PROPERTIES><?x?>b</PROPERTIES>' | iconv -f ASCII -t UTF-16LE >> "$settings"
    cp "$settings" "$out/damaged.settings"
}

# Starts Orvane in the background on the racks; app is its process id.
start_orvane ()
{
    env HOME="$home" PATH="$no_programs" VRACK_CONFIG="$racks" VRACK_LOG="$log" LD_PRELOAD="$preload" \
        "$orvane" > "$out/orvane.log" 2>&1 &
    app=$!
    pids+=($app)
}

# The main window's size as the X server has it, e.g. 1334x666 (win is the
# main window's id).
geometry () { xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p'; }

# Clicks at a point of the main window's client area.
click () { xdotool mousemove --window "$win" "$1" "$2" sleep 0.2 click "${3:-1}"; }

# Waits until Orvane has ended by itself, and checks its exit status.
wait_for_exit ()
{
    local end=$((SECONDS + 60))
    while kill -0 "$app" 2> /dev/null; do
        ((SECONDS < end)) || fail "Orvane did not end after Exit"
        sleep 0.2
    done
    wait "$app" || fail "Orvane ended with status $?"
}

# Which layout is drawn, told by the Size button's icon: the home screen and
# every editor have it at the same place, small 0, 300, 120 x 100 and large
# 0, 450, 180 x 150, and only there. "none" while neither or both show.
drawn_layout ()
{
    import -window "$win" -crop 110x220+0+300 +repage "$out/now.png" 2> /dev/null || return 1
    local small large
    small=$(convert "$out/now.png" -crop 24x24+48+18 +repage -colorspace gray -format '%[fx:minima<0.5]' info:)
    large=$(convert "$out/now.png" -crop 30x30+75+178 +repage -colorspace gray -format '%[fx:minima<0.5]' info:)
    case "$small$large" in
        10) echo small ;;
        01) echo large ;;
        *) echo none ;;
    esac
}

# Clicks the Size button of the layout on screen ($1: small or large).
click_size_button ()
{
    if [ "$1" = small ]; then click 60 350; else click 90 525; fi
}
