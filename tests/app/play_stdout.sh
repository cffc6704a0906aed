#!/usr/bin/env bash
# ./play's stdout is the game's own output: the installer's and the build's progress go to stderr.
# Runs a copy of the script beside stand-ins for the installer, cmake and the game.
# usage: play_stdout.sh <source root>
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tools" "$work/bin" "$work/build/release/app"
cp "$src/play" "$work/play"
printf '#!/bin/sh\necho "Installing: nothing really"\n' >"$work/tools/install-deps.sh"
printf '#!/bin/sh\necho "[1/2] Building CXX object app/main.cpp.o"\necho "-- Configuring done"\n' >"$work/bin/cmake"
printf '#!/bin/sh\necho "tenors headless: the summary $*"\n' >"$work/build/release/app/tenors"
chmod +x "$work/play" "$work/tools/install-deps.sh" "$work/bin/cmake" "$work/build/release/app/tenors"

out=$(PATH="$work/bin:$PATH" "$work/play" --headless --frames 3 2>"$work/stderr")
expected="tenors headless: the summary --headless --frames 3"
if [ "$out" != "$expected" ]; then
  echo "stdout of ./play was:"
  echo "$out"
  echo "expected only: $expected"
  exit 1
fi
grep -q "Building CXX object" "$work/stderr" || { echo "the build's progress went nowhere"; exit 1; }
grep -q "Installing:" "$work/stderr" || { echo "the installer's line went nowhere"; exit 1; }
echo "play: stdout holds the game's output only"
