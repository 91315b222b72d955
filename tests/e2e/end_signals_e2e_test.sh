#!/usr/bin/env bash
# The real game ends as after Esc on each signal that ends a desktop program (a closed
# terminal, a logout, Ctrl+C, Ctrl+\, kill, the user signals): exit code 0 and "Game.ini"
# written. SIGPIPE does not end it. A message box open when the signal comes closes, and the
# game ends all the same. Needs DISPLAY (scripts/test.sh runs it under xvfb-run); skipped
# without one.
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: end_signals_e2e_test.sh GAME_FOLDER}
require_display
require_sample_data "$game_dir"

copy_game_folder "$game_dir"
# Job control: the game gets the default handling of SIGINT and SIGQUIT, as from a terminal
# (a shell without it starts background programs with both ignored).
set -m

# Starts the game of "$work/game" without "Game.ini" and waits for its own window (a window
# of an earlier game still closing must not count: a signal before the game has set up its
# handling would end it at once).
start_game() {
  rm -f "$work/game/Game.ini"
  "$work/game/tesvi" >"$work/game.log" 2>&1 &
  game_pid=$!
  for _ in $(seq 1 300); do
    xdotool search --pid "$game_pid" --name '^Tesvi$' >/dev/null 2>&1 && return 0
    kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log"; fail "the game ended before its window appeared"; }
    sleep 0.1
  done
  fail "no window of the game within 30 s"
}

# Waits up to 20 s for the game to end; checks exit code 0 and a written "Game.ini".
expect_clean_end() {
  local what=$1
  for _ in $(seq 1 200); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "$what: the game still runs"
  set +e
  wait "$game_pid"
  local got=$?
  set -e
  game_pid=""
  [ "$got" -eq 0 ] || { cat "$work/game.log"; fail "$what: exit code $got"; }
  [ "$(stat -c %s "$work/game/Game.ini" 2>/dev/null || echo 0)" -eq 40 ] || fail "$what: Game.ini was not written"
}

for signal in HUP INT QUIT TERM USR1 USR2; do
  start_game
  kill -s "$signal" "$game_pid"
  expect_clean_end "SIG$signal"
  echo "SIG$signal: the game ended with exit code 0 and wrote Game.ini"
done

start_game
kill -s PIPE "$game_pid"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "SIGPIPE ended the game"
kill -s TERM "$game_pid"
expect_clean_end "SIGTERM after SIGPIPE"
echo "SIGPIPE: the game runs on"

# A message box at the start (a damaged save), shown by the desktop's dialog program (here
# one that waits for ever) or, when that does not work, drawn by the game itself.
mkdir -p "$work/bin"
head -c 100 /dev/zero >"$work/game/save0001.dat"
for dialog in waits fails; do
  if [ "$dialog" = waits ]; then
    printf '#!/bin/sh\nexec sleep 600\n' >"$work/bin/zenity"
  else
    printf '#!/bin/sh\nexit 3\n' >"$work/bin/zenity"
    cp "$work/bin/zenity" "$work/bin/kdialog"
  fi
  chmod +x "$work/bin/zenity"
  rm -f "$work/game/Game.ini"
  env -u TESVI_NO_DIALOGS PATH="$work/bin:$PATH" "$work/game/tesvi" >"$work/game.log" 2>&1 &
  game_pid=$!
  if [ "$dialog" = waits ]; then
    for _ in $(seq 1 100); do
      pgrep -P "$game_pid" -x sleep >/dev/null && break
      sleep 0.1
    done
    dialog_pid=$(pgrep -P "$game_pid" -x sleep || true)
    [ -n "$dialog_pid" ] || { cat "$work/game.log"; fail "no dialog program was started"; }
    # Whatever becomes of the game, the dialog program does not outlive the test.
    trap 'kill "$dialog_pid" 2>/dev/null || true; if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi; rm -rf "$work"' EXIT
  else
    box=""
    for _ in $(seq 1 100); do
      box=$(xdotool search --name '^Message$' 2>/dev/null | head -n 1 || true)
      [ -n "$box" ] && break
      sleep 0.1
    done
    [ -n "$box" ] || { cat "$work/game.log"; fail "the game drew no message box"; }
  fi
  kill -s TERM "$game_pid"
  expect_clean_end "SIGTERM with the $dialog dialog open"
  if [ "$dialog" = waits ] && kill -0 "$dialog_pid" 2>/dev/null; then
    kill "$dialog_pid"
    fail "the dialog program was left running"
  fi
  rm -f "$work/bin/kdialog"
  echo "SIGTERM with a message box open ($dialog dialog): the game ended with exit code 0"
done
