#!/usr/bin/env bash
# Builds a Release build and starts the program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target holmark-cli
exec build/release/src/cli/holmark-cli "$@"
