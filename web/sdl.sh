#!/usr/bin/env bash
# Builds SDL2 and SDL2_mixer (WAV only) for the browser with Debian's
# emscripten, from Debian's source packages, into a cache folder outside the
# clone keyed by the versions, and writes an emscripten configuration of our
# own there whose cache may grow (Debian's is frozen). A second run finds
# everything built and only prints the folder.
#
#   web/sdl.sh            builds what is missing; prints EM_CONFIG=... and
#                         QUORVANE_WEB_SDL=... for the build to take over
#
# Environment: QUORVANE_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/quorvane-web).
set -euo pipefail

SDL_VERSION=2.26.5
MIXER_VERSION=2.6.2
CACHE=${QUORVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvane-web}
EMVERSION=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null | sed 's/[^A-Za-z0-9.]/_/g')
PREFIX=$CACHE/sdl-$SDL_VERSION-mixer-$MIXER_VERSION-em$EMVERSION
CONFIG=$CACHE/emscripten-$EMVERSION.config
JOBS=$(nproc 2>/dev/null || echo 2)
[ "$JOBS" -gt 8 ] && JOBS=8
mkdir -p "$CACHE"

# Our own emscripten configuration: Debian's, with a cache that may grow,
# seeded once from Debian's prebuilt cache.
if [ ! -f "$CONFIG" ]; then
  mkdir -p "$CACHE/em-cache-$EMVERSION"
  if [ -d /usr/share/emscripten/cache ] && [ -z "$(ls -A "$CACHE/em-cache-$EMVERSION")" ]; then
    cp -a /usr/share/emscripten/cache/. "$CACHE/em-cache-$EMVERSION/"
  fi
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$CONFIG.neu"
  printf '\nCACHE = %s\n' "'$CACHE/em-cache-$EMVERSION'" >> "$CONFIG.neu"
  mv "$CONFIG.neu" "$CONFIG"
fi
export EM_CONFIG=$CONFIG
# The machine's node may not be Debian's: emscripten's tools need Debian's modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

melde() { echo "EM_CONFIG=$CONFIG"; echo "QUORVANE_WEB_SDL=$PREFIX"; }
if [ -f "$PREFIX/fertig" ]; then
  melde
  exit 0
fi

# Debian's source packages, from the archive the machine already uses.
QUELLE=$CACHE/quelle
mkdir -p "$QUELLE"
hole() {  # hole PAKET VERSION ORDNER
  local paket=$1 version=$2 ordner=$3
  [ -d "$QUELLE/$ordner" ] && return 0
  if ! apt-get source --print-uris "$paket" 2>/dev/null | grep -q "_$version"; then
    echo "sdl.sh: apt finds no source package $paket $version (Debian's, to build SDL for the browser)." >&2
    echo "sdl.sh: run the set-up step once: bash web/quellen.sh (adds source entries for the archives this machine uses)" >&2
    exit 1
  fi
  (cd "$QUELLE" && apt-get source -qq --download-only "$paket")
  local dsc
  dsc=$(ls "$QUELLE"/"${paket}"_"${version}"*.dsc 2>/dev/null | head -1)
  [ -n "$dsc" ] || { echo "sdl.sh: Debian's $paket is not version $version" >&2; exit 1; }
  (cd "$QUELLE" && rm -rf "$ordner.tmp" && dpkg-source -x --skip-patches "$dsc" "$ordner.tmp" >/dev/null && mv "$ordner.tmp" "$ordner")
}
hole libsdl2 "$SDL_VERSION" "SDL2-$SDL_VERSION"
hole libsdl2-mixer "$MIXER_VERSION" "SDL2_mixer-$MIXER_VERSION"

# SDL2 through its own CMake and emscripten's wrapper: static, no threads.
rm -rf "$PREFIX" "$CACHE/bau-sdl"
emcmake cmake -S "$QUELLE/SDL2-$SDL_VERSION" -B "$CACHE/bau-sdl" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >/dev/null
cmake --build "$CACHE/bau-sdl" -j"$JOBS" >/dev/null
cmake --install "$CACHE/bau-sdl" >/dev/null

# SDL2_mixer's own CMake asks emscripten to download SDL: its WAV path is a
# handful of sources, compiled directly against the SDL above.
M=$QUELLE/SDL2_mixer-$MIXER_VERSION/src
mkdir -p "$CACHE/bau-mixer"
objekte=()
for q in mixer.c music.c effect_position.c effect_stereoreverse.c effects_internal.c utils.c \
         codecs/music_wav.c codecs/load_aiff.c codecs/load_voc.c codecs/mp3utils.c; do
  o=$CACHE/bau-mixer/$(basename "$q" .c).o
  emcc -O2 -DMUSIC_WAV -I"$PREFIX/include/SDL2" -I"$M" -I"$M/codecs" -I"$QUELLE/SDL2_mixer-$MIXER_VERSION/include" \
    -c "$M/$q" -o "$o"
  objekte+=("$o")
done
emar rcs "$PREFIX/lib/libSDL2_mixer.a" "${objekte[@]}"
cp "$QUELLE/SDL2_mixer-$MIXER_VERSION/include/SDL_mixer.h" "$PREFIX/include/SDL2/"
touch "$PREFIX/fertig"
melde
