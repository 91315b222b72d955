#!/usr/bin/env bash
# The real game under an X server opens on its title: the logo as the runner draws it from
# the sample data, and Z on new game reaches the field, whose picture around the player is
# the runner's too. Runs in a copy of the game folder. Skipped without a display or data.
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: title_e2e_test.sh GAME_FOLDER RUNNER PICTURE_TOOL}
runner=${2:?}
picture=${3:?}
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

make_title_references

(cd "$work/game" && exec ./tesvi) >"$work/game.log" 2>&1 &
game_pid=$!
wait_for_game_window "$work/game.log"
focus_game_window
start_new_game_from_title

close_game_with_esc
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"
if grep -E '^\[(Message|Error)\]' "$work/game.log"; then fail "a message was shown"; fi
echo "the title showed its logo; Z on new game reached the field"
