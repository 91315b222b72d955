#!/usr/bin/env bash
# The real game idle on its title screen against a reference build of it (an older game
# folder, e.g. one built from an earlier commit), alternating in one run: each round runs
# both through idle_title_cpu.sh, the order swapped every round so that a slow stretch of
# the machine falls on both. Prints every measurement, then per round the game's main-thread
# CPU a frame and its whole-process CPU as a share of the reference's, with their ranges and
# medians.
# --threads N runs both with N rasterizer threads in Mesa's software renderer (llvmpipe's
# LP_NUM_THREADS, set for the measured processes only; without it, the driver's default).
# Usage: xvfb-run -a -s "-screen 0 1920x1080x24" \
#   bench/idle_title_compare.sh [--threads N] REFERENCE_GAME_FOLDER GAME_FOLDER [ROUNDS] [SECONDS]
set -euo pipefail

usage="usage: idle_title_compare.sh [--threads N] REFERENCE_GAME_FOLDER GAME_FOLDER [ROUNDS] [SECONDS]"
threads=""
if [ "${1:-}" = "--threads" ]; then
  threads=${2:?$usage}
  shift 2
fi
reference=${1:?$usage}
game=${2:?$usage}
rounds=${3:-4}
seconds=${4:-10}
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X display: run under xvfb-run"; exit 1; }
measure_script="$(dirname "$0")/idle_title_cpu.sh"

if [ -n "$threads" ]; then
  export LP_NUM_THREADS=$threads
  echo "rasterizer threads: $threads"
else
  unset LP_NUM_THREADS
  echo "rasterizer threads: the driver's default"
fi

# One measurement: shows the script's own lines (on descriptor 3, the terminal's output)
# and prints "MAIN_MS_A_FRAME CORES".
exec 3>&1
measure() {
  local label=$1 folder=$2 output
  output=$("$measure_script" "$folder" "$seconds")
  sed "s/^/$label: /" <<<"$output" >&3
  local cores main_ms
  cores=$(sed -n 's/^idle title: \([0-9.]*\) cores.*/\1/p' <<<"$output")
  main_ms=$(sed -n 's/^main thread: \([0-9.]*\) ms CPU a frame.*/\1/p' <<<"$output")
  [ -n "$cores" ] && [ -n "$main_ms" ] || { echo "FAIL: no figures from $folder" >&2; exit 1; }
  echo "$main_ms $cores"
}

main_ratios=()
core_ratios=()
for ((round = 1; round <= rounds; ++round)); do
  if ((round % 2 == 1)); then
    read -r ref_ms ref_cores < <(measure "round $round reference" "$reference")
    read -r new_ms new_cores < <(measure "round $round game" "$game")
  else
    read -r new_ms new_cores < <(measure "round $round game" "$game")
    read -r ref_ms ref_cores < <(measure "round $round reference" "$reference")
  fi
  main_ratio=$(echo "$new_ms / $ref_ms" | bc -l)
  core_ratio=$(echo "$new_cores / $ref_cores" | bc -l)
  main_ratios+=("$main_ratio")
  core_ratios+=("$core_ratio")
  printf 'round %d: main thread %.3f / %.3f ms a frame = %.2fx, process %.2f / %.2f cores = %.2fx\n' \
    "$round" "$new_ms" "$ref_ms" "$main_ratio" "$new_cores" "$ref_cores" "$core_ratio"
done

# The lowest, the median and the highest of the rounds' ratios.
range() {
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1}
    END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
         printf "%.2f-%.2fx (median %.2fx)", v[1], v[NR], m}'
}
echo "main thread CPU a frame: $(range "${main_ratios[@]}") of the reference's over $rounds rounds"
echo "process CPU: $(range "${core_ratios[@]}") of the reference's over $rounds rounds"
