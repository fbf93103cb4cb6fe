#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for the given number of seconds.
# Usage: scripts/fuzz.sh [seconds] [harness-name...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
scripts/deps.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for h in build/fuzz/fuzz/fuzz_*; do [ -x "$h" ] && harnesses+=("$(basename "$h")"); done
fi
for name in "${harnesses[@]}"; do
  corpus=fuzz/corpus/${name#fuzz_}
  work=build/fuzz/work/$name
  mkdir -p "$work" fuzz/findings
  extra=()
  [ -f "fuzz/${name#fuzz_}.dict" ] && extra+=("-dict=fuzz/${name#fuzz_}.dict")
  echo "== $name for ${seconds}s"
  "build/fuzz/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=5 \
    -artifact_prefix=fuzz/findings/ "${extra[@]}" "$work" "$corpus" 2>&1 | tail -n 3
done
