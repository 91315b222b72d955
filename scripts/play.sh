#!/usr/bin/env bash
# Builds the game and its sample data, then starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
cmake --preset release -DTESVI_TESTS=OFF -DTESVI_BENCH=OFF >/dev/null
cmake --build --preset release -j "$(nproc)"
cd build/release/game
exec ./tesvi
