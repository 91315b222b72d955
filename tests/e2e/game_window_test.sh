#!/usr/bin/env bash
# The real game under an X server: its 1280 x 720 window "Tesvi" appears, a second start
# exits at once, widening the window keeps it at 16:9, Alt+Enter is remembered, Esc closes
# the game with exit code 0, and "Game.ini" and "dir.txt" are written as the settings rules say. Runs in a copy of the game folder, so a player's settings stay as
# they are. Needs DISPLAY (scripts/test.sh runs it under xvfb-run); skipped without one.
set -euo pipefail

game_dir=${1:?usage: game_window_test.sh GAME_FOLDER}
skip=77

if [ -z "${DISPLAY:-}" ]; then
  echo "no X display: run under xvfb-run (scripts/test.sh does)"
  exit $skip
fi
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/deps.sh installs it)"; exit 1; }

work=$(mktemp -d)
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

cp -r "$game_dir"/. "$work/game"
rm -f "$work/game/Game.ini"
# A private lock folder: a game the player has open does not count as another instance.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
export TESVI_NO_DIALOGS=1
export SDL_AUDIODRIVER=dummy
touch -d '2001-01-01' "$work/game/dir.txt"

fail() {
  echo "FAIL: $*"
  exit 1
}

if [ ! -d "$work/game/data" ]; then
  # Without the sample data the start-up must fail cleanly: the data load's message on
  # standard error, exit code 0, no settings written. The window checks need the data.
  set +e
  timeout 30 "$work/game/tesvi" >"$work/first.log" 2>&1
  code=$?
  set -e
  [ "$code" -eq 0 ] || { cat "$work/first.log"; fail "without data the game ended with $code"; }
  grep -q 'ゲームの初期化に失敗しました。' "$work/first.log" || { cat "$work/first.log"; fail "no data-load message"; }
  [ ! -e "$work/game/Game.ini" ] || fail "a failed start wrote Game.ini"
  echo "no sample data in $game_dir/data yet: the start-up failed cleanly; window checks skipped"
  exit $skip
fi

"$work/game/tesvi" >"$work/first.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name '^Tesvi$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/first.log"; fail "the game ended before its window appeared"; }
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled Tesvi within 30 s"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1280x720" ] || fail "the window is $geometry, not 1280x720"
echo "window $window is up, $geometry"

# A second start finds the first one's window and leaves at once.
set +e
timeout 10 "$work/game/tesvi" >"$work/second.log" 2>&1
second=$?
set -e
[ "$second" -eq 0 ] || { cat "$work/second.log"; fail "second instance ended with $second"; }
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

timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
# Alt+Enter asks for full screen at the next start: it is saved in "Game.ini" at exit.
xdotool key --clearmodifiers alt+Return
sleep 0.5
xdotool key --clearmodifiers Escape
for _ in $(seq 1 300); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  # The key may have gone to no window at all: send it to ours directly, once.
  xdotool key --window "$window" Escape
  sleep 5
fi
kill -0 "$game_pid" 2>/dev/null && fail "Esc did not close the game"
set +e
wait "$game_pid"
code=$?
set -e
game_pid=""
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
