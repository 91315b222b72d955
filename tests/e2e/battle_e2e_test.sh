#!/usr/bin/env bash
# A battle of the sample world drawn under an X server: the command window of a member and
# the defeat page against troop 64, each from the runner with a fixed seed and the same keys
# (confirm every 20 frames: everyone attacks). The pictures are kept in OUT_DIR when it is
# given. Skipped without a display or data.
set -euo pipefail
source "$(dirname "$0")/game_window_steps.sh"

game_dir=${1:?usage: battle_e2e_test.sh GAME_FOLDER RUNNER PICTURE_TOOL [OUT_DIR]}
runner=${2:?}
picture=${3:?}
out=${4:-}
skip=77
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run"; exit $skip; }
[ -d "$game_dir/data" ] || { echo "no sample data in $game_dir/data yet"; exit $skip; }

copy_game_folder "$game_dir"
fail() {
  echo "FAIL: $*"
  if [ -n "$out" ]; then mkdir -p "$out" && cp "$work"/*.png "$out"/ 2>/dev/null || true; fi
  exit 1
}

{
  echo "0 -"
  for ((f = 100; f < 290; f += 20)); do echo "$f z"; echo "$((f + 10)) -"; done
} >"$work/attack.txt"

shot() {  # frames name
  "$runner" "$work/game" --start-battle 64 --seed 1 --script "$work/attack.txt" --frames "$1" \
    --shot "$work/$2.png" >/dev/null || fail "the runner could not draw $2"
}
shot 150 command    # the second member's command window
shot 250 round      # the round runs (from frame 211): no command window
shot 494 defeat     # the troop wins in the first round, at frame 490

alike() {  # a b x y w h: the share of alike pixels
  "$picture" match "$work/$1.png" "$work/$2.png" "$3" "$4" "$5" "$6"
}
differs() {  # share: true when a tenth of the pixels or more changed (text over a window body)
  awk -v s="$1" 'BEGIN { exit !(s < 0.9) }'
}
# The command window with its six labels stands between the two bottom windows.
share=$(alike command round 312 584 128 120)
differs "$share" || fail "no command window in the command picture (share $share)"
# The defeat page's line stands where the party's names and lines were.
share=$(alike defeat round 466 584 300 20)
differs "$share" || fail "no defeat page (share $share)"
# ... and the enemy names are gone from the left window.
share=$(alike defeat round 10 584 200 20)
differs "$share" || fail "the enemy names are still up on the defeat page (share $share)"

if [ -n "$out" ]; then
  mkdir -p "$out"
  cp "$work"/command.png "$work"/round.png "$work"/defeat.png "$out"/
fi
echo "the command window and the defeat page were drawn"
