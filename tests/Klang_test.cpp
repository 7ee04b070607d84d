// The WAV files the build synthesizes: the format the sound layer is given,
// the two halves of the music (same length, each half in both channels of its
// file, a seamless loop point), no clipping, effects that start and end in
// silence, four distinguishable menu sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Dateien.h"

namespace {

const std::string Ordner = std::string(QUORVANE_BUILD_DIR) + "/sound/";

struct Wav {
  std::vector<uint8_t> bytes;
  uint16_t formatTag = 0, kanaele = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0, bytesProSekunde = 0, datenGroesse = 0, riffGroesse = 0;
  bool riff = false, wave = false, fmtGefunden = false, datenGefunden = false;
  std::vector<int16_t> links, rechts;
  double Sekunden() const { return double(links.size()) / 22050.0; }
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t i) {
  return uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 | uint32_t(b[i + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t i) { return uint16_t(b[i] | b[i + 1] << 8); }

Wav Lies(const std::string& name) {
  Wav w;
  w.bytes = dateien::LeseDatei(Ordner + name);  // a missing file reads as empty
  const auto& b = w.bytes;
  if (b.size() < 12) return w;
  w.riff = std::string(b.begin(), b.begin() + 4) == "RIFF";
  w.riffGroesse = Le32(b, 4);
  w.wave = std::string(b.begin() + 8, b.begin() + 12) == "WAVE";
  size_t i = 12;
  while (i + 8 <= b.size()) {
    const std::string id(b.begin() + long(i), b.begin() + long(i) + 4);
    const uint32_t groesse = Le32(b, i + 4);
    const size_t inhalt = i + 8;
    if (id == "fmt " && inhalt + 16 <= b.size()) {
      w.fmtGefunden = true;
      w.formatTag = Le16(b, inhalt);
      w.kanaele = Le16(b, inhalt + 2);
      w.rate = Le32(b, inhalt + 4);
      w.bytesProSekunde = Le32(b, inhalt + 8);
      w.blockAlign = Le16(b, inhalt + 12);
      w.bits = Le16(b, inhalt + 14);
    } else if (id == "data") {
      w.datenGefunden = true;
      w.datenGroesse = groesse;
      const size_t frames = (std::min(b.size(), inhalt + groesse) - inhalt) / 4;
      w.links.resize(frames);
      w.rechts.resize(frames);
      const uint8_t* p = b.data() + inhalt;
      for (size_t k = 0; k < frames; ++k, p += 4) {
        w.links[k] = int16_t(uint16_t(p[0] | p[1] << 8));
        w.rechts[k] = int16_t(uint16_t(p[2] | p[3] << 8));
      }
    }
    i = inhalt + groesse + (groesse & 1);
  }
  return w;
}

int Spitze(const std::vector<int16_t>& a) {
  int m = 0;
  for (int16_t v : a) m = std::max(m, std::abs(int(v)));
  return m;
}

const char* const Dateien[] = {"back_l.wav", "back_r.wav", "start.wav", "hilfe.wav", "high.wav",
                               "ende.wav", "Pflaster.wav", "einsteig.wav", "Planet.wav", "sterben.wav"};
const char* const Effekte[] = {"start.wav", "hilfe.wav", "high.wav", "ende.wav",
                               "Pflaster.wav", "einsteig.wav", "Planet.wav", "sterben.wav"};

std::string TestName(const ::testing::TestParamInfo<const char*>& p) {
  const std::string n = p.param;
  return n.substr(0, n.find('.'));
}

class KlangDatei : public ::testing::TestWithParam<const char*> {};

TEST_P(KlangDatei, HatDasFormatDesSoundsystems) {
  const Wav w = Lies(GetParam());
  ASSERT_GE(w.bytes.size(), 44u) << "missing or truncated: " << Ordner << GetParam();
  EXPECT_TRUE(w.riff);
  EXPECT_TRUE(w.wave);
  EXPECT_EQ(w.riffGroesse, w.bytes.size() - 8);
  ASSERT_TRUE(w.fmtGefunden);
  ASSERT_TRUE(w.datenGefunden);
  EXPECT_EQ(w.formatTag, 1);  // PCM
  EXPECT_EQ(w.kanaele, 2);
  EXPECT_EQ(w.rate, 22050u);
  EXPECT_EQ(w.bytesProSekunde, 88200u);
  EXPECT_EQ(w.blockAlign, 4);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.datenGroesse % 4, 0u);
  EXPECT_EQ(size_t(w.datenGroesse), w.links.size() * 4);
}

TEST_P(KlangDatei, IstHoerbarUndUebersteuertNicht) {
  const Wav w = Lies(GetParam());
  ASSERT_FALSE(w.links.empty());
  for (const auto* kanal : {&w.links, &w.rechts}) {
    const int spitze = Spitze(*kanal);
    EXPECT_GT(spitze, 3000) << "nearly silent";
    EXPECT_LT(spitze, 32767) << "reaches full scale";
  }
}

INSTANTIATE_TEST_SUITE_P(AlleDateien, KlangDatei, ::testing::ValuesIn(Dateien), TestName);

class EffektDatei : public ::testing::TestWithParam<const char*> {};

TEST_P(EffektDatei, BeginntUndEndetInDerStille) {
  const Wav w = Lies(GetParam());
  ASSERT_GT(w.links.size(), 100u);
  EXPECT_GT(w.Sekunden(), 0.1);
  EXPECT_LT(w.Sekunden(), 2.5);
  for (const auto* kanal : {&w.links, &w.rechts}) {
    EXPECT_LT(std::abs(int(kanal->front())), 300) << "starts with a click";
    EXPECT_LT(std::abs(int(kanal->back())), 30) << "ends with a click";
  }
}

INSTANTIATE_TEST_SUITE_P(AlleEffekte, EffektDatei, ::testing::ValuesIn(Effekte), TestName);

TEST(Musik, BeideHaelftenSindGleichLangUndTragenIhreSeiteInBeidenKanaelen) {
  const Wav l = Lies("back_l.wav");
  const Wav r = Lies("back_r.wav");
  ASSERT_FALSE(l.links.empty());
  EXPECT_EQ(l.links.size(), r.links.size());
  EXPECT_GE(l.Sekunden(), 30.0);
  EXPECT_LE(l.Sekunden(), 60.0);
  // Each half plays on one side only, so whatever is in the file's other
  // channel would be lost: both channels carry the half.
  EXPECT_EQ(l.links, l.rechts);
  EXPECT_EQ(r.links, r.rechts);
  // A stereo mix, not the same signal twice.
  EXPECT_NE(l.links, r.links);
}

// The step from the last sample to the first, where the loop repeats, is no
// larger than the ordinary steps of the music around it: no click.
TEST(Musik, SchleifenpunktOhneKnack) {
  for (const char* name : {"back_l.wav", "back_r.wav"}) {
    SCOPED_TRACE(name);
    const Wav w = Lies(name);
    const auto& x = w.links;
    ASSERT_GT(x.size(), 10000u);
    const int64_t n = int64_t(x.size());
    const int64_t umgebung = 2205;  // 100 ms on either side
    std::vector<int> schritte;
    for (int64_t i = -umgebung; i < umgebung; ++i) {
      if (i == -1) continue;  // the seam itself
      const int64_t a = (i + n) % n, b = (i + 1 + n) % n;
      schritte.push_back(std::abs(int(x[size_t(b)]) - int(x[size_t(a)])));
    }
    std::sort(schritte.begin(), schritte.end());
    const int typisch = schritte[schritte.size() * 9 / 10];
    const int naht = std::abs(int(x.front()) - int(x.back()));
    EXPECT_LE(naht, typisch) << "seam step " << naht << ", 90th percentile of the steps around it " << typisch;
  }
}

// The four hover sounds of the menu buttons are told apart by ear: no two are
// alike in pitch or shape (their normalised correlation stays low).
TEST(Menueklaenge, SindVerschieden) {
  const char* namen[] = {"start.wav", "hilfe.wav", "high.wav", "ende.wav"};
  std::vector<Wav> w;
  for (const char* n : namen) w.push_back(Lies(n));
  for (size_t a = 0; a < 4; ++a) {
    for (size_t b = a + 1; b < 4; ++b) {
      const auto& x = w[a].links;
      const auto& y = w[b].links;
      const size_t n = std::min(x.size(), y.size());
      ASSERT_GT(n, 0u);
      double xy = 0, xx = 0, yy = 0;
      for (size_t i = 0; i < n; ++i) {
        xy += double(x[i]) * y[i];
        xx += double(x[i]) * x[i];
        yy += double(y[i]) * y[i];
      }
      EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy), 0.5) << namen[a] << " and " << namen[b];
    }
  }
}

}  // namespace
