#!/usr/bin/env bash
# The real game idle on its title screen under an X server (timer mode 0, the settings of a
# first start): the CPU it takes over SECONDS once its texture pass is over (all threads,
# in cores), how often its main thread wakes (voluntary context switches a second: the
# frame wait's sleeps and every wait inside the OpenGL swap), and how many sleeps the frame
# wait makes a second (the main thread's nanosleep and clock_nanosleep calls, counted by
# perf's syscall tracepoints over the same SECONDS; needs perf and root, else "n/a").
# Usage: xvfb-run -a -s "-screen 0 1920x1080x24" bench/idle_title_cpu.sh GAME_FOLDER [SECONDS]
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/game_window_steps.sh"

game_dir=${1:?usage: idle_title_cpu.sh GAME_FOLDER [SECONDS]}
seconds=${2:-10}
fail() {
  echo "FAIL: $*"
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no X display: run under xvfb-run"
copy_game_folder "$game_dir"
rm -f "$work/game/Game.ini"

(cd "$work/game" && exec ./tesvi) >"$work/game.log" 2>&1 &
game_pid=$!
wait_for_game_window "$work/game.log"
sleep 6  # the 97 steps of the texture pass

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$game_pid/task/$game_pid/status"; }
perf_out="$work/perf.txt"
perf_pid=""
if command -v perf >/dev/null; then
  perf stat -t "$game_pid" -x, -o "$perf_out" \
    -e 'syscalls:sys_enter_clock_nanosleep,syscalls:sys_enter_nanosleep' -- sleep "$seconds" &
  perf_pid=$!
fi
start_cpu=$(cpu_ticks)
start_wake=$(wakeups)
start_ns=$(date +%s%N)
sleep "$seconds"
end_cpu=$(cpu_ticks)
end_wake=$(wakeups)
end_ns=$(date +%s%N)
wall=$(echo "($end_ns - $start_ns) / 1000000000" | bc -l)
cores=$(echo "($end_cpu - $start_cpu) / $ticks / $wall" | bc -l)
wake_rate=$(echo "($end_wake - $start_wake) / $wall" | bc -l)

sleeps="n/a"
if [ -n "$perf_pid" ] && wait "$perf_pid" && grep -q nanosleep "$perf_out"; then
  calls=$(awk -F, '/nanosleep/ && $1 ~ /^[0-9]+$/ {sum += $1} END {print sum + 0}' "$perf_out")
  sleeps=$(printf '%.0f' "$(echo "$calls / $seconds" | bc -l)")
fi

kill -0 "$game_pid" 2>/dev/null || fail "the game ended while it was measured"
printf 'idle title: %.2f cores, main thread %.0f wake-ups/s, frame wait %s sleeps/s\n' \
  "$cores" "$wake_rate" "$sleeps"
focus_game_window
close_game_with_esc
