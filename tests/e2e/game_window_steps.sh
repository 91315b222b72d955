# Steps the end-to-end scripts share, sourced by them. The caller keeps the game's process id
# in game_pid; a caller that shows more on a failure defines its own fail() after sourcing.

# Ends the test as failed, with the reason.
fail() {
  echo "FAIL: $*"
  exit 1
}

# Skips the test (exit 77) when the game folder (the first argument) has no sample data.
require_sample_data() {
  [ -d "$1/data" ] || { echo "no sample data in $1/data"; exit 77; }
}

# Skips the test (exit 77) without an X display; fails without xdotool.
require_display() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "no X display: run under xvfb-run (scripts/test.sh does)"
    exit 77
  fi
  command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/deps.sh installs it)"; exit 1; }
}

# Copies the game folder (the first argument) to "$work/game" in a fresh folder that is
# removed at exit, with the game ended if it still runs. A private lock folder: a game the
# player has open does not count as another instance. No dialogs, no sound card.
copy_game_folder() {
  work=$(mktemp -d)
  game_pid=""
  trap 'if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi; rm -rf "$work"' EXIT
  cp -r "$1"/. "$work/game"
  mkdir -m 700 "$work/run"
  export XDG_RUNTIME_DIR="$work/run"
  export TESVI_NO_DIALOGS=1
  export SDL_AUDIODRIVER=dummy
}

# Waits up to 30 s for the game's window "Tesvi" and sets window. When the game ends first,
# its log (the first argument, if given) is shown.
wait_for_game_window() {
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --name '^Tesvi$' 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then return 0; fi
    if ! kill -0 "$game_pid" 2>/dev/null; then
      if [ -n "${1:-}" ]; then cat "$1"; fi
      fail "the game ended before its window appeared"
    fi
    sleep 0.1
  done
  fail "no window titled Tesvi within 30 s"
}

# Gives the window the keyboard; a window manager that never answers cannot hang the test.
focus_game_window() {
  timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# Presses Esc and waits for the game to end; sets code to its exit code.
close_game_with_esc() {
  xdotool key --clearmodifiers Escape
  for _ in $(seq 1 300); do
    if ! kill -0 "$game_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    # The key may have gone to no window at all: send it to ours directly, once.
    xdotool key --window "$window" Escape
    sleep 5
  fi
  if kill -0 "$game_pid" 2>/dev/null; then fail "Esc did not close the game"; fi
  set +e
  wait "$game_pid"
  code=$?
  set -e
  game_pid=""
}

# Polls the window's picture (into "$work/$1.png") until the rectangle matches the reference
# picture $2 in at least the share $3 of its pixels; fails after about 20 s.
# Usage: wait_for_picture NAME REFERENCE SHARE X Y W H
wait_for_picture() {
  local name=$1 reference=$2 least=$3
  shift 3
  local share=0
  for _ in $(seq 1 40); do
    "$picture" shot "$window" "$work/$name.png" || fail "no picture of the window"
    share=$("$picture" match "$work/$name.png" "$reference" "$@")
    if awk -v s="$share" -v m="$least" 'BEGIN { exit !(s >= m) }'; then return 0; fi
    sleep 0.5
  done
  fail "$name: the window never matched $reference in $* (last share $share)"
}

# From the title of the running game to the field of a new game: the logo shows, Z starts
# the game, the player stands where the runner's new game puts him. Needs the runner's
# pictures "$work/title_reference.png" and "$work/field_reference.png" (make_title_references).
start_new_game_from_title() {
  wait_for_picture title "$work/title_reference.png" 0.98 432 162 440 106
  sleep 1  # the start window takes input once it is open
  xdotool key --clearmodifiers z
  wait_for_picture field "$work/field_reference.png" 0.9 592 350 96 128
}

# The runner's pictures of the title once its texture pass is over and of a new game's field,
# drawn in a copy of the game folder ("$work/reference"). $runner is the runner.
make_title_references() {
  cp -r "$work/game" "$work/reference"
  "$runner" "$work/reference" --frames 150 --shot "$work/title_reference.png" ||
    fail "the runner could not draw the title"
  "$runner" "$work/reference" --start-field --frames 100 --shot "$work/field_reference.png" ||
    fail "the runner could not draw the field"
}
