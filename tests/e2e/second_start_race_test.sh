#!/usr/bin/env bash
# Two starts of the real game 0, 50 and 150 ms apart: exactly one copy runs (the other
# leaves at once with the exit code of a failed start, 1, and says so on standard error),
# and it alone writes the settings. Needs DISPLAY (scripts/test.sh runs it under xvfb-run);
# skipped without one.
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: second_start_race_test.sh GAME_FOLDER}
require_display
require_sample_data "$game_dir"

copy_game_folder "$game_dir"
other_pid=""
trap 'for p in "$game_pid" "$other_pid"; do if [ -n "$p" ] && kill -0 "$p" 2>/dev/null; then kill "$p"; fi; done; rm -rf "$work"' EXIT

for delay in 0 0.05 0.15; do
  "$work/game/tesvi" >"$work/a.log" 2>&1 &
  a=$!
  sleep "$delay"
  "$work/game/tesvi" >"$work/b.log" 2>&1 &
  b=$!
  # One of the two leaves at once; which one is up to the race when they start together.
  loser=""
  for _ in $(seq 1 100); do
    if ! kill -0 "$b" 2>/dev/null; then loser=$b; game_pid=$a; other_pid=""; break; fi
    if ! kill -0 "$a" 2>/dev/null; then loser=$a; game_pid=$b; other_pid=""; break; fi
    sleep 0.1
  done
  if [ -z "$loser" ]; then
    game_pid=$a
    other_pid=$b
    fail "two copies started $delay s apart both run"
  fi
  set +e
  wait "$loser"
  loser_code=$?
  set -e
  loser_log=$([ "$loser" = "$a" ] && echo "$work/a.log" || echo "$work/b.log")
  [ "$loser_code" -eq 1 ] || { cat "$loser_log"; fail "the refused start ended with $loser_code"; }
  grep -q "already running" "$loser_log" || { cat "$loser_log"; fail "the refused start did not say why"; }

  wait_for_game_window "$work/a.log"
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "the copy that won the race ended"
  [ "$(xdotool search --name '^Tesvi$' | wc -l)" -eq 1 ] || fail "not exactly one window after starts $delay s apart"
  focus_game_window
  close_game_with_esc
  [ "$code" -eq 0 ] || fail "the running copy ended with $code"
  echo "starts $delay s apart: one copy ran"
done
ls "$work/game"/*.tmp* >/dev/null 2>&1 && fail "a temporary settings file was left behind"
echo "every race left exactly one copy running"
