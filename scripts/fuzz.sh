#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang and runs each for the given number of seconds, one
# after the other, with inputs of up to 1 MB. Findings land in fuzz/findings/; the script exits
# with status 1 when any harness found one.
# Usage: scripts/fuzz.sh [seconds] [harness-name...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
scripts/deps.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# Undefined behaviour is a finding; tests/ubsan.supp names the reports inside other libraries.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tests/ubsan.supp:${UBSAN_OPTIONS:-}"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for h in build/fuzz/fuzz/fuzz_*; do [ -x "$h" ] && harnesses+=("$(basename "$h")"); done
fi
failed=()
for name in "${harnesses[@]}"; do
  corpus=fuzz/corpus/${name#fuzz_}
  work=build/fuzz/work/$name
  mkdir -p "$work" fuzz/findings
  extra=()
  [ -f "fuzz/${name#fuzz_}.dict" ] && extra+=("-dict=fuzz/${name#fuzz_}.dict")
  echo "== $name for ${seconds}s"
  log=build/fuzz/work/$name.log
  status=0
  "build/fuzz/fuzz/$name" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 \
    -timeout=5 -print_final_stats=1 -artifact_prefix=fuzz/findings/ "${extra[@]}" \
    "$work" "$corpus" >"$log" 2>&1 || status=$?
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|SUMMARY|artifact" "$log" || true
  [ "$status" -eq 0 ] || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "findings in: ${failed[*]}" >&2
  exit 1
fi
