// The sound effects. Each is a short stereo track that starts and ends in
// silence; the menu sounds share one bright, electronic family, the round's
// sounds are physical: metal, air, fire.
#include <array>

#include "Klaenge.h"

namespace klang {
namespace {

// A blip of the menu family: a pulse and a sine an octave up, gliding from
// `von` to `nach` semitones over its length.
void Piep(Mischpult& m, double start, double dauer, double von, double nach, double breite, double vel, double pan) {
  Oszillator puls, sinus;
  Filter lp;
  lp.Setze(4200, 0.8);
  const Huellkurve h{0.002, 0.05, 0.6, 0.03};
  const int64_t t0 = Samples(start);
  const int64_t n = Samples(h.Ende(dauer));
  const Pan p(pan);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double x = std::min(1.0, t / dauer);
    const double f = MidiHz(von + (nach - von) * x * (2.0 - x));
    const double v = lp.Tief(puls.Puls(f, breite)) * 0.7 + sinus.Sinus(f * 2.0) * 0.3;
    m.Schreibe(t0 + i, v * h.Wert(t, dauer) * vel, p, 0.35, 0.15);
  }
}

// A struck bell-like tone by frequency modulation (for sparkles).
void Glocke(Mischpult& m, double start, double note, double vel, double pan) {
  Oszillator traeger, modulator;
  const int64_t t0 = Samples(start);
  const double dauer = 0.22;
  const int64_t n = Samples(dauer);
  const double f = MidiHz(note);
  const Pan p(pan);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double env = std::exp(-t / 0.06) * std::min(1.0, t / 0.002) * std::min(1.0, (dauer - t) / 0.02);
    const double index = 2.2 * std::exp(-t / 0.04);
    // Phase modulation: the modulator shifts the carrier's frequency.
    const double v = traeger.Sinus(f * (1.0 + index * 0.5 * modulator.Sinus(f * 3.5)));
    m.Schreibe(t0 + i, v * env * vel, p, 0.3, 0.2);
  }
}

// One struck mode of a metal body: a decaying sine.
struct Mode {
  double hz, amplitude, abkling;
};
void Anschlag(Mischpult& m, double start, const std::vector<Mode>& moden, double vel, double pan, double hall,
              uint32_t saat) {
  Rauschen r(saat);
  std::vector<Oszillator> osz;
  for (size_t k = 0; k < moden.size(); ++k) osz.emplace_back(r.Gleich());
  double laengste = 0;
  for (const auto& mo : moden) laengste = std::max(laengste, mo.abkling);
  const double dauer = laengste * 6.5;
  const int64_t t0 = Samples(start);
  const int64_t n = Samples(dauer);
  const Pan p(pan);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    double v = 0;
    for (size_t k = 0; k < moden.size(); ++k) {
      v += osz[k].Sinus(moden[k].hz) * moden[k].amplitude * std::exp(-t / moden[k].abkling);
    }
    const double env = std::min(1.0, t / 0.0008) * std::min(1.0, (dauer - t) / 0.03);
    m.Schreibe(t0 + i, v * env * vel, p, 0.0, hall);
  }
}

// A burst of filtered noise (the hit itself, air, dirt).
void Stoss(Mischpult& m, double start, double dauer, double abkling, double tief, double hoch, double vel, double pan,
           double hall, uint32_t saat) {
  Rauschen r(saat);
  Filter lp, hp;
  lp.Setze(tief, 0.7);
  hp.Setze(hoch, 0.7);
  const int64_t t0 = Samples(start);
  const int64_t n = Samples(dauer);
  const Pan p(pan);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double env = std::exp(-t / abkling) * std::min(1.0, t / 0.0008) * std::min(1.0, (dauer - t) / 0.01);
    m.Schreibe(t0 + i, hp.Hoch(lp.Tief(r.Weiss())) * env * vel, p, 0.0, hall);
  }
}

// A low thump: a sine falling in pitch.
void Dumpf(Mischpult& m, double start, double von, double nach, double abkling, double vel) {
  Oszillator o;
  const int64_t t0 = Samples(start);
  const double dauer = abkling * 6;
  const int64_t n = Samples(dauer);
  const Pan mitte(0.0);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double f = nach + (von - nach) * std::exp(-t / (abkling * 0.5));
    const double env = std::exp(-t / abkling) * std::min(1.0, t / 0.0015) * std::min(1.0, (dauer - t) / 0.02);
    m.Schreibe(t0 + i, std::tanh(1.5 * o.Sinus(f)) * env * vel, mitte, 0.0, 0.1);
  }
}

// The modes of a rectangular steel plate: inharmonic partials, the higher the
// faster they die.
std::vector<Mode> Platte(double grund, double helligkeit, uint32_t saat) {
  static constexpr double Verhaeltnis[] = {1.0,  1.58, 2.13, 2.31, 2.66, 3.18, 3.62, 4.07, 4.19,
                                              5.14, 5.93, 6.71, 7.44, 8.26, 9.31, 10.7, 12.1, 13.6};
  Rauschen r(saat);
  std::vector<Mode> moden;
  for (size_t k = 0; k < std::size(Verhaeltnis); ++k) {
    const double hz = grund * Verhaeltnis[k] * (1.0 + 0.01 * r.Weiss());
    const double amp = (0.4 + 0.6 * r.Gleich()) * std::pow(helligkeit, double(k)) / (1.0 + 0.15 * double(k));
    moden.push_back({hz, amp, 0.12 / (1.0 + 0.25 * double(k))});
  }
  return moden;
}

