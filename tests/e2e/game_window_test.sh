#!/usr/bin/env bash
# The real game under an X server: its 1280 x 720 window "Tesvi" appears, a second start
# exits at once, widening the window keeps it at 16:9, Alt+Enter is remembered, Esc closes
# the game with exit code 0, and "Game.ini" and "dir.txt" are written as the settings rules say. Runs in a copy of the game folder, so a player's settings stay as
# they are. Needs DISPLAY (scripts/test.sh runs it under xvfb-run); skipped without one.
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: game_window_test.sh GAME_FOLDER}
skip=77

require_display

copy_game_folder "$game_dir"
rm -f "$work/game/Game.ini"
touch -d '2001-01-01' "$work/game/dir.txt"

if [ ! -d "$work/game/data" ]; then
  # Without the sample data the start-up must fail cleanly: the data load's message on
  # standard error, exit code 1, no settings written. The window checks need the data.
  set +e
  timeout 30 "$work/game/tesvi" >"$work/first.log" 2>&1
  code=$?
  set -e
  [ "$code" -eq 1 ] || { cat "$work/first.log"; fail "without data the game ended with $code"; }
  grep -q 'ゲームの初期化に失敗しました。' "$work/first.log" || { cat "$work/first.log"; fail "no data-load message"; }
  [ ! -e "$work/game/Game.ini" ] || fail "a failed start wrote Game.ini"
  echo "no sample data in $game_dir/data yet: the start-up failed cleanly; window checks skipped"
  exit $skip
fi

"$work/game/tesvi" >"$work/first.log" 2>&1 &
game_pid=$!

wait_for_game_window "$work/first.log"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1280x720" ] || fail "the window is $geometry, not 1280x720"
echo "window $window is up, $geometry"

# A second start finds the first one running and leaves at once, as a failed start.
set +e
timeout 10 "$work/game/tesvi" >"$work/second.log" 2>&1
second=$?
set -e
[ "$second" -eq 1 ] || { cat "$work/second.log"; fail "second instance ended with $second"; }
kill -0 "$game_pid" 2>/dev/null || fail "the first instance ended when the second started"
[ "$(xdotool search --name '^Tesvi$' | wc -l)" -eq 1 ] || fail "the second instance opened a window"
echo "second instance exited at once"

# Dragging the right edge to 1600 keeps the picture at 16:9: the height follows to 900.
xdotool windowsize "$window" 1600 720
geometry=""
# (the game may still be loading its data: it answers once its frame loop runs)
for _ in $(seq 1 300); do
  geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = "1600x900" ] && break
  sleep 0.1
done
[ "$geometry" = "1600x900" ] || fail "after widening to 1600 the window is $geometry, not 1600x900"
echo "resized to $geometry"

focus_game_window
# Alt+Enter asks for full screen at the next start: it is saved in "Game.ini" at exit.
xdotool key --clearmodifiers alt+Return
sleep 0.5
close_game_with_esc
[ "$code" -eq 0 ] || { cat "$work/first.log"; fail "the game ended with exit code $code"; }
echo "Esc closed the game with exit code 0"

# "Game.ini" of a first start: the settings of a missing file, written back, with the
# full-screen byte that Alt+Enter set.
expected_ini="00010101 01bd3786 35000000 00010000 01010001 00010101 00000000 00000000 00000000 00000000"
actual_ini=$(od -An -v -tx1 "$work/game/Game.ini" | tr -d ' \n' | sed 's/.\{8\}/& /g; s/ $//')
[ "$actual_ini" = "$expected_ini" ] || fail "Game.ini holds $actual_ini"
actual_dir=$(od -An -v -tx1 "$work/game/dir.txt" | tr -d ' \n')
[ "$actual_dir" = "fffe64006100740061005c00" ] || fail "dir.txt holds $actual_dir"
[ "$(stat -c %Y "$work/game/dir.txt")" -gt "$(date -d '2001-01-02' +%s)" ] || fail "dir.txt was not written"
ls "$work/game"/*.tmp >/dev/null 2>&1 && fail "a temporary settings file was left behind"
echo "Game.ini and dir.txt written"
