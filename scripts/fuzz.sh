#!/usr/bin/env bash
# Runs each libFuzzer target of the save, settings and data-file readers for a bounded time
# (FUZZ_SECONDS, default 20), starting from the sample data when it has been made and from
# the small seeds the build writes. Needs clang; skipped without it.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
seconds=${FUZZ_SECONDS:-20}
targets=(fuzz_save_file fuzz_name_table fuzz_text_table fuzz_file_name_list fuzz_record_files
         fuzz_png_texture fuzz_scenario_files fuzz_game_ini fuzz_dir_txt fuzz_loop_info)
# FUZZ_TARGETS="a b" runs only those.
if [ -n "${FUZZ_TARGETS:-}" ]; then read -r -a targets <<<"$FUZZ_TARGETS"; fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-4}" --target "${targets[@]}" fuzz_seeds

work=build/fuzz/corpus
rm -rf "$work/seeds"
build/fuzz/fuzz/fuzz_seeds "$work/seeds"

data=${TESVI_SAMPLE_DATA:-build/release/game/data}
seed_from_data() {  # target, files of the data folder
  local target=$1
  shift
  [ -d "$data" ] || return 0
  for file in "$@"; do
    [ -f "$data/$file" ] && cp "$data/$file" "$work/seeds/$target/$(echo "$file" | tr / _)"
  done
  return 0
}
seed_from_data fuzz_name_table sys/item0000.txt sys/magi0000.txt sys/mons0000.txt sys/sys_0000.txt sys/name0003.txt
seed_from_data fuzz_text_table sys/item0001.txt sys/magi0001.txt scn/talk0000.txt
seed_from_data fuzz_file_name_list grp/grp_0003.txt ogg/ogg_0000.txt scn/scn000_1.txt scn/scn000_2.txt scn/scn901_0.txt
seed_from_data fuzz_record_files sys/item0003.dat sys/magi0001.dat sys/stat0002.dat
mkdir -p "$work/seeds/fuzz_png_texture"
seed_from_data fuzz_png_texture grp/title.png grp/skin.png grp/ascii.png null0000.png
mkdir -p "$work/seeds/fuzz_scenario_files"
seed_from_data fuzz_scenario_files map/m907.dat map/p901.dat map/troop.dat
seed_from_data fuzz_loop_info ogg/bgm_00.ogg.sli ogg/bgm_01.ogg.sli
# The game folder's own settings files, beside the data folder.
for file in Game.ini dir.txt; do
  target=fuzz_$(echo "$file" | tr 'A-Z.' 'a-z_')  # fuzz_game_ini, fuzz_dir_txt
  [ -f "$data/../$file" ] && cp "$data/../$file" "$work/seeds/$target/game_folder_$file"
done

status=0
for target in "${targets[@]}"; do
  mkdir -p "$work/$target"
  echo "fuzz: $target for ${seconds}s"
  if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -max_len=4000000 -rss_limit_mb=4096 \
      -print_final_stats=0 "$work/$target" "$work/seeds/$target" >"$work/$target.log" 2>&1; then
    echo "fuzz: $target FAILED (see $work/$target.log)"
    status=1
  fi
done
exit $status