constexpr int64_t EchoKurz = 1543;  // 70 ms

Spur Fertig(const Mischpult& m, double raum = 0.7) { return m.Mischen(EchoKurz, 0.3, raum, 0.4); }

}  // namespace

// START: a confident upward step, two quick notes a fifth apart.
Spur KnopfStart() {
  Mischpult m(Samples(0.45), false);
  Piep(m, 0.0, 0.045, 84, 84, 0.25, 0.5, -0.1);
  Piep(m, 0.05, 0.09, 91, 91.3, 0.25, 0.55, 0.1);
  return Fertig(m);
}

// HILFE: a rising, questioning glide with a soft wobble.
Spur KnopfHilfe() {
  Mischpult m(Samples(0.5), false);
  Oszillator o, w;
  Filter lp;
  lp.Setze(3000, 0.7);
  const Huellkurve h{0.004, 0.08, 0.7, 0.06};
  const double dauer = 0.17;
  const int64_t n = Samples(h.Ende(dauer));
  const Pan p(0.0);
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double x = std::min(1.0, t / dauer);
    const double note = 72 + 9 * x * x + 0.5 * std::sin(2.0 * Pi * 18.0 * t);
    const double f = MidiHz(note);
    const double v = o.Dreieck(f) * 0.75 + lp.Tief(w.Puls(f, 0.5)) * 0.25;
    m.Schreibe(i, v * h.Wert(t, dauer) * 0.6, p, 0.35, 0.15);
  }
  Piep(m, 0.19, 0.04, 81, 81, 0.5, 0.3, 0.2);
  return Fertig(m);
}

// HIGHSCORE: a sparkling arpeggio up an E major chord.
Spur KnopfHighscore() {
  Mischpult m(Samples(0.55), false);
  const double noten[4] = {88, 92, 95, 100};
  for (int k = 0; k < 4; ++k) Glocke(m, 0.035 * k, noten[k], 0.45, -0.3 + 0.2 * k);
  return Fertig(m);
}

// ENDE: a falling step, lower and darker, a fifth down.
Spur KnopfEnde() {
  Mischpult m(Samples(0.45), false);
  Piep(m, 0.0, 0.06, 79, 79, 0.5, 0.5, 0.1);
  Piep(m, 0.07, 0.11, 72, 71.5, 0.5, 0.55, -0.1);
  return Fertig(m);
}

// The plate lands: a bright clank, a smaller bounce, a last rattle.
Spur Pflaster() {
  Mischpult m(Samples(0.9), false);
  const double zeiten[3] = {0.0, 0.075, 0.125};
  const double staerke[3] = {1.0, 0.4, 0.16};
  for (int k = 0; k < 3; ++k) {
    const double hell = 0.96 - 0.04 * k;
    Anschlag(m, zeiten[k], Platte(410.0 + 9.0 * k, hell, 17u + uint32_t(k)), 0.32 * staerke[k], 0.1 * (k - 1), 0.2,
             90u + uint32_t(k));
    Stoss(m, zeiten[k], 0.03, 0.004, 9000, 1500, 0.8 * staerke[k], 0.0, 0.1, 300u + uint32_t(k));
  }
  Dumpf(m, 0.0, 160, 85, 0.03, 0.5);
  return Fertig(m, 0.6);
}

// The hatch: a latch clicks, air hisses out, a servo hums, the lid thuds shut.
Spur Einsteigen() {
  Mischpult m(Samples(0.6), false);
  // Latch.
  Anschlag(m, 0.0, {{2750, 0.5, 0.012}, {4100, 0.35, 0.008}, {1630, 0.3, 0.015}}, 0.6, -0.2, 0.1, 5);
  Stoss(m, 0.0, 0.02, 0.003, 9000, 2000, 0.6, -0.2, 0.0, 6);
  // Air: band-passed noise whose pitch falls as the pressure goes.
  {
    Rauschen r(77);
    Filter bp;
    const int64_t t0 = Samples(0.012);
    const double dauer = 0.26;
    const int64_t n = Samples(dauer);
    for (int64_t i = 0; i < n; ++i) {
      const double t = Sekunden(i);
      const double x = t / dauer;
      bp.Setze(4200.0 - 2600.0 * x, 1.6);
      const double env = std::min(1.0, t / 0.01) * (1.0 - x) * (1.0 - x);
      m.Schreibe(t0 + i, bp.Band(r.Weiss()) * env * 0.55, Pan(0.25), 0.0, 0.2);
    }
  }
  // Servo.
  {
    Oszillator o;
    Filter lp;
    lp.Setze(1200, 1.0);
    const int64_t t0 = Samples(0.05);
    const double dauer = 0.17;
    const int64_t n = Samples(dauer);
    for (int64_t i = 0; i < n; ++i) {
      const double t = Sekunden(i);
      const double x = t / dauer;
      const double env = std::sin(Pi * x);
      m.Schreibe(t0 + i, lp.Tief(o.Saege(150.0 + 110.0 * x)) * env * env * 0.22, Pan(0.0), 0.0, 0.1);
    }
  }
  // The lid shuts.
  Dumpf(m, 0.23, 120, 62, 0.035, 0.8);
  Anschlag(m, 0.23, {{186, 0.5, 0.06}, {411, 0.4, 0.045}, {693, 0.3, 0.03}, {1244, 0.2, 0.02}}, 0.5, 0.0, 0.15, 8);
  Stoss(m, 0.23, 0.05, 0.008, 3500, 200, 0.5, 0.0, 0.1, 9);
  return Fertig(m, 0.55);
}

