#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined sanitizers)
# into build-fuzz and runs each for a bounded time.
#   tests/fuzz/kurz.sh [seconds per target, default 60] [targets...]
# Installs clang and its fuzzer runtime with apt-get when they are missing. Exits non-zero when a
# target finds a crash; the reproducer is left in build-fuzz/funde/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
SEKUNDEN=${1:-60}
shift || true
ZIELE=("$@")
[ ${#ZIELE[@]} -eq 0 ] && ZIELE=(highscore eingaben wav anfrage aufnahme)

laufzeit_da() {
  command -v clang++ >/dev/null 2>&1 || return 1
  ls "$(clang++ -print-runtime-dir 2>/dev/null)"/libclang_rt.fuzzer*.a >/dev/null 2>&1
}
if ! laufzeit_da; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-dev \
    || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang
fi

BAU=build-fuzz
JOBS=$(nproc 2>/dev/null || echo 2)
[ "$JOBS" -gt 2 ] && JOBS=2
# The asset tools are built with the sanitizers too; leaks in the libraries
# they draw with are not ours to report.
export ASAN_OPTIONS=detect_leaks=0
cmake -S . -B "$BAU" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVANE_SANITIZE=ON -DQUORVANE_FUZZ=ON -DQUORVANE_BENCHMARKS=OFF -DQUORVANE_WERROR=ON >/dev/null
cmake --build "$BAU" -j"$JOBS" --target $(printf 'fuzz_%s ' "${ZIELE[@]}")

# Seeds: made here, not kept as files in the repository.
saat() {
  local ziel=$1 k="$BAU/korpus/$1"
  mkdir -p "$k"
  case $ziel in
    highscore)
      : > "$k/leer"
      head -c 120 /dev/zero | tr '\0' ' ' > "$k/leerzeichen"
      printf 'ANNA    \x10\x27\x00\x00BERND   \xe8\x03\x00\x00' > "$k/zwei"
      head -c 200 /dev/urandom > "$k/lang" ;;
    eingaben)
      # Into a round at once, then drive right, get out, fly.
      printf '\x01\x10\x00\x01\x40\x01\x01\x80\x03\x01\x05\x00\x03\x10\x02\x03\x20\x00\x02\x40\x02\x04' > "$k/fahren"
      printf '\x00\x40\x07\x00\x40\x06\x55\x10\x07\x55\x10\x04\x61\x10\x04\xe4\x10\x04\x0d' > "$k/menue"
      printf '\x01\x20\x08\x00\x80\x09\x00\x20\x0a\x00\x80\x0b\x00\x10\x00\x05\x10\x02\x05' > "$k/fokus" ;;
    wav)
      for w in "$BAU"/sound/*.wav; do head -c 4000 "$w" > "$k/$(basename "$w")"; done
      printf 'RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x22\x56\x00\x00\x88\x58\x01\x00\x04\x00\x10\x00data\x00\x00\x00\x00' > "$k/leer.wav"
      # 1 Hz, 16-bit stereo, 12 KB of samples: converted to 22050 Hz it would
      # take hundreds of MB, so the file has to be refused as a bad format.
      { printf 'RIFF\x04\x30\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x01\x00\x00\x00\x04\x00\x00\x00\x04\x00\x10\x00data\xe0\x2f\x00\x00'
        head -c 12256 /dev/urandom; } > "$k/ein_hertz.wav"
      # The same header standing for a file of 64 KB (see fuzz_wav.cpp).
      { head -c 44 "$k/ein_hertz.wav"; printf '\x0fL'; } > "$k/ein_hertz_lang.wav" ;;
    anfrage)
      printf '2\00050\000{"sitzung":"%064d","runden":[{"runde":1,"name":"ANNA","punkte":5,"level":1}]}' 0 > "$k/befund"
      printf '%064x.txt\000\000{"fehler":"kaputt"}' 0 > "$k/pfad"
      printf '\xc3\x84RGER<&>\000999999999999\000[1,2' > "$k/name" ;;
    aufnahme)
      # The small replay scripts whole, the start of the large ones (whole
      # lines), and recordings as the recorder writes them.
      for s in tests/skripte/*.txt; do head -c 7000 "$s" | sed '$d' > "$k/$(basename "$s")"; done
      printf 'saat 7\nhiscore 414e4e4120202020102700000000\nuhr 16 17 17 16 17 17\n33 maus 320 300\n66 auf 320 300\nuhr 16 17 17 16 17 17 16 17 17 16\n99 maus 110 205\n115 ab 110 205\n120 auf 110 205\nuhr 16 17 17 16 17 17 16 17 17 16 17 17 16 17 17 16 17 17 16\n300 taste rechts\n400 zeichen 228\n410 fokus weg\nuhr 500 16 17\n450 fokus da\n460 fenster weg\n470 fenster da\nuhr 16 17 17 16\n520 los rechts\n530 ende\n' > "$k/aufnahme"
      printf 'saat 4294967295\nuhr 2147483647 16 17\n2147483650 schliessen\n' > "$k/grosser_schritt"
      printf '\xef\xbb\xbfsaat 1\nwende 4000\n16 maus 320 300\n30 auf 320 300\n66 ende\n' > "$k/bom" ;;
  esac
}

status=0
for z in "${ZIELE[@]}"; do
  saat "$z"
  mkdir -p "$BAU/funde/$z"
  case $z in highscore) laenge=400 ;; eingaben) laenge=900 ;; anfrage) laenge=4096 ;; aufnahme) laenge=8192 ;; *) laenge=65536 ;; esac
  echo "== fuzz_$z for ${SEKUNDEN}s"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  if ! "$BAU/tests/fuzz/fuzz_$z" "$BAU/korpus/$z" -max_total_time="$SEKUNDEN" -timeout=60 -rss_limit_mb=2048 \
      -max_len=$laenge -len_control=0 -artifact_prefix="$BAU/funde/$z/" -print_final_stats=1 2>"$BAU/funde/$z/log.txt"; then
    echo "fuzz_$z found a crash:"; tail -30 "$BAU/funde/$z/log.txt"; status=1
  else
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$BAU/funde/$z/log.txt" || true
  fi
done
exit $status
