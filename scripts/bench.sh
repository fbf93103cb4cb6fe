#!/usr/bin/env bash
# Builds a Release build and runs every benchmark. Extra arguments go to each benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."

# The OSM and GIS tools are only the peers bench_whole_processes compares with.
scripts/deps.sh osmium-tool gdal-bin
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
