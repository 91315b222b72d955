#!/usr/bin/env bash
# The real game idle on its title screen under an X server (timer mode 0, the settings of a
# first start): the CPU it takes over SECONDS once its texture pass is over (all threads,
# in cores), how often its main thread wakes (voluntary context switches a second: the
# frame wait's sleeps and every wait inside the OpenGL swap), and how many sleeps the frame
# wait makes a second (the main thread's nanosleep and clock_nanosleep calls, counted by
# perf's syscall tracepoints over the same SECONDS; needs perf and root, else "n/a"), and
# what its main thread pays: its CPU a frame (16 ms frames, the first start's timer) and
# its page faults a second, with those of the whole process.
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
main_cpu_ns() { awk '{print $1}' "/proc/$game_pid/task/$game_pid/schedstat"; }
# Minor and major faults (fields 10 and 12), read past the parenthesised name.
faults_of() { sed 's/.*) //' "$1" | awk '{print $8 + $10}'; }
perf_out="$work/perf.txt"
perf_pid=""
if command -v perf >/dev/null; then
  perf stat -t "$game_pid" -x, -o "$perf_out" \
    -e 'syscalls:sys_enter_clock_nanosleep,syscalls:sys_enter_nanosleep' -- sleep "$seconds" &
  perf_pid=$!
fi
start_cpu=$(cpu_ticks)
start_wake=$(wakeups)
start_main=$(main_cpu_ns)
start_main_faults=$(faults_of "/proc/$game_pid/task/$game_pid/stat")
start_faults=$(faults_of "/proc/$game_pid/stat")
start_ns=$(date +%s%N)
sleep "$seconds"
end_cpu=$(cpu_ticks)
end_wake=$(wakeups)
end_main=$(main_cpu_ns)
end_main_faults=$(faults_of "/proc/$game_pid/task/$game_pid/stat")
end_faults=$(faults_of "/proc/$game_pid/stat")
end_ns=$(date +%s%N)
wall=$(echo "($end_ns - $start_ns) / 1000000000" | bc -l)
cores=$(echo "($end_cpu - $start_cpu) / $ticks / $wall" | bc -l)
wake_rate=$(echo "($end_wake - $start_wake) / $wall" | bc -l)
main_ms=$(echo "($end_main - $start_main) / 1000000 / ($wall * 1000 / 16)" | bc -l)
main_fault_rate=$(echo "($end_main_faults - $start_main_faults) / $wall" | bc -l)
fault_rate=$(echo "($end_faults - $start_faults) / $wall" | bc -l)

sleeps="n/a"
if [ -n "$perf_pid" ] && wait "$perf_pid" && grep -q nanosleep "$perf_out"; then
  calls=$(awk -F, '/nanosleep/ && $1 ~ /^[0-9]+$/ {sum += $1} END {print sum + 0}' "$perf_out")
  sleeps=$(printf '%.0f' "$(echo "$calls / $seconds" | bc -l)")
fi

kill -0 "$game_pid" 2>/dev/null || fail "the game ended while it was measured"
printf 'idle title: %.2f cores, main thread %.0f wake-ups/s, frame wait %s sleeps/s\n' \
  "$cores" "$wake_rate" "$sleeps"
printf 'main thread: %.3f ms CPU a frame, %.0f page faults/s (the process %.0f/s)\n' \
  "$main_ms" "$main_fault_rate" "$fault_rate"
focus_game_window
close_game_with_esc
