#!/usr/bin/env bash
# The unchanged Orvane binary while knobs turn in its editors, on the demo
# set of virtual racks: per-thread CPU (as a share of one core), knob-to-screen
# latency and resident memory.
#   bench/editor_cpu.sh [build-dir] [case-regex]
# Cases are <editor>-<size>-<drawing>: editor zund, mavn, pilo, tosk, drov
# (one pot turning) or mavn18 (all 18 Mavn faders), size small or large,
# drawing gl (Graphics Acceleration on) or fw (the framework's looks), e.g.
# "tosk-large-fw" or "mavn18-.*-gl"; every case by default.
#
# It runs on an X server of its own (xvfb-run), loads the racks' state
# through the home screen's Save and Load (the framework's file chooser),
# opens each editor from its unit list with real X input (xdotool) and, per
# case, presses Start and lets bench/KnobProbe.cpp (built on the fly) hold
# the pot still ("nothing moving"), turn it through the racks' control FIFO at
# their report rate (one `knob` command every 20 ms), and step it while
# reading the screen back to time the first changed pixel of the knob. Memory
# (VmRSS, anonymous) is printed at each step: home, each editor opened, each
# size. Not a test: the figures depend on the machine and its load.
#
# Environment: STILL_S (2), MOVE_S (4) seconds of the two CPU phases; PROBES
# (10) latency samples per case; OUT, a folder that keeps every raw figure;
# RACKS, the virtual racks' preload library (the build's own by default; give
# the same one to two builds that are compared, so both see the same racks).
# A full sweep takes about seven minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${1:-build}" && pwd)
RACKS=$(realpath "${RACKS:-$BUILD/virtualracks/liborvane_vrack_preload.so}")
FILTER=${2:-.*}
if [ -z "${ORVANE_BENCH_DISPLAY:-}" ]; then
    # Large enough that the large window (2001 x 999) lies on screen wherever
    # it is placed: pixels off screen cannot be read back.
    ORVANE_BENCH_DISPLAY=1 exec xvfb-run -a -s "-screen 0 3840x2160x24 -noreset" "$0" "$BUILD" "$FILTER"
fi
STILL_S=${STILL_S:-2} MOVE_S=${MOVE_S:-4} PROBES=${PROBES:-10}
for tool in xdotool c++; do
    command -v "$tool" > /dev/null || { echo "$tool is needed (scripts/setup.sh installs it)" >&2; exit 1; }
done

scratch=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$scratch"' EXIT
out=${OUT:-$scratch/out}
mkdir -p "$out" "$scratch/home" "$scratch/store"
c++ -std=c++17 -O2 -Wall -Wextra -o "$scratch/knob_probe" bench/KnobProbe.cpp -lXext -lX11

# Waits until the command succeeds, at most $1 seconds.
wait_for ()
{
    local limit=$1
    shift
    local end=$((SECONDS + limit))
    until "$@" > /dev/null 2>&1; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}
fail () { echo "editor_cpu: $*" >&2; exit 1; }

fifo=$scratch/control
mkfifo "$fifo"
log=$scratch/vrack.log
# As the end-to-end tests start it: its PATH is an empty folder, so it opens
# the framework's own file chooser, which this drives, whatever the machine
# has installed (zenity, kdialog).
mkdir -p "$scratch/no-programs"
HOME=$scratch/home PATH="$scratch/no-programs" VRACK_CONFIG="$PWD/virtualracks/demo-racks.ini" VRACK_LOG="$log" \
    VRACK_CONTROL="$fifo" LD_PRELOAD="$RACKS" "$BUILD/app/Orvane" > "$out/orvane.log" 2>&1 &
pid=$!
echo "$pid" > "$out/pid"
main_window () { xdotool search --onlyvisible --name '^Orvane( - .*)?$' | head -1; }
wait_for 30 main_window || fail "the main window did not appear"
win=$(main_window)
wait_for 30 grep -q ' 00 07 ' "$log" || fail "no rack was scanned"
sleep 2

memory ()
{
    awk -v step="$1" '/^VmRSS/ { r = $2 } /^RssAnon/ { a = $2 }
        END { printf "memory %-24s VmRSS %6.1f MB  anonymous %6.1f MB\n", step, r / 1024, a / 1024 }' "/proc/$pid/status"
}
click () { xdotool mousemove --window "$win" "$1" "$2" sleep 0.1 click 1; }
knobs () { printf '%s\n' "$@" > "$fifo"; }

# Each editor's rack, the pot turned (knob index), its place in the unit
# lists (rack order) and the values: stored 60, turned between 120 and 230.
declare -A rack=([zund]=MIXBUS [mavn]=CUTS [pilo]=EQ2 [tosk]=VOX [drov]=COMP)
declare -A pot=([zund]=0 [mavn]=0 [pilo]=0 [tosk]=0 [drov]=2) # the Drov's attack pot: the others are stepped
editors=(zund mavn pilo tosk drov)
stored=60 low=120 high=230
mavn_all () { for k in $(seq 0 17); do echo "$1 $2 $k $3"; done; }
knob_args ()
{
    if [ "$1" = mavn18 ]; then
        for k in $(seq 0 17); do echo "--knob ${rack[mavn]}:$k:$low:$high"; done
    else
        echo "--knob ${rack[$1]}:${pot[$1]}:$low:$high"
    fi
}

