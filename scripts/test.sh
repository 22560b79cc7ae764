#!/usr/bin/env bash
# One command on a fresh machine: installs what is needed, builds, and runs
# every test under a virtual X display. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
BUILD_DIR="$BUILD_DIR" scripts/build.sh "$@"
cd "$BUILD_DIR"
xvfb-run -a -s "-screen 0 2560x1440x24" \
  ctest --output-on-failure --timeout 600 -j "$(nproc)"
