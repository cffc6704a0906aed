#!/usr/bin/env bash
# Builds the remote-configuration reader fuzz target with clang (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for a few seconds from the seed files.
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

mkdir -p "$work/corpus"
bin="$work/remote_config_fuzz"
if ! "$clang" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$src" "$src/services/RemoteConfigDocument.cpp" "$src/tests/services_promo/fuzz/RemoteConfigFuzz.cpp" \
    -o "$bin" 2>"$work/build.log"; then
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
  -artifact_prefix="$work/" "$work/corpus" "$src/tests/services_promo/fuzz/seeds"
