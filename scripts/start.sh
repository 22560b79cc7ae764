#!/usr/bin/env bash
# One command on a fresh machine: installs what is needed, builds and starts
# Orvane on the attached racks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
BUILD_DIR="$BUILD_DIR" scripts/build.sh
exec "$BUILD_DIR/app/Orvane"
