#!/usr/bin/env bash
# The layers depend one way only: a file includes headers of its own library and of the
# libraries below it, never of a higher one or of a sibling. Only the platform includes
# SDL, OpenGL, FreeType or fontconfig, and only its SDL back end includes SDL or OpenGL.
set -uo pipefail
cd "${1:-$(dirname "$0")/..}"

# layer folder -> the folders its files may include
declare -A allowed=(
  [platform]="platform"
  [engine]="platform engine"
  [world]="platform engine world"
  [menu]="platform engine world menu"
  [battle]="platform engine world battle"
  [field]="platform engine world menu field"
  [battle_screen]="platform engine world menu battle battle_screen"
  [game]="platform engine world menu battle field battle_screen game"
)

failures=0
for layer in "${!allowed[@]}"; do
  [ -d "$layer" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$line")
    [ -n "${allowed[$target]+x}" ] || continue  # not a layer folder (a sibling header, a tool)
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "$line: $layer may not include $target"
      failures=$((failures + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$layer" \
             --include='*.h' --include='*.cpp')
done

# System headers of the machine's libraries, by folder.
while IFS= read -r line; do
  file=${line%%:*}
  case "$file" in
    platform/sdl/*) ;;
    *) echo "$line: only platform/sdl includes SDL or OpenGL"; failures=$((failures + 1)) ;;
  esac
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|GL/|EGL/|epoxy/)' \
           platform engine world menu battle field battle_screen game \
           --include='*.h' --include='*.cpp')
while IFS= read -r line; do
  file=${line%%:*}
  case "$file" in
    platform/*) ;;
    *) echo "$line: only platform includes FreeType or fontconfig"; failures=$((failures + 1)) ;;
  esac
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(ft2build\.h|freetype/|fontconfig/)' \
           platform engine world menu battle field battle_screen game \
           --include='*.h' --include='*.cpp')

if [ "$failures" -ne 0 ]; then
  echo "$failures include(s) break the layers (see ARCHITECTURE.md)"
  exit 1
fi
echo "layers: every include goes down"
