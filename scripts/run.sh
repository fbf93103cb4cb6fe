#!/usr/bin/env bash
# Builds a Release build and starts the editor. Without an argument it opens the sample course
# examples/heathmoor.pvs with its aerial imagery added; with a course file it opens that file.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target holmark
if [ $# -eq 0 ]; then
  set -- examples/heathmoor.pvs --imagery examples/heathmoor-imagery.tif
fi
exec build/release/src/qt/holmark "$@"
