#!/usr/bin/env bash
# Builds the font fuzz target with clang (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs it for a few seconds from the seed files.
# usage: run_fuzz.sh <source root> <work folder> [seconds]
# Exits 77 (reported as skipped) when no clang with libFuzzer is installed.
set -euo pipefail
src=$1
work=$2
seconds=${3:-5}

source "$src/tests/support/fuzz_clang.sh"

mkdir -p "$work/corpus" "$work/objs"
bin="$work/font_parser_fuzz"
# The parser, the font and sprite engines that lay its glyphs out into a mesh, and the engine core they
# stand on (without the video player, which needs the media libraries and nothing here calls); built once
# and again only when a source or header changed (make with clang's dependency files).
sources=()
for s in "$src"/platform/core/*.cpp; do
  [ "$(basename "$s")" = VideoPlayer.cpp ] || sources+=("$s")
done
sources+=("$src"/engine2d/{FFontParser,FFontEngine,FSpriteEngine,FSpriteLinks,FTweener}.cpp
          "$src/tests/engine2d_fonts/fuzz/FontParserFuzz.cpp")
cxx="$clang"
if command -v ccache >/dev/null 2>&1; then cxx="ccache $clang"; fi
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I $src"
# Objects are named relative to the work folder, where make runs: the dependency files name them the same
# way (ccache writes paths under its base folder relative), so a changed header rebuilds what includes it.
{
  echo "objs :="
  for s in "${sources[@]}"; do
    o="objs/$(basename "${s%.cpp}").o"
    echo "objs += $o"
    printf '%s: %s\n\t%s %s -MMD -MP -c %s -o %s\n' "$o" "$s" "$cxx" "$flags" "$s" "$o"
  done
  printf '%s: $(objs)\n\t%s %s $(objs) -o %s -lpthread\n' "$bin" "$cxx" "$flags" "$bin"
  echo "-include objs/*.d"
} >"$work/Makefile"
if ! make -s -C "$work" -f Makefile -j 4 "$bin" 2>"$work/build.log"; then
  if grep -qi "fuzzer" "$work/build.log" && grep -qi "cannot find\|not found\|no such file" "$work/build.log"; then
    cat "$work/build.log"
    echo "clang has no libFuzzer runtime (libclang-rt-14-dev): the fuzz target is not run"
    exit 77
  fi
  cat "$work/build.log"
  exit 1
fi
# The corpus grows in the work folder; the seeds in the source tree are only read.
exec "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=4096 \
  -artifact_prefix="$work/" "$work/corpus" "$src/tests/engine2d_fonts/fuzz/seeds"