# A store of the racks as they are, with every turned pot at the stored value.
for e in zund pilo tosk drov; do knobs "knob ${rack[$e]} ${pot[$e]} $stored"; done
knobs "$(mavn_all knob "${rack[mavn]}" $stored)"
sleep 0.5
store=$scratch/store/bench.xml
choose_file ()
{
    local dialog
    wait_for 10 xdotool search --onlyvisible --name "^$1 - " || fail "the $1 chooser did not open"
    dialog=$(xdotool search --onlyvisible --name "^$1 - " | head -1)
    local height
    height=$(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: [0-9]*x//p')
    # The file name field, above the bottom row of buttons.
    xdotool mousemove --window "$dialog" 300 $((height - 63)) sleep 0.2 click 1 sleep 0.2 key ctrl+a \
        type --delay 5 "$store"
    xdotool key Return
    sleep 1
    # The first Return may only open the file's folder.
    if xdotool search --onlyvisible --name "^$1 - " > /dev/null 2>&1; then
        xdotool key Return
    fi
    wait_for 10 sh -c "! xdotool search --onlyvisible --name '^$1 - '" || fail "the $1 chooser did not close"
}

memory "home"
click 60 250 # Save
choose_file Save
wait_for 20 test -s "$store" || fail "the store was not saved"

selected () { grep -qE "^($FILTER)\$" <<< "$1"; }
# Whether any case of these kinds (editor or mavn18) is selected with this drawing.
wanted ()
{
    local drawing=$1 what size
    shift
    for what in "$@"; do
        for size in small large; do selected "$what-$size-$drawing" && return 0; done
    done
    return 1
}

printf '%-18s %7s %7s %7s %9s %13s %13s %13s\n' case still% move% msg% gl+rast% "any p50/p95" "pot p50/p95" \
    "big p50/p95"
run_case ()
{
    local name=$1 what=$2 start_x=$3 start_y=$4
    local -a args
    read -r -a args <<< "$(knob_args "$what" | tr '\n' ' ')"
    # The pot at the start of its turn, then Start.
    if [ "$what" = mavn18 ]; then knobs "$(mavn_all knob "${rack[mavn]}" $low)"; else
        knobs "knob ${rack[$what]} ${pot[$what]} $low"
    fi
    sleep 0.3
    click "$start_x" "$start_y"
    sleep 1
    "$scratch/knob_probe" --window "$win" --pid "$pid" --fifo "$fifo" "${args[@]}" --still "$STILL_S" \
        --move "$MOVE_S" --probes "$PROBES" > "$out/$name.txt" || echo "$name: the probe failed" >&2
    click "$start_x" "$start_y" # Stop
    sleep 0.7
    awk -v name="$name" '
        $1 == "cpu" && $3 == "all" { all[$2] = $4 }
        $1 == "cpu" && $2 == "move" && $3 == "Orvane" { msg = $4 }
        $1 == "cpu" && $2 == "move" && ($3 ~ /^OpenGL/ || $3 ~ /^llvmpipe/) { gl += $4 }
        $1 == "lat" { lat[$2] = sprintf ("%5.0f/%-5.0f", $3, $4) }
        END {
            printf "%-18s %7.2f %7.2f %7.2f %9.2f %13s %13s %13s\n", name, all["still"], all["move"], msg, gl,
                lat["any"], ("small" in lat) ? lat["small"] : "-", ("large" in lat) ? lat["large"] : "-"
        }' "$out/$name.txt"
}

current=-1 # the unit list entry shown
accelerated=1
for drawing in gl fw; do
    wanted "$drawing" "${editors[@]}" mavn18 || continue
    want=$([ "$drawing" = gl ] && echo 1 || echo 0)
    if [ "$want" != "$accelerated" ]; then
        click 725 638 # "Graphics Acceleration", small home screen
        accelerated=$want
        sleep 0.5
    fi
    click 60 150 # Load
    choose_file Load
    sleep 2
    current=0 # the first entry's editor opens
    for i in "${!editors[@]}"; do
        e=${editors[$i]}
        kinds=("$e")
        [ "$e" = mavn ] && kinds+=(mavn18)
        wanted "$drawing" "${kinds[@]}" || continue
        if [ "$i" != "$current" ]; then
            click 205 12 # the unit list, small layout
            sleep 0.5
            for ((n = current; n < i; n++)); do xdotool key Down sleep 0.1; done
            xdotool key Return
            current=$i
            sleep 2
        fi
        memory "$e open ($drawing)"
        for size in small large; do
            if [ "$size" = large ]; then
                click 60 350 # Size
                sleep 2
                memory "$e large ($drawing)"
                sx=90 sy=75
            else
                sx=60 sy=50
            fi
            for what in "${kinds[@]}"; do
                selected "$what-$size-$drawing" && run_case "$what-$size-$drawing" "$what" "$sx" "$sy"
            done
            if [ "$size" = large ]; then
                click 90 525 # Size, large layout
                sleep 2
            fi
        done
    done
    click 60 150 # Home
    sleep 4 # what the editors let go of goes within a few seconds
    memory "home again ($drawing)"
done
memory "end"
