#!/usr/bin/env bash
# One command on a fresh machine: installs what is needed, builds and starts
# Orvane on the attached racks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
BUILD_DIR="$BUILD_DIR" scripts/build.sh
# No Vorl rack attached (USB vendor 04d8): run against the demo set of
# virtual racks instead, preloaded in front of the system hidapi.
if ! grep -qsix '04d8' /sys/bus/usb/devices/*/idVendor; then
    cmake --build "$BUILD_DIR" --target orvane_vrack_preload
    ABS_BUILD=$(cd "$BUILD_DIR" && pwd)
    [ -p "$ABS_BUILD/vrack-control" ] || mkfifo "$ABS_BUILD/vrack-control"
    echo "No Vorl rack attached: using virtual racks (demo set virtualracks/demo-racks.ini)."
    echo "  Received reports: $ABS_BUILD/vrack-received.log"
    echo "  Knob commands:    echo 'turn 2 0 200' > $ABS_BUILD/vrack-control   (virtualracks/README.md)"
    exec env VRACK_CONFIG="$PWD/virtualracks/demo-racks.ini" \
        VRACK_LOG="$ABS_BUILD/vrack-received.log" \
        VRACK_CONTROL="$ABS_BUILD/vrack-control" \
        LD_PRELOAD="$ABS_BUILD/virtualracks/liborvane_vrack_preload.so" \
        "$BUILD_DIR/app/Orvane"
fi
exec "$BUILD_DIR/app/Orvane"
