// The sound under its heaviest load, in real time: all ten copies of the
// explosion kept playing (each one restarted as soon as it ends, at
// positions across the stereo field) over the looping music, for a number of
// seconds (the argument; QUORVANE_DAUERLAST_S overrides it). The mixer's own
// timing is taken after every mix (ds::MischertaktMessen): how many mixes,
// how many came later than one and a half and than two buffers of the
// device after the one before (two buffers: a real device would have run
// dry, an underrun), the longest gap, the longest time one mix took.
//
//   bench_Klang                          SDL's dummy audio driver (default)
//   SDL_AUDIODRIVER=disk bench_Klang     the disk driver, written in real time
//
// The dummy and disk drivers run the mixer on SDL's own audio thread, paced
// by the device's buffer: the same thread and the same pace as a real device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/Spielfenster.h"
#include "sound/Soundbank.h"
#include "platform/DirectSound.h"
#include "platform/Pruefstand.h"

namespace {

constexpr int32_t Explosion = 9;

void Dauerlast(benchmark::State& state) {
  int64_t sekunden = state.range(0);
  if (const char* s = std::getenv("QUORVANE_DAUERLAST_S")) sekunden = std::max(1L, std::atol(s));
  ds::Mischertakt takt;
  int64_t starts = 0;
  for (auto _ : state) {
    Spielfenster f;
    f.InitSound();
    if (!f.klang.SoundAn) {
      state.SkipWithError("no sound device");
      return;
    }
    f.MusikSpielen(Klaenge::MusikRechts, 10000);
    f.MusikSpielen(Klaenge::MusikLinks, -10000);
    for (const int32_t i : {Klaenge::MusikRechts, Klaenge::MusikLinks}) {
      if (f.klang.SoundPuffer[size_t(i)][1]->Play(0, 0, ds::DSBPLAY_LOOPING) != ds::DS_OK) {
        state.SkipWithError("the music does not loop");
        return;
      }
    }
    ds::MischertaktMessen(true);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
    int32_t pan = -10000;
    while (std::chrono::steady_clock::now() < ende) {
      // A copy that has ended is taken again; while all ten play, the
      // request is dropped, as in the game.
      for (int32_t k = 0; k < 10; ++k) {
        f.SoundSpielen(Explosion, pan);
        pan = pan >= 10000 ? -10000 : pan + 2500;
        ++starts;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    takt = ds::MischertaktLesen();
    ds::MischertaktMessen(false);
  }
  state.counters["mischungen"] = double(takt.mischungen);
  state.counters["ueber_1_5_puffer"] = double(takt.spaet);
  state.counters["aussetzer"] = double(takt.aussetzer);
  state.counters["laengste_luecke_ms"] = takt.laengsteLueckeMs;
  state.counters["laengste_mischung_ms"] = takt.laengsteMischungMs;
  state.counters["puffer_ms"] = takt.pufferMs;
  state.counters["anfragen"] = double(starts);
}
BENCHMARK(Dauerlast)->Arg(10)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
