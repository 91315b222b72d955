# Steps the end-to-end scripts share, sourced by them. The caller defines fail() and keeps
# the game's process id in game_pid.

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
