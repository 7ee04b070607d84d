#!/usr/bin/env bash
# Sets up, builds, and runs the game, its tests or its benchmarks.
#   ./build.sh run        install what is missing, build, start the game
#   ./build.sh test       install what is missing, build, run the tests
#   ./build.sh sanitize   the tests again under the address and undefined sanitizers
#   ./build.sh bench      build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake make pkg-config libsdl2-dev libsdl2-mixer-dev libcairo2-dev
          fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev)
JOBS=$(nproc 2>/dev/null || echo 2)

setup() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
}

case "${1:-run}" in
  run)
    setup
    build build -DCMAKE_BUILD_TYPE=Release
    exec ./build/quorvane ;;
  test)
    setup
    build build -DCMAKE_BUILD_TYPE=Release
    ctest --test-dir build --output-on-failure -j"$JOBS" ;;
  sanitize)
    setup
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCHMARKS=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j"$JOBS" ;;
  bench)
    setup
    build build -DCMAKE_BUILD_TYPE=Release
    for b in build/bench/bench_*; do "$b"; done ;;
  *)
    echo "usage: $0 [run|test|sanitize|bench]" >&2; exit 2 ;;
esac
