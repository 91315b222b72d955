#!/usr/bin/env bash
# Builds the game and runs every test: a release build and an address+undefined sanitizer
# build under CTest, the music thread under the thread sanitizer, the file readers under
# the fuzzer, then the end-to-end tests of the real game under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/deps.sh
jobs=${TESVI_JOBS:-$(nproc)}
# Programs the sanitizer build runs while it builds (the data maker) report leaks too; the
# caches system libraries keep for the whole process are not ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

for preset in release asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

# No test needs a sound card or a display of its own.
export SDL_AUDIODRIVER=dummy
status=0
ctest --preset asan -LE e2e -j "$jobs" || status=1
ctest --preset release -LE e2e -j "$jobs" || status=1
# The music thread under the thread sanitizer: only its test target is built there.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target music_thread_tests
ctest --preset tsan -R '^MusicThreadTest\.' || status=1
# The save and data-file readers under libFuzzer, 20 s per target.
./scripts/fuzz.sh || status=1
# Last, the end-to-end tests: the real game under Xvfb, one at a time. Their summary is
# the last thing this script prints.
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset release -L e2e || status=1
exit $status
