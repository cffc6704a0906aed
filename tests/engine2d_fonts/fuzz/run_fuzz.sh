#!/usr/bin/env bash
# Builds the font fuzz target with clang (libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs it for a few seconds from the seed files.
# usage: run_fuzz.sh <source root> <work folder> [seconds]
# Exits 77 (reported as skipped) when no clang with libFuzzer is installed.
set -euo pipefail
src=$1
work=$2
seconds=${3:-5}

clang=""
for c in clang++-14 clang++; do
  if command -v "$c" >/dev/null 2>&1; then clang=$c; break; fi
done
if [ -z "$clang" ]; then
  echo "no clang++ found: the fuzz target is not run"
  exit 77
fi

mkdir -p "$work/corpus" "$work/obj"
bin="$work/font_parser_fuzz"
# The parser, the font and sprite engines that lay its glyphs out into a mesh, and the engine core they
# stand on; built once and again only when a source or header changed (make with clang's dependency files).
# The video player is a library of its own (it needs FFmpeg), not part of the core.
sources=()
for s in "$src"/platform/core/*.cpp; do
  [ "$(basename "$s")" = VideoPlayer.cpp ] || sources+=("$s")
done
sources+=("$src"/engine2d/{FFontParser,FFontEngine,FSpriteEngine,FSpriteLinks,FTweener}.cpp
          "$src/tests/engine2d_fonts/fuzz/FontParserFuzz.cpp")
cxx="$clang"
if command -v ccache >/dev/null 2>&1; then cxx="ccache $clang"; fi
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I $src"
{
  echo "objs :="
  for s in "${sources[@]}"; do
    o="$work/obj/$(basename "${s%.cpp}").o"
    echo "objs += $o"
    printf '%s: %s\n\t%s %s -MMD -MP -c %s -o %s\n' "$o" "$s" "$cxx" "$flags" "$s" "$o"
  done
  printf '%s: $(objs)\n\t%s %s $(objs) -o %s -lpthread\n' "$bin" "$cxx" "$flags" "$bin"
  echo "-include $work/obj/*.d"
} >"$work/Makefile"
if ! make -s -f "$work/Makefile" -j 4 "$bin" 2>"$work/build.log"; then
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
