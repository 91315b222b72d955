#!/usr/bin/env bash
# The real game under an X server loads every texture of the sample data in its start-up
# pass (the data load's step and the title's 96) without a message, keeps running, and
# closes on Esc. Runs in a copy of the game folder. Skipped without a display or data.
set -euo pipefail
source "$(dirname "$0")/../e2e/game_window_steps.sh"

game_dir=${1:?usage: textures_e2e_test.sh GAME_FOLDER}
skip=77
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run"; exit $skip; }
[ -d "$game_dir/data" ] || { echo "no sample data in $game_dir/data yet"; exit $skip; }
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/deps.sh installs it)"; exit 1; }

copy_game_folder "$game_dir"
fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && cat "$work/game.log"
  exit 1
}

(cd "$work/game" && exec ./tesvi) >"$work/game.log" 2>&1 &
game_pid=$!

wait_for_game_window

# 97 steps at one per frame: a few seconds even on a software renderer.
sleep 10
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during its texture pass"
if grep -E '^\[(Message|Error)\]' "$work/game.log"; then fail "the start-up showed a message"; fi

focus_game_window
close_game_with_esc
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"
if grep -E '^\[(Message|Error)\]' "$work/game.log"; then fail "a message was shown"; fi
echo "every texture loaded without a message; Esc closed the game"
