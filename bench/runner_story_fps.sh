#!/usr/bin/env bash
# The whole story (tests/runner/whole_story.txt, about 289,000 frames) played by the runner:
# frames a second of each run, alternating with a reference runner that does the same work
# (an older build of tesvi_run, e.g. the main branch's), each on a fresh copy of the game
# folder. The final states (--state) of the two must be byte-identical; the script fails
# when they differ.
# Usage: bench/runner_story_fps.sh GAME_FOLDER RUNNER [REFERENCE_RUNNER] [ROUNDS]
set -euo pipefail

game_dir=${1:?usage: runner_story_fps.sh GAME_FOLDER RUNNER [REFERENCE_RUNNER] [ROUNDS]}
runner=${2:?usage: runner_story_fps.sh GAME_FOLDER RUNNER [REFERENCE_RUNNER] [ROUNDS]}
reference=${3:-}
rounds=${4:-3}
script="$(cd "$(dirname "$0")/.." && pwd)/tests/runner/whole_story.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: prints "FRAMES SECONDS" and leaves the state in $work/NAME.json.
play() {
  local binary=$1 name=$2
  rm -rf "$work/game"
  cp -r "$game_dir" "$work/game"
  rm -f "$work"/game/save*.dat
  local start end
  start=$(date +%s%N)
  "$binary" "$work/game" --script "$script" --state "$work/$name.json" >/dev/null
  end=$(date +%s%N)
  local frames
  frames=$(sed -n 's/^{"frame":\([0-9]*\),.*/\1/p' "$work/$name.json")
  echo "$((frames + 1)) $(echo "($end - $start) / 1000000000" | bc -l)"
}

report() {
  local label=$1 frames seconds
  read -r frames seconds
  printf '%-10s %d frames in %6.2f s: %8.0f frames/s\n' "$label" "$frames" "$seconds" "$(echo "$frames / $seconds" | bc -l)"
}

for ((round = 1; round <= rounds; ++round)); do
  play "$runner" runner | report runner
  if [ -n "$reference" ]; then
    play "$reference" reference | report reference
    if ! cmp -s "$work/runner.json" "$work/reference.json"; then
      echo "FAIL: the final states differ"
      exit 1
    fi
  fi
done
