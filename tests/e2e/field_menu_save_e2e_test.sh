#!/usr/bin/env bash
# The real game under an X server: a new game saved from the field menu's save page into its
# first slot, the slot then shown as the runner draws the same save, and "save0001.dat"
# written beside the game; the music volume set on the options page reaches "Game.ini" when
# the game ends. Skipped without a display or data.
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: field_menu_save_e2e_test.sh GAME_FOLDER RUNNER PICTURE_TOOL}
runner=${2:?}
picture=${3:?}
require_display
[ -d "$game_dir/data" ] || { echo "no sample data in $game_dir/data yet"; exit 77; }

copy_game_folder "$game_dir"
fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && cat "$work/game.log"
  exit 1
}
make_title_references
rm -f "$work/game"/save*.dat "$work/reference"/save*.dat

# The runner's picture of the save page right after the first slot was saved: the menu,
# one up to the save page, confirm for the slots, confirm to save.
script="$work/save.txt"
printf '0 -\n70 a\n72 -\n80 up\n82 -\n90 z\n92 -\n120 z\n122 -\n' >"$script"
"$runner" "$work/reference" --start-field --script "$script" --frames 150 \
  --shot "$work/saved_reference.png" || fail "the runner could not draw the save page"
[ -f "$work/reference/save0001.dat" ] || fail "the runner's save page wrote no file"

(cd "$work/game" && exec ./tesvi) >"$work/game.log" 2>&1 &
game_pid=$!
wait_for_game_window "$work/game.log"
focus_game_window
start_new_game_from_title

sleep 1.5  # the new game's player takes his first frames to stand on his cell
xdotool key --clearmodifiers a
sleep 1
xdotool key --clearmodifiers Up
sleep 1
xdotool key --clearmodifiers z
sleep 1
xdotool key --clearmodifiers z
for _ in $(seq 1 100); do
  [ -f "$work/game/save0001.dat" ] && break
  sleep 0.1
done
[ -f "$work/game/save0001.dat" ] || fail "no save0001.dat after the save page's confirm"
[ "$(stat -c %s "$work/game/save0001.dat")" -eq 65536 ] || fail "save0001.dat is not 65,536 bytes"
# The first slot's names and portraits, as the runner shows the same save.
wait_for_picture slot "$work/saved_reference.png" 0.9 304 0 440 90

# Back out to the pages, two up to the options, their music row (four down), right once.
sleep 1
xdotool key --clearmodifiers x
sleep 1
for key in Up Up z Down Down Down Down; do
  xdotool key --clearmodifiers "$key"
  sleep 0.7
done
before=$(od -An -tu1 -j34 -N1 "$work/game/Game.ini" 2>/dev/null | tr -d ' ' || echo none)
xdotool key --clearmodifiers Left
sleep 1
close_game_with_esc
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"
if grep -E '^\[(Message|Error)\]' "$work/game.log"; then fail "a message was shown"; fi
after=$(od -An -tu1 -j34 -N1 "$work/game/Game.ini" | tr -d ' ')
[ "$after" != "$before" ] || fail "the music volume's step stayed $after in Game.ini"
echo "the save page wrote save0001.dat, showed it, and the options reached Game.ini"
