#!/usr/bin/env bash
# The seam to SDL, as the build draws it: no source outside src/platform/
# and none of the libraries without SDL includes an SDL header, and no
# object of those libraries or of the game refers to an SDL or SDL_mixer
# symbol. Only the platform library links SDL.
#   Naht.sh SRC NM FILE...   (FILE: a source of a library without SDL, or an object or archive to check)
set -euo pipefail
src=$1 nm=$2
shift 2
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2/)?SDL[^">]*[">]'
fehler=0
quellen=()
objekte=()
for f in "$@"; do
  case $f in
    *.cpp | *.h) quellen+=("$f") ;;
    *) objekte+=("$f") ;;
  esac
done
while IFS= read -r f; do quellen+=("$f"); done < <(find "$src" -path "$src/platform" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
for f in "${quellen[@]}"; do
  if treffer=$(grep -nE "$include" "$f"); then
    echo "$f includes SDL, which only src/platform/ (the platform library) may: $treffer"
    fehler=1
  fi
done
for o in "${objekte[@]}"; do
  if treffer=$("$nm" -u "$o" | grep -E '[[:space:]](SDL_|Mix_)[A-Za-z0-9_]*$'); then
    echo "$o refers to SDL, which only the platform library may:"
    echo "$treffer"
    fehler=1
  fi
done
[ "$fehler" -eq 0 ] && echo "the seam holds: ${#quellen[@]} sources, ${#objekte[@]} objects and archives without SDL"
exit "$fehler"
