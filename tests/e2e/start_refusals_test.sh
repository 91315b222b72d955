#!/usr/bin/env bash
# Starts of the real game that must end at once, with a message on standard error, nothing
# written and the exit code of a failed start (1): no display (instead of running unseen),
# no "dir.txt", and game folders whose names the game cannot use (a byte that is no UTF-8,
# a "\", a path too long).
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: start_refusals_test.sh GAME_FOLDER}
copy_game_folder "$game_dir"

# Runs the game in folder $1 without a display; checks exit code $2 and that standard error
# holds $3; nothing may be written beside the game.
expect_refusal() {
  local folder=$1 want=$2 text=$3
  rm -f "$folder/Game.ini"
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$folder/tesvi" >"$work/log" 2>&1
  local got=$?
  set -e
  [ "$got" -eq "$want" ] || { cat "$work/log"; fail "$folder: exit code $got, not $want"; }
  grep -qF "$text" "$work/log" || { cat "$work/log"; fail "$folder: no \"$text\" on standard error"; }
  [ ! -e "$folder/Game.ini" ] || fail "$folder: Game.ini was written"
  if ls "$folder"/*.tmp* >/dev/null 2>&1; then fail "$folder: a temporary file was left"; fi
}

if [ -e /dev/dri ]; then
  echo "a console display may serve here: the no-display start is not checked"
else
  expect_refusal "$work/game" 1 "ウィンドウ作成に失敗しました。"
  echo "no display: the start ended with exit code 1"
fi

mkdir "$work/no_dir_txt"
cp -r "$work/game"/. "$work/no_dir_txt/"
rm "$work/no_dir_txt/dir.txt"
expect_refusal "$work/no_dir_txt" 1 "dir.txt not found"
echo "no dir.txt: the start ended with exit code 1"

for name in $'bad\xff' 'back\slash'; do
  mkdir "$work/$name"
  cp -r "$work/game"/. "$work/$name/"
  expect_refusal "$work/$name" 1 "ゲームのフォルダ名に使えない文字"
  echo "a folder named $(printf '%q' "$name") is refused"
done

deep="$work"
while [ ${#deep} -lt 600 ]; do deep="$deep/$(printf 'd%.0s' $(seq 1 100))"; done
mkdir -p "$deep"
cp -r "$work/game"/. "$deep/"
expect_refusal "$deep" 1 "フォルダのパスが長すぎます。"
echo "a folder path of ${#deep} characters is refused"
