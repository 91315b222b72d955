#!/usr/bin/env bash
# The real game without its vertex shader file: the graphics start fails with its message
# and the game ends cleanly, with the exit code of a failed start (1), instead of running
# without a picture.
set -euo pipefail

game_dir=${1:?usage: shader_missing_e2e_test.sh GAME_FOLDER}
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir"/. "$work/game"
rm -f "$work/game/SampleVS.cso"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" TESVI_NO_DIALOGS=1 SDL_AUDIODRIVER=dummy

set +e
(cd "$work/game" && exec timeout 60 ./tesvi) >"$work/game.log" 2>&1
code=$?
set -e
cat "$work/game.log"
[ "$code" -eq 1 ] || { echo "FAIL: the game ended with $code"; exit 1; }
grep -q 'SampleVS.cso' "$work/game.log" || { echo "FAIL: the missing file is not named"; exit 1; }
grep -q 'DirectGraphicsの初期化に失敗しました。' "$work/game.log" || { echo "FAIL: no graphics message"; exit 1; }
echo "without SampleVS.cso the game ended with the graphics message"
