// erzeuge_klaenge OUTDIR: synthesizes every sound of the game and writes the
// WAV files (PCM, 2 channels, 22050 Hz, 16 bits) into OUTDIR. The output is
// the same on every run: all noise comes from fixed seeds.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Klaenge.h"
#include "Wav.h"

namespace {

struct Effekt {
  const char* datei;
  klang::Spur (*erzeuge)();
  double spitze;  // peak level of the file, 1.0 = full scale
};

// Louder for the round's events than for the menu, which the pointer
// triggers all the time.
const Effekt Effekte[] = {
    {"start.wav", klang::KnopfStart, 0.5},     {"hilfe.wav", klang::KnopfHilfe, 0.5},
    {"high.wav", klang::KnopfHighscore, 0.5},  {"ende.wav", klang::KnopfEnde, 0.5},
    {"Pflaster.wav", klang::Pflaster, 0.8},    {"einsteig.wav", klang::Einsteigen, 0.7},
    {"Planet.wav", klang::Explosion, 0.9},     {"sterben.wav", klang::Sterben, 0.75},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string ordner = std::string(argv[1]) + "/";
  bool ok = true;

  // The game plays back_l.wav on the left only and back_r.wav on the right
  // only, so each file carries its half of the mix in both of its channels.
  // One gain for both halves keeps the balance of the mix.
  const klang::Spur musik = klang::Musik();
  const double spitze = std::max(klang::Spitze(musik.l), klang::Spitze(musik.r));
  const double g = spitze > 0 ? 0.62 / spitze : 1.0;
  ok &= klang::SchreibeWav(ordner + "back_l.wav", musik.l, musik.l, g);
  ok &= klang::SchreibeWav(ordner + "back_r.wav", musik.r, musik.r, g);

  for (const Effekt& e : Effekte) {
    const klang::Spur s = e.erzeuge();
    const double p = std::max(klang::Spitze(s.l), klang::Spitze(s.r));
    ok &= klang::SchreibeWav(ordner + e.datei, s.l, s.r, p > 0 ? e.spitze / p : 1.0);
  }
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write the sounds into %s\n", argv[0], ordner.c_str());
    return 1;
  }
  return 0;
}
