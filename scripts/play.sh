#!/usr/bin/env bash
# Builds the game and its sample data, then starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
cmake --preset release >/dev/null
# The game's target brings its folder along: the sample data, "dir.txt", a first "Game.ini".
cmake --build --preset release --target tesvi -j "${TESVI_JOBS:-$(nproc)}"
cd build/release/game
exec ./tesvi
