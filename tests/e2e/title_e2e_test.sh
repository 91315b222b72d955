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

# The references: the title once its texture pass is over, and the field of a new game.
cp -r "$work/game" "$work/reference"
"$runner" "$work/reference" --frames 150 --shot "$work/title_reference.png" ||
  fail "the runner could not draw the title"
"$runner" "$work/reference" --start-field --frames 100 --shot "$work/field_reference.png" ||
  fail "the runner could not draw the field"

# The inside of the logo's frame (it covers the scrolling sky) and the player's place.
logo=(432 162 440 106)
player=(592 350 96 128)

(cd "$work/game" && exec ./tesvi) >"$work/game.log" 2>&1 &
game_pid=$!
wait_for_game_window "$work/game.log"
focus_game_window

# The texture pass and the opening of the start window take a few seconds at most, even on
# a software renderer; the logo is there once they are over.
shown=0
for _ in $(seq 1 60); do
  sleep 0.5
  "$picture" shot "$window" "$work/title.png" || fail "no picture of the window"
  share=$("$picture" match "$work/title.png" "$work/title_reference.png" "${logo[@]}")
  if awk -v s="$share" 'BEGIN { exit !(s >= 0.98) }'; then shown=1; break; fi
done
[ "$shown" -eq 1 ] || fail "the title's logo never matched the runner's (last share $share)"
sleep 1  # the start window takes input once it is open

xdotool key --clearmodifiers z
# The window closes in 9 frames and the screen fades out in 51; then the field fades in.
reached=0
for _ in $(seq 1 40); do
  sleep 0.5
  "$picture" shot "$window" "$work/field.png" || fail "no picture of the window"
  share=$("$picture" match "$work/field.png" "$work/field_reference.png" "${player[@]}")
  if awk -v s="$share" 'BEGIN { exit !(s >= 0.9) }'; then reached=1; break; fi
done
[ "$reached" -eq 1 ] || fail "Z on new game did not show the field (last share $share)"

close_game_with_esc
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"
if grep -E '^\[(Message|Error)\]' "$work/game.log"; then fail "a message was shown"; fi
echo "the title showed its logo; Z on new game reached the field"
