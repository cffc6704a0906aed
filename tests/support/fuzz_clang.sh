# Sourced by the fuzz runners (tests/*/fuzz/run_fuzz.sh): sets `clang` to the first clang++ found, or
# exits 77 (reported as skipped) when there is none.
clang=""
for c in clang++-14 clang++; do
  if command -v "$c" >/dev/null 2>&1; then clang=$c; break; fi
done
if [ -z "$clang" ]; then
  echo "no clang++ found: the fuzz target is not run"
  exit 77
fi
