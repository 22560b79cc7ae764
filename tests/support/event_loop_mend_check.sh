#!/usr/bin/env bash
# The build mends the framework's Linux event loop only in the source it was
# written for: configured against a copy of the framework whose event loop
# differs by one character, it must stop with a message that says so; against
# the unchanged copy it must mend it.
#
#   event_loop_mend_check.sh <cmake> <repository> <framework modules folder>
set -uo pipefail
cmake=$1 repo=$2 modules=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/modules/juce_events/native" "$work/project"
cp "$modules/juce_events/juce_events.cpp" "$work/modules/juce_events/"
cp "$modules/juce_events/native/juce_linux_Messaging.cpp" "$work/modules/juce_events/native/"
cat > "$work/project/CMakeLists.txt" << CMAKE
cmake_minimum_required(VERSION 3.22)
project(mend_check NONE)
set(JUCE_MODULES_DIR $work/modules)
include($repo/cmake/JuceEventLoopMend.cmake)
set(sources \${JUCE_MODULES_DIR}/juce_events/juce_events.cpp)
orvane_mend_juce_event_loop(sources)
message(STATUS "sources: \${sources}")
CMAKE

"$cmake" -S "$work/project" -B "$work/same" > "$work/same.log" 2>&1 || {
    cat "$work/same.log"
    echo "FAIL: the unchanged event loop was not mended"
    exit 1
}
grep -q "stillRegistered (fn)" "$work/same/juce-mended/juce_events/native/juce_linux_Messaging.cpp" || {
    echo "FAIL: the mended copy does not hold the mend"
    exit 1
}
grep -q "sources: $work/same/juce-mended/juce_events/juce_events.cpp" "$work/same.log" || {
    cat "$work/same.log"
    echo "FAIL: the framework's sources do not name the mended copy"
    exit 1
}

sed -i 's/callbackStorage.clear();/callbackStorage.clear(); /' "$work/modules/juce_events/native/juce_linux_Messaging.cpp"
if "$cmake" -S "$work/project" -B "$work/other" > "$work/other.log" 2>&1; then
    echo "FAIL: a changed event loop was configured without a word"
    exit 1
fi
# CMake folds the message's lines.
tr -s ' \n' '  ' < "$work/other.log" | grep -q "is not the file this build mends" || {
    cat "$work/other.log"
    echo "FAIL: the configure step failed, but not for the changed event loop"
    exit 1
}
echo "PASS: the unchanged event loop is mended, a changed one stops the build"
