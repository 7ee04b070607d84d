// The building blocks of the sound tool: oscillators without audible
// aliasing, a state-variable filter, envelopes, a fixed-seed noise source, and
// circular stereo tracks that loop sample-exactly. Plain C++, no library.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace klang {

constexpr double Rate = 22050.0;
constexpr double Pi = 3.14159265358979323846;

inline double MidiHz(double note) { return 440.0 * std::exp2((note - 69.0) * (1.0 / 12.0)); }
inline double Sekunden(int64_t samples) { return double(samples) / Rate; }
inline int64_t Samples(double sekunden) { return int64_t(std::llround(sekunden * Rate)); }

// White noise from xorshift32: the same seed always gives the same sound.
class Rauschen {
 public:
  explicit Rauschen(uint32_t saat) : s_(saat ? saat : 0x9E3779B9u) {}
  uint32_t Roh() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Gleich() { return double(Roh() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  double Weiss() { return Gleich() * 2.0 - 1.0; }                     // [-1, 1)

 private:
  uint32_t s_;
};

// The polynomial band-limited step: removes most of the aliasing of a jump in
// a naive waveform (phase t in [0, 1), dt the phase step per sample).
inline double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One oscillator with its own phase; the frequency may change every sample.
class Oszillator {
 public:
  explicit Oszillator(double phase = 0.0) : ph_(phase) {}
  double Saege(double hz) {
    const double dt = Schrittweite(hz);
    const double v = 2.0 * ph_ - 1.0 - Blep(ph_, dt);
    Weiter(dt);
    return v;
  }
  // A pulse of the given duty cycle (0..1), free of DC.
  double Puls(double hz, double breite) {
    const double dt = Schrittweite(hz);
    double v = ph_ < breite ? 1.0 : -1.0;
    v += Blep(ph_, dt);
    double t2 = ph_ + 1.0 - breite;
    if (t2 >= 1.0) t2 -= 1.0;
    v -= Blep(t2, dt);
    Weiter(dt);
    return v - (2.0 * breite - 1.0);
  }
  double Dreieck(double hz) {
    const double v = ph_ < 0.5 ? 4.0 * ph_ - 1.0 : 3.0 - 4.0 * ph_;
    Weiter(Schrittweite(hz));
    return v;
  }
  double Sinus(double hz) {
    const double v = std::sin(2.0 * Pi * ph_);
    Weiter(Schrittweite(hz));
    return v;
  }

 private:
  static double Schrittweite(double hz) { return std::clamp(hz / Rate, 0.0, 0.49); }
  void Weiter(double dt) {
    ph_ += dt;
    if (ph_ >= 1.0) ph_ -= 1.0;
  }
  double ph_;
};

// Zero-delay-feedback state-variable filter: stable under fast modulation.
class Filter {
 public:
  void Setze(double hz, double q) {
    hz = std::clamp(hz, 10.0, Rate * 0.45);
    const double g = std::tan(Pi * hz / Rate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  void Schritt(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    tief = v2;
    band = v1;
    hoch = x - k_ * v1 - v2;
  }
  double Tief(double x) { Schritt(x); return tief; }
  double Band(double x) { Schritt(x); return band; }
  double Hoch(double x) { Schritt(x); return hoch; }
  double tief = 0, band = 0, hoch = 0;

 private:
  double k_ = 1.0, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Attack, exponential decay to the sustain level while the gate is held, then
// a release that reaches exactly zero after `release` seconds. Every sound
// starts from zero, so no note begins with a click.
struct Huellkurve {
  double attack = 0.002, decay = 0.1, sustain = 1.0, release = 0.05;
  double Wert(double t, double gate) const {
    if (t < 0) return 0.0;
    const double a = std::max(attack, 0.0015);
    auto gehalten = [&](double u) {
      if (u < a) {
        const double x = u / a;
        return x * x * (3.0 - 2.0 * x);
      }
      return sustain + (1.0 - sustain) * std::exp(-(u - a) / decay);
    };
    if (t < gate) return gehalten(t);
    const double r = (t - gate) / std::max(release, 0.002);
    if (r >= 1.0) return 0.0;
    const double x = 1.0 - r;
    return gehalten(gate) * x * x;
  }
  double Ende(double gate) const { return gate + std::max(release, 0.002); }
};

// Constant-power stereo position: -1 left, 0 centre, +1 right.
struct Pan {
  double l, r;
  explicit Pan(double p) {
    const double w = (std::clamp(p, -1.0, 1.0) + 1.0) * Pi / 4.0;
    l = std::cos(w);
    r = std::sin(w);
  }
};

// A stereo track. A looping track has a fixed length and every write wraps
// around, so tails that run past the end sound at the start, as they do when
// the track repeats; a one-shot track grows as it is written.
struct Spur {
  std::vector<float> l, r;
  int64_t n = 0;
  bool ringfoermig = false;
  Spur(int64_t laenge, bool ring) : l(size_t(laenge), 0.f), r(size_t(laenge), 0.f), n(laenge), ringfoermig(ring) {}
  void Addiere(int64_t i, double vl, double vr) {
    if (ringfoermig) {
      i %= n;
      if (i < 0) i += n;
    } else if (i < 0) {
      return;
    } else if (i >= n) {
      Verlaengern(i + 1);
    }
    l[size_t(i)] += float(vl);
    r[size_t(i)] += float(vr);
  }
  void Addiere(int64_t i, double v, const Pan& p) { Addiere(i, v * p.l, v * p.r); }
  // A track that does not loop grows to hold whatever is written to it.
  void Verlaengern(int64_t laenge) {
    if (laenge <= n) return;
    n = laenge;
    l.resize(size_t(n), 0.f);
    r.resize(size_t(n), 0.f);
  }
  // Cuts a one-shot track after its last sample above -66 dB of its peak,
  // fading the last 10 ms, so its tail ends in exact silence.
  void Kuerzen();
};

// Runs a stateful stereo effect over a looping track. The effect first hears
// the last `vorlauf` samples of the track, so at the start its state is the
// one it has at the end (its echoes and reverb have long died away within
// that time) and the loop point stays seamless.
template <class Effekt>
void RingVerarbeiten(const Spur& ein, Spur& aus, Effekt& fx, int64_t vorlauf) {
  vorlauf = std::min(vorlauf, ein.n);
  for (int64_t i = ein.n - vorlauf; i < ein.n; ++i) {
    double yl, yr;
    fx(ein.l[size_t(i)], ein.r[size_t(i)], yl, yr);
  }
  for (int64_t i = 0; i < ein.n; ++i) {
    double yl, yr;
    fx(ein.l[size_t(i)], ein.r[size_t(i)], yl, yr);
    aus.Addiere(i, yl, yr);
  }
}

// A small stereo room: parallel damped combs and serial all-passes per side.
class Hall {
 public:
  Hall(double raum, double daempfung) {
    static constexpr int kamm[] = {557, 593, 641, 677, 709, 757};
    static constexpr int pass[] = {277, 219, 173};
    for (int s = 0; s < 2; ++s) {
      for (int k : kamm) kaemme_[s].push_back(Kamm(k + s * 13, raum, daempfung));
      for (int p : pass) passe_[s].push_back(Allpass(p + s * 7));
    }
  }
  void operator()(double inl, double inr, double& outl, double& outr) {
    const double x = (inl + inr) * 0.5;
    double y[2];
    for (int s = 0; s < 2; ++s) {
      double summe = 0;
      for (auto& k : kaemme_[s]) summe += k(x);
      summe /= double(kaemme_[s].size());
      for (auto& p : passe_[s]) summe = p(summe);
      y[s] = summe;
    }
    outl = y[0];
    outr = y[1];
  }

 private:
  struct Kamm {
    std::vector<double> puffer;
    size_t pos = 0;
    double rueck, daempf, speicher = 0;
    Kamm(int laenge, double r, double d) : puffer(size_t(laenge), 0.0), rueck(r), daempf(d) {}
    double operator()(double x) {
      const double y = puffer[pos];
      speicher = y * (1.0 - daempf) + speicher * daempf;
      puffer[pos] = x + speicher * rueck;
      if (++pos == puffer.size()) pos = 0;
      return y;
    }
  };
  struct Allpass {
    std::vector<double> puffer;
    size_t pos = 0;
    explicit Allpass(int laenge) : puffer(size_t(laenge), 0.0) {}
    double operator()(double x) {
      const double b = puffer[pos];
      puffer[pos] = x + b * 0.5;
      if (++pos == puffer.size()) pos = 0;
      return b - x * 0.5;
    }
  };
  std::vector<Kamm> kaemme_[2];
  std::vector<Allpass> passe_[2];
};

// A ping-pong echo: the left input repeats on the right, then on the left,
// each repeat softer and darker.
class Echo {
 public:
  Echo(int64_t verzoegerung, double rueck)
      : l_(size_t(verzoegerung), 0.0), r_(size_t(verzoegerung), 0.0), rueck_(rueck) {
    ton_.Setze(3200.0, 0.6);
  }
  void operator()(double inl, double inr, double& outl, double& outr) {
    outl = l_[pos_];
    outr = r_[pos_];
    const double zurueck = ton_.Tief(outr * rueck_);
    r_[pos_] = outl * rueck_ + inr * 0.5;
    l_[pos_] = (inl + inr * 0.5) * 0.7 + zurueck;
    if (++pos_ == l_.size()) pos_ = 0;
  }

 private:
  std::vector<double> l_, r_;
  size_t pos_ = 0;
  double rueck_;
  Filter ton_;
};

// The three busses every instrument writes to: the dry signal and the sends
// to the echo and to the room. Mischen() returns their sum.
struct Mischpult {
  Spur trocken, echo, hall;
  explicit Mischpult(int64_t laenge, bool ring) : trocken(laenge, ring), echo(laenge, ring), hall(laenge, ring) {}
  void Schreibe(int64_t i, double v, const Pan& p, double echoAnteil = 0.0, double hallAnteil = 0.0) {
    trocken.Addiere(i, v, p);
    if (echoAnteil > 0) echo.Addiere(i, v * echoAnteil, p);
    if (hallAnteil > 0) hall.Addiere(i, v * hallAnteil, p);
  }
  Spur Mischen(int64_t echoZeit, double echoRueck, double raum, double daempfung) const;

 private:
  Spur MischenGleichlang(int64_t echoZeit, double echoRueck, double raum, double daempfung) const;
};

}  // namespace klang