// An explosion: a crack, a falling boom, a rumbling fireball that darkens as
// it dies, and debris crackling in the air.
Spur Explosion() {
  const double dauer = 1.7;
  Mischpult m(Samples(dauer), false);
  Stoss(m, 0.0, 0.03, 0.006, 10000, 800, 0.9, 0.0, 0.2, 41);
  Dumpf(m, 0.0, 120, 34, 0.22, 0.9);
  {
    Rauschen gemein(42), links(43), rechts(44);
    Filter fl, fr, fl2, fr2;
    const int64_t n = Samples(dauer);
    for (int64_t i = 0; i < n; ++i) {
      const double t = Sekunden(i);
      if ((i & 7) == 0) {
        const double grenze = 180.0 + 5200.0 * std::exp(-t / 0.16);
        fl.Setze(grenze, 0.8);
        fr.Setze(grenze * 1.05, 0.8);
        fl2.Setze(grenze, 0.6);
        fr2.Setze(grenze * 1.05, 0.6);
      }
      const double g = gemein.Weiss();
      const double env = std::min(1.0, t / 0.004) * (0.75 * std::exp(-t / 0.18) + 0.25 * std::exp(-t / 0.6)) *
                         std::min(1.0, (dauer - t) / 0.1);
      // Slow flicker: the fireball rolls.
      const double rollen = 0.8 + 0.2 * std::sin(2.0 * Pi * 7.0 * t + 2.0 * std::sin(2.0 * Pi * 2.3 * t));
      const double vl = fl2.Tief(fl.Tief(0.7 * g + 0.3 * links.Weiss()));
      const double vr = fr2.Tief(fr.Tief(0.7 * g + 0.3 * rechts.Weiss()));
      const double a = env * rollen * 1.4;
      m.trocken.Addiere(i, std::tanh(vl * a * 1.5), std::tanh(vr * a * 1.5));
      m.hall.Addiere(i, vl * a * 0.3, vr * a * 0.3);
    }
  }
  // Debris: sparse short clicks, thinning out.
  {
    Rauschen r(45);
    for (int k = 0; k < 28; ++k) {
      const double t = 0.05 + 0.9 * std::pow(r.Gleich(), 1.6);
      const double staerke = 0.35 * (1.0 - t);
      Stoss(m, t, 0.012, 0.002, 7000, 1500 + 2500 * r.Gleich(), staerke, r.Weiss() * 0.8, 0.2, 500u + uint32_t(k));
    }
  }
  return m.Mischen(EchoKurz, 0.0, 0.8, 0.5);
}

// Death: a wailing tone that falls three octaves with a widening wobble,
// chopped faster and faster, over a hiss that fades.
Spur Sterben() {
  const double dauer = 1.25;
  Mischpult m(Samples(dauer + 0.3), false);
  Oszillator ton, sub;
  Filter lp;
  Rauschen r(61);
  Filter rauschFilter;
  rauschFilter.Setze(2500, 0.8);
  const int64_t n = Samples(dauer);
  double zerhacker = 0;
  for (int64_t i = 0; i < n; ++i) {
    const double t = Sekunden(i);
    const double x = t / dauer;
    const double wobbel = (0.3 + 1.2 * x) * std::sin(2.0 * Pi * 7.5 * t);
    const double note = 84.0 - 36.0 * x * (1.3 - 0.3 * x) + wobbel;
    const double f = MidiHz(note);
    lp.Setze(600.0 + 3600.0 * (1.0 - x), 1.2);
    const double v = lp.Tief(ton.Puls(f, 0.5 - 0.3 * x) * 0.7 + sub.Dreieck(f * 0.5) * 0.4);
    zerhacker += (9.0 + 14.0 * x) / Rate;
    const double hack = 0.65 + 0.35 * std::cos(2.0 * Pi * zerhacker);
    const double env = std::min(1.0, t / 0.005) * (1.0 - 0.55 * x) * std::min(1.0, (dauer - t) / 0.15);
    const double zischen = rauschFilter.Tief(r.Weiss()) * 0.25 * (1.0 - x) * (1.0 - x);
    m.Schreibe(i, (v * hack + zischen) * env * 0.55, Pan(0.0), 0.3, 0.2);
  }
  return m.Mischen(Samples(0.09), 0.3, 0.7, 0.4);
}

}  // namespace klang
