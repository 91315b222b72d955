#!/usr/bin/env bash
# Starts of the real game that fail once its window exists, or while another copy of its
# folder runs: each ends at once with the exit code of a failed start (1), its message on
# standard error, and no settings written.
# Needs DISPLAY (scripts/test.sh runs it under xvfb-run); skipped without one.
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: failed_starts_e2e_test.sh GAME_FOLDER}
require_display
require_sample_data "$game_dir"

copy_game_folder "$game_dir"
rm -f "$work/game/Game.ini"

# A fresh copy of the game folder in "$work/$1".
fresh_copy() {
  rm -rf "${work:?}/$1"
  cp -r "$work/game" "$work/$1"
}

# Runs the game of folder $1 (with the environment given after it); checks exit code 1, the
# text $2 on standard error and that "Game.ini" was not written.
expect_failed_start() {
  local folder=$1 text=$2
  shift 2
  set +e
  env "$@" timeout 60 "$folder/tesvi" >"$work/log" 2>&1
  local got=$?
  set -e
  [ "$got" -eq 1 ] || { cat "$work/log"; fail "$folder: exit code $got, not 1"; }
  grep -qF "$text" "$work/log" || { cat "$work/log"; fail "$folder: no \"$text\" on standard error"; }
  [ ! -e "$folder/Game.ini" ] || fail "$folder: Game.ini was written"
}

fresh_copy bad_shader
printf 'not a shader' >"$work/bad_shader/SampleVS.cso"
expect_failed_start "$work/bad_shader" "DirectGraphicsの初期化に失敗しました。"
echo "a bad shader: exit code 1"

fresh_copy no_items
rm "$work/no_items/data/sys/item0003.dat"
expect_failed_start "$work/no_items" "ゲームの初期化に失敗しました。"
echo "a missing data file: exit code 1"

# No font at all: fontconfig knows none, and the game's own font is damaged or missing.
mkdir -p "$work/no_fonts"
cat >"$work/no_fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/no_fonts/cache</cachedir></fontconfig>
CONF
font=data/VLGothic/VL-Gothic-Regular.ttf
fresh_copy damaged_font
head -c 4096 /dev/urandom >"$work/damaged_font/$font"
expect_failed_start "$work/damaged_font" "VL-Gothic-Regular.ttf 使えるフォントがありません" FONTCONFIG_FILE="$work/no_fonts/fonts.conf"
fresh_copy missing_font
rm "$work/missing_font/$font"
expect_failed_start "$work/missing_font" "VL-Gothic-Regular.ttf 使えるフォントがありません" FONTCONFIG_FILE="$work/no_fonts/fonts.conf"
echo "no usable font: exit code 1"

# Another copy of this game folder runs, started with another runtime folder: the lock is
# the folder's own.
fresh_copy running
"$work/running/tesvi" >"$work/running.log" 2>&1 &
game_pid=$!
wait_for_game_window "$work/running.log"
mkdir -m 700 "$work/other_run"
expect_failed_start "$work/running" "already running" XDG_RUNTIME_DIR="$work/other_run"
kill -0 "$game_pid" 2>/dev/null || fail "the running copy ended when the second started"
focus_game_window
close_game_with_esc
[ "$code" -eq 0 ] || { cat "$work/running.log"; fail "the running copy ended with $code"; }
echo "another copy of the folder runs, whatever its runtime folder: exit code 1"
