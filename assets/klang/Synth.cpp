/*
 * Turns the three busses of a mixer into one finished stereo track and stores channel pairs as
 * 16-bit WAV files. Mischen() brings one-shot busses to a common, longer length and trims the
 * result, while ring-shaped busses go straight to MischenGleichlang(). There the echo has to run
 * before the room, because part of its output is added to the room's input. SchreibeWav() takes
 * its scale factor from the caller.
 */
#include "Synth.h"

#include <fstream>

#include "Wav.h"

namespace klang {

// In a silent track no sample exceeds the threshold of 0, so letzte stays 0 and at most one ramp
// of samples is kept.
void Spur::Kuerzen() {
  double spitze = 0;
  for (int64_t i = 0; i < n; ++i) {
    spitze = std::max({spitze, double(std::fabs(l[size_t(i)])), double(std::fabs(r[size_t(i)]))});
  }
  const double schwelle = spitze * 0.0005;
  int64_t letzte = 0;
  for (int64_t i = 0; i < n; ++i) {
    if (std::fabs(l[size_t(i)]) > schwelle || std::fabs(r[size_t(i)]) > schwelle) letzte = i;
  }
  const int64_t rampe = Samples(0.01);
  const int64_t neu = std::min(n, letzte + rampe);
  // With a ramp of 221 samples the factor is 1 at neu - 221 and 1/221 at the last kept sample. If
  // the loud part reaches the track's end, neu is n and the fade falls on that part.
  for (int64_t i = std::max<int64_t>(0, neu - rampe); i < neu; ++i) {
    const float x = float(neu - i) / float(rampe);
    l[size_t(i)] *= x;
    r[size_t(i)] *= x;
  }
  n = neu;
  l.resize(size_t(n));
  r.resize(size_t(n));
}

Spur Mischpult::Mischen(int64_t echoZeit, double echoRueck, double raum, double daempfung) const {
  if (!trocken.ringfoermig) {
    // Room for the echoes and the room's tail; Kuerzen() takes off the rest.
    const int64_t laenge = std::max({trocken.n, echo.n, hall.n}) + Samples(1.5);
    // One-shot busses grow separately as they are written, but MischenGleichlang() indexes all
    // three by the length of trocken. The copy is needed because this method is const.
    Mischpult lang = *this;
    lang.trocken.Verlaengern(laenge);
    lang.echo.Verlaengern(laenge);
    lang.hall.Verlaengern(laenge);
    Spur s = lang.MischenGleichlang(echoZeit, echoRueck, raum, daempfung);
    s.Kuerzen();
    return s;
  }
  return MischenGleichlang(echoZeit, echoRueck, raum, daempfung);
}

Spur Mischpult::MischenGleichlang(int64_t echoZeit, double echoRueck, double raum, double daempfung) const {
  Spur summe = trocken;
  Echo echoFx(echoZeit, echoRueck);
  Hall hallFx(raum, daempfung);
  // The echo's repeats go to the room as well, so they sit in the same space.
  Spur echoAus(trocken.n, trocken.ringfoermig);
  // A ring-shaped track is run through its effect until the effect's tail
  // has wrapped round; any other track once.
  auto verarbeite = [&](const Spur& ein, Spur& aus, auto& fx) {
    if (trocken.ringfoermig) {
      // The pre-roll is 176400 samples; RingVerarbeiten() cuts it to the track's length for
      // shorter loops.
      RingVerarbeiten(ein, aus, fx, Samples(8.0));
      return;
    }
    for (int64_t i = 0; i < ein.n; ++i) {
      double yl, yr;
      fx(ein.l[size_t(i)], ein.r[size_t(i)], yl, yr);
      aus.Addiere(i, yl, yr);
    }
  };
  Spur hallEin = hall;
  verarbeite(echo, echoAus, echoFx);
  for (int64_t i = 0; i < summe.n; ++i) {
    summe.l[size_t(i)] += echoAus.l[size_t(i)];
    summe.r[size_t(i)] += echoAus.r[size_t(i)];
    hallEin.l[size_t(i)] += 0.3f * echoAus.l[size_t(i)];
    hallEin.r[size_t(i)] += 0.3f * echoAus.r[size_t(i)];
  }
  Spur hallAus(trocken.n, trocken.ringfoermig);
  verarbeite(hallEin, hallAus, hallFx);
  for (int64_t i = 0; i < summe.n; ++i) {
    summe.l[size_t(i)] += hallAus.l[size_t(i)];
    summe.r[size_t(i)] += hallAus.r[size_t(i)];
  }
  return summe;
}

double Spitze(const std::vector<float>& a) {
  double m = 0;
  for (float v : a) m = std::max(m, double(std::fabs(v)));
  return m;
}

bool SchreibeWav(const std::string& pfad, const std::vector<float>& links, const std::vector<float>& rechts,
                 double verstaerkung) {
  std::ofstream o(pfad, std::ios::binary);
  if (!o) return false;
  const uint32_t frames = uint32_t(std::min(links.size(), rechts.size()));
  const uint32_t daten = frames * 4;
  auto w32 = [&](uint32_t v) {
    // Shifting out the low byte first gives little-endian fields on any host.
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    o.write(b, 4);
  };
  auto w16 = [&](uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    o.write(b, 2);
  };
  o.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes - 8 = 36.
  w32(36 + daten);
  o.write("WAVEfmt ", 8);
  w32(16);
  w16(1);      // PCM
  w16(2);      // channels
  w32(22050);  // samples per second
  w32(88200);  // bytes per second
  w16(4);      // block alignment
  w16(16);     // bits per sample
  o.write("data", 4);
  w32(daten);
  std::vector<char> block;
  block.reserve(daten);
  auto wandle = [&](float v) {
    const double x = std::clamp(double(v) * verstaerkung, -1.0, 1.0);
    const auto s = int16_t(std::lrint(x * 32000.0));
    // Going through uint16_t keeps the two's complement bits: full negative scale, -32000, becomes
    // 0x8300 and is stored as 00 83.
    block.push_back(char(uint16_t(s)));
    block.push_back(char(uint16_t(s) >> 8));
  };
  for (uint32_t i = 0; i < frames; ++i) {
    wandle(links[i]);
    wandle(rechts[i]);
  }
  o.write(block.data(), std::streamsize(block.size()));
  return bool(o);
}

}  // namespace klang
