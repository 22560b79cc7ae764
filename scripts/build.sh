#!/usr/bin/env bash
# Configures and builds Orvane into build/ (extra arguments go to CMake,
# e.g. -DORVANE_ASAN=ON or -DORVANE_TSAN=ON with BUILD_DIR=build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja "$@"
cmake --build "$BUILD_DIR"
