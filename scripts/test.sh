#!/usr/bin/env bash
# One command on a fresh machine: installs what is needed, builds, and runs
# every test under a virtual X display. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/setup.sh
# Every source and header of the project follows .clang-format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
BUILD_DIR=${BUILD_DIR:-build}
BUILD_DIR="$BUILD_DIR" scripts/build.sh "$@"
cd "$BUILD_DIR"
# The suite runs with stand-ins for the desktop's file choosers (zenity,
# kdialog) first on PATH, each of which waits as the real one waits for a
# person: the tests must not depend on which choosers the machine has. A test
# that reached one would wait until its timeout; the stand-ins' log names it.
choosers="$root/tests/support/waiting-choosers"
chooser_log="$PWD/waiting-choosers.log"
rm -f "$chooser_log"
status=0
# -noreset: test processes connect and disconnect all the time; without it
# the server resets whenever the last one leaves, and a process that connects
# during that reset loses the window-manager atoms it has just created.
# One test more than cores: the end-to-end tests, which go first, spend most
# of their time waiting on the program and the display.
PATH="$choosers:$PATH" WAITING_CHOOSERS_LOG="$chooser_log" xvfb-run -a -s "-screen 0 2560x1440x24 -noreset" \
  ctest --output-on-failure --timeout 600 -j "$(($(nproc) + 1))" || status=$?
if [ -s "$chooser_log" ]; then
  echo "FAIL: tests reached a desktop file chooser instead of the framework's own:" >&2
  cat "$chooser_log" >&2
  pkill -f "$choosers/" || true
  status=1
fi
exit "$status"
