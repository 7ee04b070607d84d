// The sound bank over the real sound layer, with SDL's dummy audio driver:
// which copy a request takes, when it is dropped, that no file is opened
// without a device, and that a missing file ends the program with its path.
// Then with SDL's disk audio driver, what a round's start actually sends to
// the speakers: each half of the music on its own side, an effect on both.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Dateien.h"
#include "Testumgebung.h"
#include "app/Spielfenster.h"
#include "sound/Soundbank.h"
#include "platform/DirectSound.h"
#include "platform/Ordner.h"

namespace {

namespace fs = std::filesystem;

// What running fn left: whether it ended the program, with which status,
// and what it wrote to stderr.
struct Ende {
  bool beendet = false;
  int status = 0;
  std::string meldung;
};

Ende Beendet(const std::function<void()>& fn) {
  Ende ende;
  ::testing::internal::CaptureStderr();
  try {
    fn();
  } catch (const ProgrammEnde& e) {
    ende.beendet = true;
    ende.status = e.status;
  }
  ende.meldung = ::testing::internal::GetCapturedStderr();
  return ende;
}

int Plays(const std::vector<std::string>& log) {
  int n = 0;
  for (const auto& zeile : log) n += zeile.rfind("play ", 0) == 0;
  return n;
}

constexpr int32_t Lang = 9;   // a five-second sound
constexpr int32_t Kurz = 10;  // a quarter of a second

class Soundbank : public tu::Test {
 public:
  void SetUp() override {
    dateien::SchreibeTon(ordner / "lang.wav", 5.0, 3000);
    dateien::SchreibeTon(ordner / "kurz.wav", 0.25, 3000);
    f.InitSound();
    ASSERT_TRUE(f.klang.SoundAn) << "the dummy audio driver is a device";
    for (int32_t i = 1; i <= 13; ++i) f.klang.SoundDatei[size_t(i)] = (ordner / "lang.wav").string();
    f.klang.SoundDatei[Kurz] = (ordner / "kurz.wav").string();
  }
  uint32_t Status(int32_t i, int32_t k) {
    uint32_t s = 0;
    EXPECT_TRUE(f.klang.SoundPuffer[size_t(i)][size_t(k)]) << "copy " << k;
    if (f.klang.SoundPuffer[size_t(i)][size_t(k)]) {
      EXPECT_EQ(f.klang.SoundPuffer[size_t(i)][size_t(k)]->GetStatus(s), 0);
    }
    return s;
  }
  int Geladen(int32_t i) {
    int n = 0;
    for (int32_t k = 1; k <= 10; ++k) n += f.klang.PufferGeladen[size_t(i)][size_t(k)];
    return n;
  }
  // Waits (at most a few seconds) until copy k of sound i no longer plays.
  bool AbwartenBisFertig(int32_t i, int32_t k) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < ende) {
      if (Status(i, k) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  dateien::Testordner ordner{"soundbank"};
  Spielfenster f;
};

TEST_F(Soundbank, InitSoundSetztDiePfadeUndLaedtNichts) {
  Spielfenster g;
  g.InitSound();
  EXPECT_EQ(g.klang.SoundPfad, win::ProgrammOrdner() + "/sound/");
  const char* namen[] = {"",           "back_l.wav",  "back_r.wav", "start.wav",  "hilfe.wav",
                         "high.wav",   "ende.wav",    "Pflaster.wav", "einsteig.wav", "Planet.wav",
                         "sterben.wav", "Planet.wav", "Planet.wav", "Planet.wav"};
  for (int32_t i = 1; i <= 13; ++i) EXPECT_EQ(g.klang.SoundDatei[size_t(i)], g.klang.SoundPfad + namen[i]) << i;
  EXPECT_TRUE(g.klang.SoundDatei[0].empty());
  EXPECT_TRUE(g.klang.SoundDatei[14].empty());
  EXPECT_TRUE(g.klang.SoundDatei[15].empty());
  for (int32_t i = 0; i <= 15; ++i) {
    for (int32_t k = 0; k <= 10; ++k) {
      EXPECT_FALSE(g.klang.PufferGeladen[size_t(i)][size_t(k)]);
      EXPECT_FALSE(g.klang.SoundPuffer[size_t(i)][size_t(k)]);
    }
  }
}

TEST_F(Soundbank, ElfAnfragenSpielenZehnKopienUndVerwerfenDieElfte) {
  u.KanalProtokollAn();
  for (int n = 0; n < 11; ++n) f.SoundSpielen(Lang, 0);
  EXPECT_EQ(Geladen(Lang), 10);
  for (int32_t k = 1; k <= 10; ++k) EXPECT_EQ(Status(Lang, k), ds::DSBSTATUS_PLAYING) << "copy " << k;
  EXPECT_EQ(Plays(u.kanaele), 10) << "the eleventh request plays nothing";
  EXPECT_FALSE(f.klang.PufferGeladen[Lang][0]);
  EXPECT_FALSE(f.klang.SoundPuffer[Lang][0]);
  // Other indices, even those of the same file, have copies of their own.
  EXPECT_EQ(Geladen(11), 0);
  f.SoundSpielen(11, 0);
  EXPECT_EQ(Geladen(11), 1);
}

TEST_F(Soundbank, AnfrageWaehrendKopieEinsSpieltLegtKopieZweiAn) {
  f.SoundSpielen(Lang, 0);
  ASSERT_TRUE(f.klang.PufferGeladen[Lang][1]);
  EXPECT_FALSE(f.klang.PufferGeladen[Lang][2]);
  EXPECT_EQ(Status(Lang, 1), ds::DSBSTATUS_PLAYING);
  f.SoundSpielen(Lang, 0);
  ASSERT_TRUE(f.klang.PufferGeladen[Lang][2]);
  EXPECT_EQ(Status(Lang, 2), ds::DSBSTATUS_PLAYING);
  EXPECT_EQ(Status(Lang, 1), ds::DSBSTATUS_PLAYING);
  EXPECT_FALSE(f.klang.PufferGeladen[Lang][3]);
}

// Copy 1 is busy only while its status is exactly "playing": a copy that
// loops, that was stopped or that has played to its end is taken over.
struct Zustand {
  const char* name;
  int32_t sound;
  void (*herstellen)(Soundbank&);
  uint32_t status;
  bool besetzt;
};

const Zustand Zustaende[] = {
    {"spielt", Lang, [](Soundbank&) {}, ds::DSBSTATUS_PLAYING, true},
    {"schleift", Lang,
     [](Soundbank& t) { ASSERT_EQ(t.f.klang.SoundPuffer[Lang][1]->Play(0, 0, ds::DSBPLAY_LOOPING), 0); },
     ds::DSBSTATUS_PLAYING | ds::DSBSTATUS_LOOPING, false},
    {"gestoppt", Lang, [](Soundbank& t) { ASSERT_EQ(t.f.klang.SoundPuffer[Lang][1]->Stop(), 0); }, 0, false},
    {"ausgespielt", Kurz, [](Soundbank& t) { ASSERT_TRUE(t.AbwartenBisFertig(Kurz, 1)); }, 0, false},
};

void PrintTo(const Zustand& z, std::ostream* os) { *os << z.name; }

class KopieEins : public Soundbank, public ::testing::WithParamInterface<Zustand> {};

TEST_P(KopieEins, IstNurBeimEinfachenSpielenBesetzt) {
  const Zustand& z = GetParam();
  f.SoundSpielen(z.sound, 0);
  ASSERT_TRUE(f.klang.PufferGeladen[size_t(z.sound)][1]);
  z.herstellen(*this);
  EXPECT_EQ(Status(z.sound, 1), z.status);

  u.KanalProtokollAn();
  f.SoundSpielen(z.sound, 0);
  EXPECT_EQ(f.klang.PufferGeladen[size_t(z.sound)][2], z.besetzt);
  EXPECT_EQ(Plays(u.kanaele), 1);
  EXPECT_EQ(Geladen(z.sound), z.besetzt ? 2 : 1);
}

std::string ZustandName(const ::testing::TestParamInfo<Zustand>& p) { return p.param.name; }
INSTANTIATE_TEST_SUITE_P(Zustaende, KopieEins, ::testing::ValuesIn(Zustaende), ZustandName);

TEST_F(Soundbank, MusikSpieltWieEinGeraeusch) {
  u.KanalProtokollAn();
  f.MusikSpielen(2, 10000);
  f.MusikSpielen(1, -10000);
  EXPECT_TRUE(f.klang.PufferGeladen[2][1]);
  EXPECT_TRUE(f.klang.PufferGeladen[1][1]);
  EXPECT_EQ(Status(2, 1), ds::DSBSTATUS_PLAYING);
  EXPECT_EQ(Status(1, 1), ds::DSBSTATUS_PLAYING);
  EXPECT_EQ(Plays(u.kanaele), 2);
}

// A missing or unreadable file with a working device: the message names the
// full path, and the program ends with a failure status.
TEST_F(Soundbank, UnlesbareDateiMeldetDenPfadUndBeendetDasProgramm) {
  fs::create_directories(ordner / "kaputt");
  std::ofstream(ordner / "kaputt" / "leer.wav").flush();
  using namespace std::string_literals;  // the header's size field holds NUL bytes
  const std::string muell = "RIFF\x10\0\0\0WAVEjunk and more junk"s;
  dateien::SchreibeDatei(ordner / "kaputt" / "muell.wav", std::vector<uint8_t>(muell.begin(), muell.end()));
  const fs::path faelle[] = {ordner / "fehlt" / "sterben.wav", ordner / "kaputt" / "leer.wav",
                             ordner / "kaputt" / "muell.wav", ordner / "kaputt"};
  for (const fs::path& p : faelle) {
    SCOPED_TRACE(p.string());
    Spielfenster g;
    g.InitSound();
    ASSERT_TRUE(g.klang.SoundAn);
    g.klang.SoundDatei[Kurz] = p.string();
    const Ende ende = Beendet([&] { g.SoundSpielen(Kurz, 0); });
    EXPECT_TRUE(ende.beendet);
    EXPECT_NE(ende.status, 0);
    EXPECT_NE(ende.meldung.find("unable to find " + p.string()), std::string::npos) << ende.meldung;
  }
}

// The round's preloading requests sterben.wav; when it is missing, the round
// does not swallow the end of the program in its own failure path.
TEST_F(Soundbank, FehlendeDateiBeimVorladenDerRundeBeendetDasProgramm) {
  auto spiel = u.Spiel(true);
  spiel->InitSound();
  ASSERT_TRUE(spiel->klang.SoundAn);
  for (int32_t i = 1; i <= 13; ++i) spiel->klang.SoundDatei[size_t(i)] = (ordner / "kurz.wav").string();
  const std::string fehlt = (ordner / "fehlt" / "sterben.wav").string();
  spiel->klang.SoundDatei[10] = fehlt;
  const Ende ende = Beendet([&] { spiel->Schleife(); });
  EXPECT_TRUE(ende.beendet);
  EXPECT_NE(ende.status, 0);
  EXPECT_NE(ende.meldung.find("unable to find " + fehlt), std::string::npos) << ende.meldung;
  EXPECT_TRUE(spiel->klang.PufferGeladen[9][1]) << "the sounds before it were loaded";
  EXPECT_FALSE(spiel->klang.PufferGeladen[11][1]) << "nothing after it";
}

// Without a sound device every request returns at once: no buffer, no file
// (the sound folder is missing here, which does no harm), no message.
TEST(SoundbankOhneGeraet, BleibtStummUndOeffnetKeineDatei) {
  tu::Umgebung u;
  setenv("SDL_AUDIODRIVER", "kein_solches_geraet", 1);
  Spielfenster f;
  f.InitSound();
  EXPECT_FALSE(f.klang.SoundAn);
  EXPECT_FALSE(f.klang.DirectSound);
  const fs::path fehlt = fs::temp_directory_path() / "quorvane_ohne_geraet" / "sound";
  ASSERT_FALSE(fs::exists(fehlt));
  for (int32_t i = 1; i <= 13; ++i) f.klang.SoundDatei[size_t(i)] = (fehlt / "x.wav").string();
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW({
    for (int32_t i = 1; i <= 13; ++i) {
      for (int n = 0; n < 12; ++n) f.SoundSpielen(i, 0);
    }
    f.MusikSpielen(2, 10000);
    f.MusikSpielen(1, -10000);
  });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  for (int32_t i = 0; i <= 15; ++i) {
    for (int32_t k = 0; k <= 10; ++k) {
      EXPECT_FALSE(f.klang.PufferGeladen[size_t(i)][size_t(k)]);
      EXPECT_FALSE(f.klang.SoundPuffer[size_t(i)][size_t(k)]);
    }
  }
}

// What reaches the speakers, recorded by SDL's disk audio driver: with the
// music's halves at -10000 and +10000 the left channel carries exactly
// back_l.wav and the right exactly back_r.wav, nothing of the other; an
// effect at 0 comes out unchanged on both sides.
class Lautsprecher : public ::testing::Test {
 public:
  using Kanaele = std::pair<std::vector<int16_t>, std::vector<int16_t>>;

  void TearDown() override {
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  uintmax_t Groesse() {
    std::error_code fehler;
    const auto n = fs::file_size(ausgabe, fehler);
    return fehler ? 0 : n;
  }
  // Waits until the driver has written `frames` more frames than `von`.
  bool Abwarten(uintmax_t von, uintmax_t frames) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Groesse() < von + frames * 4) {
      if (std::chrono::steady_clock::now() > ende) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  static Kanaele Lies(const fs::path& p, size_t kopf) {
    const std::vector<uint8_t> b = dateien::LeseDatei(p);
    Kanaele k;
    for (size_t i = kopf; i + 4 <= b.size(); i += 4) {
      k.first.push_back(int16_t(uint16_t(b[i] | b[i + 1] << 8)));
      k.second.push_back(int16_t(uint16_t(b[i + 2] | b[i + 3] << 8)));
    }
    return k;
  }
  // The first position in `heu` where the `n` samples of `nadel` follow exactly; -1 if none.
  static int64_t Finde(const std::vector<int16_t>& heu, const std::vector<int16_t>& nadel, size_t n) {
    if (nadel.size() < n || heu.size() < n) return -1;
    for (size_t o = 0; o + n <= heu.size(); ++o) {
      if (std::equal(nadel.begin(), nadel.begin() + long(n), heu.begin() + long(o))) return int64_t(o);
    }
    return -1;
  }

  dateien::Testordner ordner{"lautsprecher"};
  const fs::path ausgabe = ordner / "ausgabe.raw";
};

TEST_F(Lautsprecher, RundenstartMusikHaelftenJeAufIhrerSeiteEffektInDerMitte) {
  const std::string klaenge = std::string(QUORVANE_BUILD_DIR) + "/sound/";
  tu::Umgebung u;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", ausgabe.string().c_str(), 1);
  constexpr size_t Vergleich = 4000;  // frames compared, about 0.18 s
  {
    auto f = u.Spiel(true);
    f->InitSound();
    ASSERT_TRUE(f->klang.SoundAn) << "SDL's disk audio driver";
    for (int32_t i = 1; i <= 13; ++i) {
      f->klang.SoundDatei[size_t(i)] = klaenge + fs::path(f->klang.SoundDatei[size_t(i)]).filename().string();
    }
    // The round starts the music; at its first event point, once the driver
    // has written a while of it, the test ends the program.
    u.proDoEvents = 1;
    bool musikLief = false;
    u.BeiDoEvents([&] {
      uint32_t l = 0, r = 0;
      f->klang.SoundPuffer[1][1]->GetStatus(l);
      f->klang.SoundPuffer[2][1]->GetStatus(r);
      musikLief = l == (ds::DSBSTATUS_PLAYING | ds::DSBSTATUS_LOOPING) && r == l;
      musikLief = musikLief && Abwarten(Groesse(), 3 * Vergleich);
      throw ProgrammEnde{0};
    });
    EXPECT_THROW(f->Schleife(), ProgrammEnde);
    u.BeiDoEvents(nullptr);
    ASSERT_TRUE(musikLief) << "both halves loop once the round has started";
    // The round's end stops the music; then an explosion in the middle.
    ASSERT_EQ(f->klang.SoundPuffer[2][1]->Stop(), 0);
    ASSERT_EQ(f->klang.SoundPuffer[1][1]->Stop(), 0);
    f->SoundSpielen(9, 0);
    ASSERT_TRUE(Abwarten(Groesse(), 3 * Vergleich));
  }  // closes the device: the driver's file is complete
  const Kanaele aus = Lies(ausgabe, 0);
  const Kanaele links = Lies(klaenge + "back_l.wav", 44);
  const Kanaele rechts = Lies(klaenge + "back_r.wav", 44);
  const Kanaele effekt = Lies(klaenge + "Planet.wav", 44);
  ASSERT_FALSE(aus.first.empty());

  const int64_t l = Finde(aus.first, links.first, Vergleich);
  const int64_t r = Finde(aus.second, rechts.second, Vergleich);
  EXPECT_GE(l, 0) << "the left channel plays back_l.wav alone";
  EXPECT_GE(r, 0) << "the right channel plays back_r.wav alone";
  EXPECT_EQ(l, r) << "the two halves start in the same sample";
  EXPECT_LT(Finde(aus.second, links.first, 200), 0) << "back_l.wav leaks into the right channel";
  EXPECT_LT(Finde(aus.first, rechts.second, 200), 0) << "back_r.wav leaks into the left channel";

  const int64_t e = Finde(aus.first, effekt.first, Vergleich);
  EXPECT_GE(e, 0) << "the explosion's left channel on the left";
  EXPECT_EQ(Finde(aus.second, effekt.second, Vergleich), e) << "and its right channel on the right, in step";
  EXPECT_GT(e, std::max(l, r)) << "after the music";
}

// The music's halves start in one step: even with 80 ms (several mixes)
// passing after each start, both begin in the same sample. Two sounds
// started one by one under the same delay come apart, as a check that the
// delay lets the mixer run.
TEST_F(Lautsprecher, MusikHaelftenBeginnenImSelbenSampleAuchWennZwischenDenStartsZeitVergeht) {
  const std::string klaenge = std::string(QUORVANE_BUILD_DIR) + "/sound/";
  tu::Umgebung u;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", ausgabe.string().c_str(), 1);
  constexpr size_t Vergleich = 4000;
  const Kanaele links = Lies(klaenge + "back_l.wav", 44);
  const Kanaele rechts = Lies(klaenge + "back_r.wav", 44);
  for (const bool zusammen : {true, false}) {
    SCOPED_TRACE(zusammen ? "the music" : "one by one");
    {
      Spielfenster f;
      f.InitSound();
      ASSERT_TRUE(f.klang.SoundAn) << "SDL's disk audio driver";
      for (int32_t i = 1; i <= 2; ++i) {
        f.klang.SoundDatei[size_t(i)] = klaenge + fs::path(f.klang.SoundDatei[size_t(i)]).filename().string();
      }
      ds::StartHaken([] { std::this_thread::sleep_for(std::chrono::milliseconds(80)); });
      if (zusammen) {
        f.MusikSpielen(2, 10000);
        f.MusikSpielen(1, -10000);
      } else {
        f.SoundSpielen(2, 10000);
        f.SoundSpielen(1, -10000);
      }
      ds::StartHaken(nullptr);
      ASSERT_TRUE(Abwarten(Groesse(), 3 * Vergleich));
    }
    const Kanaele aus = Lies(ausgabe, 0);
    const int64_t l = Finde(aus.first, links.first, Vergleich);
    const int64_t r = Finde(aus.second, rechts.second, Vergleich);
    ASSERT_GE(l, 0);
    ASSERT_GE(r, 0);
    if (zusammen)
      EXPECT_EQ(l, r);
    else
      EXPECT_GT(l - r, 22050 * 40 / 1000) << "the left half, started second, at least 40 ms later";
  }
}

}  // namespace
