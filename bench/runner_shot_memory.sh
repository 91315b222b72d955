#!/usr/bin/env bash
# The runner's peak memory (maximum resident set) and time over FRAMES frames of the whole
# story: with --shot (the picture of the last frame through the offscreen OpenGL device)
# alternating with the same run without it, each on a fresh copy of the game folder.
# Needs GNU time (/usr/bin/time).
# Usage: bench/runner_shot_memory.sh GAME_FOLDER RUNNER [FRAMES] [ROUNDS]
set -euo pipefail

game_dir=${1:?usage: runner_shot_memory.sh GAME_FOLDER RUNNER [FRAMES] [ROUNDS]}
runner=${2:?usage: runner_shot_memory.sh GAME_FOLDER RUNNER [FRAMES] [ROUNDS]}
frames=${3:-1500}
rounds=${4:-3}
[ -x /usr/bin/time ] || { echo "FAIL: needs GNU time at /usr/bin/time"; exit 1; }
script="$(cd "$(dirname "$0")/.." && pwd)/tests/runner/whole_story.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {
  local label=$1
  shift
  rm -rf "$work/game"
  cp -r "$game_dir" "$work/game"
  rm -f "$work"/game/save*.dat
  /usr/bin/time -o "$work/time.txt" -f '%M %e' "$runner" "$work/game" --script "$script" --frames "$frames" "$@" >/dev/null
  local kilobytes seconds
  read -r kilobytes seconds <"$work/time.txt"
  printf '%-9s %d frames: peak %5d MB, %5.2f s\n' "$label" "$frames" "$((kilobytes / 1024))" "$seconds"
}

for ((round = 1; round <= rounds; ++round)); do
  measure "--shot" --shot "$work/picture.png"
  [ -s "$work/picture.png" ] || { echo "FAIL: no picture"; exit 1; }
  measure "no shot"
done
