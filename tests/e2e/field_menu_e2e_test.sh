#!/usr/bin/env bash
# The real game under an X server: from the title to the field, then the field menu's nine
# pages, each with its first window opened, against the runner's pictures of the same
# screens. The pictures stay in $TESVI_E2E_PICTURES when it names a folder. Skipped without
# a display or data.
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: field_menu_e2e_test.sh GAME_FOLDER RUNNER PICTURE_TOOL}
runner=${2:?}
picture=${3:?}
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run"; exit 77; }
[ -d "$game_dir/data" ] || { echo "no sample data in $game_dir/data yet"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/deps.sh installs it)"; exit 1; }

copy_game_folder "$game_dir"
fail() {
  echo "FAIL: $*"
  if [ -n "${TESVI_E2E_PICTURES:-}" ] && [ -d "$TESVI_E2E_PICTURES" ]; then cp "$work"/*.png "$TESVI_E2E_PICTURES"/; fi
  [ -f "$work/game.log" ] && cat "$work/game.log"
  exit 1
}
make_title_references

# The runner's picture of page k with its first window open: the menu at frame 70, k steps
# down, confirm, and 30 frames for the window to open.
for k in $(seq 0 8); do
  script="$work/page$k.txt"
  { echo "0 -"; echo "70 a"; echo "72 -"
    for i in $(seq 1 "$k"); do echo "$((76 + 4 * i)) down"; echo "$((78 + 4 * i)) -"; done
    echo "120 z"; echo "122 -"; } >"$script"
  "$runner" "$work/reference" --start-field --script "$script" --frames 150 \
    --shot "$work/page${k}_reference.png" || fail "the runner could not draw page $k"
done

(cd "$work/game" && exec ./tesvi) >"$work/game.log" 2>&1 &
game_pid=$!
wait_for_game_window "$work/game.log"
focus_game_window
start_new_game_from_title

sleep 1.5  # the new game's player takes his first frames to stand on his cell
xdotool key --clearmodifiers a
for k in $(seq 0 8); do
  sleep 1
  xdotool key --clearmodifiers z
  # The page's own window first (it takes a few frames to open), then the page list and the
  # member panel with the page's bar.
  case $k in
    0 | 1 | 3 | 6 | 8) wait_for_picture "page$k" "$work/page${k}_reference.png" 0.85 304 0 879 76 ;;
    7) wait_for_picture "page$k" "$work/page${k}_reference.png" 0.85 851 496 200 50 ;;
  esac
  wait_for_picture "page$k" "$work/page${k}_reference.png" 0.9 16 0 176 720
  # A window takes input once it is open and confirm is up: 9 frames, longer on a loaded
  # machine's software renderer.
  sleep 1
  xdotool key --clearmodifiers x
  sleep 1
  xdotool key --clearmodifiers Down
done
if [ -n "${TESVI_E2E_PICTURES:-}" ] && [ -d "$TESVI_E2E_PICTURES" ]; then
  cp "$work"/page*.png "$TESVI_E2E_PICTURES"/
fi

close_game_with_esc
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"
if grep -E '^\[(Message|Error)\]' "$work/game.log"; then fail "a message was shown"; fi
echo "every page of the field menu showed as the runner draws it"
