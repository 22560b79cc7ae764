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
# The end-to-end tests (label e2e) spend most of their time waiting on the
# program, the window manager and the display, each on a display of its own:
# they all run at once, beside the others, which run one more than cores.
# Their output follows once both are done. Under a sanitizer the program is
# several times slower and the other tests keep every core busy for long:
# beside them the end-to-end tests would run out of time, so there they run
# after them. The test executables are asked for their tests first, once
# (each ctest would otherwise write the lists while the other reads them).
xvfb-run -a -s "-screen 0 2560x1440x24 -noreset" ctest -N > /dev/null
e2e_log="$PWD/e2e-tests.log"
beside=yes
if grep -qE '^ORVANE_(ASAN|TSAN):BOOL=ON$' CMakeCache.txt; then
  beside=no
fi
PATH="$choosers:$PATH" WAITING_CHOOSERS_LOG="$chooser_log" xvfb-run -a -s "-screen 0 2560x1440x24 -noreset" \
  bash -c 'e2e () { ctest --output-on-failure --timeout 600 -L e2e -j 32 > "$1" 2>&1; }
    status=0
    if [ "$3" = yes ]; then
      e2e "$1" & e2e=$!
    fi
    ctest --output-on-failure --timeout 600 -LE e2e -j "$2" || status=1
    if [ "$3" = yes ]; then
      wait "$e2e" || status=1
    else
      e2e "$1" || status=1
    fi
    cat "$1"
    exit "$status"' tests "$e2e_log" "$(($(nproc) + 1))" "$beside" || status=$?
if [ -s "$chooser_log" ]; then
  echo "FAIL: tests reached a desktop file chooser instead of the framework's own:" >&2
  cat "$chooser_log" >&2
  pkill -f "$choosers/" || true
  status=1
fi
exit "$status"
