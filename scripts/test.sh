#!/usr/bin/env bash
# One command on a fresh machine: installs what is needed, builds, and runs
# every test under a virtual X display. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Every source and header of the project follows .clang-format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
BUILD_DIR=${BUILD_DIR:-build}
BUILD_DIR="$BUILD_DIR" scripts/build.sh "$@"
cd "$BUILD_DIR"
# -noreset: test processes connect and disconnect all the time; without it
# the server resets whenever the last one leaves, and a process that connects
# during that reset loses the window-manager atoms it has just created.
xvfb-run -a -s "-screen 0 2560x1440x24 -noreset" \
  ctest --output-on-failure --timeout 600 -j "$(nproc)"
