// The sound layer on SDL's dummy audio device: the pan law (heard in the
// mixed output), the status word (playing, looping, played out), a playing
// buffer asked to repeat, loading and converting WAV files, the refusals, and
// the channel log.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "Dateien.h"
#include "Testumgebung.h"
#include "platform/DirectSound.h"
#include "platform/Fenster.h"
#include "sound/Soundbank.h"

namespace {

namespace fs = std::filesystem;

// A PCM WAV of n frames; sample(frame, channel) gives the value.
void SchreibeWav(const fs::path& pfad, int kanaele, int rate, int bits, int n,
                 const std::function<int(int, int)>& probe) {
  // Channels times bits is divided by 8 last: 2 * 16 / 8 = 4 bytes a frame, so 22050 frames make
  // 88200 bytes.
  const uint32_t daten = uint32_t(kanaele * bits / 8) * uint32_t(n);
  std::vector<uint8_t> b = dateien::WavKopf(1, uint16_t(kanaele), uint32_t(rate), uint16_t(bits), daten);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < kanaele; ++k) {
      // 8-bit WAV samples are unsigned with silence at 128, 16-bit ones are signed. The cast
      // through int16_t keeps the bits of negative values.
      const int v = probe(i, k);
      if (bits == 8) b.push_back(uint8_t(v));
      else dateien::Haenge16(b, uint16_t(int16_t(v)));
    }
  dateien::SchreibeDatei(pfad, b);
}

// Polls until pred holds or about ten seconds have passed.
bool Warte(const std::function<bool()>& pred) {
  for (int i = 0; i < 1000; ++i) {
    if (pred()) return true;
    SDL_Delay(10);
  }
  // One more look after the last wait, in case the condition came true during it.
  return pred();
}

class Klang : public tu::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ds::DirectSound::Create("", geraet), ds::DS_OK);
    ASSERT_EQ(geraet->SetCooperativeLevel(win::Fenster::Instanz(), ds::DSSCL_PRIORITY), ds::DS_OK);
  }
  void TearDown() override {
    // The hook belongs to SDL_mixer, not to the device object, so it is removed here while the
    // device still exists; otherwise it could be called during later tests.
    Mix_SetPostMix(nullptr, nullptr);
  }

  // Both channels carry the same constant value, so a peak in the mix gives the gain directly.
  // Returning a value rules out ASSERT here, so a failed load is reported but b comes back null.
  std::unique_ptr<ds::SoundBuffer> Laden(const std::string& name, int frames, int wert = 8000) {
    const fs::path p = ordner / name;
    SchreibeWav(p, 2, 22050, 16, frames, [wert](int, int) { return wert; });
    std::unique_ptr<ds::SoundBuffer> b;
    ds::DSBUFFERDESC desc;
    desc.dwFlags = 226;
    EXPECT_EQ(geraet->CreateSoundBufferFromFile(p.string(), desc, ds::WAVEFORMATEX{}, b), ds::DS_OK);
    return b;
  }

  uint32_t Status(ds::SoundBuffer& b) {
    // 99 matches no status expected below, so a GetStatus that wrote nothing would show.
    uint32_t s = 99;
    EXPECT_EQ(b.GetStatus(s), ds::DS_OK);
    return s;
  }

  dateien::Testordner ordner{"klang"};
  // Declared after the folder, so the device is destroyed before it.
  std::unique_ptr<ds::DirectSound> geraet;
};

TEST(PanGesetz, TheFarSideIsAttenuatedInHundredthsOfADecibel) {
  struct Fall {
    int32_t pan;
    double links, rechts;
  };
  const std::vector<Fall> faelle = {
      {0, 1, 1},          {-10000, 1, 0},     {10000, 0, 1},
      {-600, 1, 0.501187}, {600, 0.501187, 1}, {2000, 0.1, 1},
      {-4000, 1, 0.01},   {-9999, 1, 1.0116e-5}, {1, 0.998849, 1},
  };
  // The side away from the pan gets 10^(-|pan| / 2000): 600 gives 10^-0.3 = 0.501187 and 4000
  // gives 0.01. At 10000 it must be a true 0, because the formula's 1e-5 would exceed the
  // tolerance of 1e-6.
  for (const Fall& f : faelle) {
    double l = -1, r = -1;
    ds::PanFaktoren(f.pan, l, r);
    EXPECT_NEAR(l, f.links, 1e-6 + f.links * 1e-4) << f.pan;
    EXPECT_NEAR(r, f.rechts, 1e-6 + f.rechts * 1e-4) << f.pan;
  }
}

TEST_F(Klang, PanIsHeardInTheMixAndAppliesToTheNextPlayback) {
  // Static, because a lambda passed as a C function pointer cannot capture; atomic, because SDL
  // runs the hook on its audio thread while the test reads.
  static std::atomic<int> maxLinks, maxRechts;
  maxLinks = maxRechts = 0;
  Mix_SetPostMix(
      [](void*, Uint8* strom, int laenge) {
        const auto* s = reinterpret_cast<const int16_t*>(strom);
        // laenge is in bytes, so half of it is the number of 16-bit samples. Left and right
        // alternate, left first.
        for (int i = 0; i + 1 < laenge / 2; i += 2) {
          if (std::abs(s[i]) > maxLinks) maxLinks = std::abs(s[i]);
          if (std::abs(s[i + 1]) > maxRechts) maxRechts = std::abs(s[i + 1]);
        }
      },
      nullptr);
  auto b = Laden("konstant.wav", 22050, 10000);
  ASSERT_TRUE(b);
  ASSERT_EQ(b->SetPan(-600), ds::DS_OK);
  ASSERT_EQ(b->Play(0, 0, ds::DSBPLAY_LOOPING), ds::DS_OK);
  ASSERT_TRUE(Warte([] { return maxLinks > 0; }));
  SDL_Delay(50);
  EXPECT_EQ(maxLinks, 10000);
  // 10000 * 0.501187 is about 5012; the margin of 2 allows for rounding in the mixer.
  EXPECT_NEAR(maxRechts, 5012, 2);

  // Changed while it plays: the running playback keeps its position...
  ASSERT_EQ(b->SetPan(10000), ds::DS_OK);
  maxLinks = maxRechts = 0;
  ASSERT_TRUE(Warte([] { return maxRechts > 0; }));
  // Had the new pan taken effect already, the right side would be at 10000.
  EXPECT_NEAR(maxRechts, 5012, 2);
  // ...and the next one is on the right only.
  ASSERT_EQ(b->Stop(), ds::DS_OK);
  ASSERT_EQ(b->Play(0, 0, ds::DSBPLAY_LOOPING), ds::DS_OK);
  // Lets what was mixed before the restart run out first; clearing the peaks earlier would let the
  // old left channel back in.
  SDL_Delay(30);
  maxLinks = maxRechts = 0;
  ASSERT_TRUE(Warte([] { return maxRechts > 0; }));
  SDL_Delay(50);
  EXPECT_EQ(maxLinks, 0);
  EXPECT_EQ(maxRechts, 10000);
  EXPECT_NE(b->SetPan(10001), ds::DS_OK);
  EXPECT_NE(b->SetPan(-10001), ds::DS_OK);
}

TEST_F(Klang, TheMasterVolumeAndMutingAreHeardInTheMix) {
  static std::atomic<int> spitze;
  Mix_SetPostMix(
      [](void*, Uint8* strom, int laenge) {
        const auto* s = reinterpret_cast<const int16_t*>(strom);
        for (int i = 0; i < laenge / 2; ++i)
          if (std::abs(s[i]) > spitze) spitze = std::abs(s[i]);
      },
      nullptr);
  auto b = Laden("konstant.wav", 22050, 10000);
  ASSERT_TRUE(b);
  ASSERT_EQ(b->Play(0, 0, ds::DSBPLAY_LOOPING), ds::DS_OK);
  auto gehoert = [&] {
    // The peak is cleared only after this wait, so the old volume cannot leak into the new
    // measurement. Once sound is heard, the second wait collects more of it.
    SDL_Delay(60);  // what was mixed before the change has gone out
    spitze = 0;
    EXPECT_TRUE(Warte([] { return spitze > 0; }));
    SDL_Delay(60);
    return int(spitze);
  };
  EXPECT_EQ(gehoert(), 10000);
  ds::SetzeLautstaerke(50);  // five steps of 3 dB down: 15 dB
  // 10000 * 10^(-15/20) is about 1778.
  EXPECT_NEAR(gehoert(), 1778, 80);
  ds::SetzeStumm(true);
  // gehoert() would fail here, as it waits for sound. Silence is measured by hand: let the old mix
  // run out, clear the peak, then listen for 120 ms.
  SDL_Delay(60);
  spitze = 0;
  SDL_Delay(120);
  EXPECT_EQ(spitze, 0);
  ds::Lautstaerkeschritt(1);  // a step ends muting
  EXPECT_FALSE(ds::Stumm());
  // One step up from 50 is 60, four steps below full: 12 dB, or 10000 * 10^(-12/20), about 2512.
  EXPECT_NEAR(gehoert(), 2512, 80);
  ds::SetzeLautstaerke(100);
  EXPECT_EQ(gehoert(), 10000);
  // What repeats is the music: its own volume applies, the effects' does not.
  ds::SetzeEffekte(0);
  EXPECT_EQ(gehoert(), 10000);
  ds::SetzeMusik(80);  // 6 dB down
  EXPECT_NEAR(gehoert(), 5012, 80);
  // The volumes are set through free functions and not on this device, so they are put back to
  // full at the end.
  ds::SetzeMusik(100);
  ds::SetzeEffekte(100);
}

TEST(Lautstaerke, EachStepIsThreeDecibelsDownToSilence) {
  EXPECT_DOUBLE_EQ(ds::Verstaerkung(100), 1.0);
  // Starts at 10 because 0 is not one more 3 dB step but exact silence, whose logarithm does not
  // exist.
  for (int32_t p = 10; p < 100; p += 10)
    EXPECT_NEAR(20 * std::log10(ds::Verstaerkung(p) / ds::Verstaerkung(p + 10)), -3.0, 1e-9) << p;
  EXPECT_EQ(ds::Verstaerkung(0), 0.0);
  // Values outside 0 to 100 act like the nearer end.
  EXPECT_EQ(ds::Verstaerkung(-5), 0.0);
  EXPECT_DOUBLE_EQ(ds::Verstaerkung(130), 1.0);
}

TEST_F(Klang, StatusWordFollowsPlayLoopStopAndTheEnd) {
  auto lang = Laden("lang.wav", 44100);
  // 1102 frames at 22050 Hz; the long file's 44100 frames last two seconds.
  auto kurz = Laden("kurz.wav", 1102);  // 50 ms
  ASSERT_TRUE(lang && kurz);
  EXPECT_EQ(Status(*lang), 0u);

  ASSERT_EQ(lang->Play(0, 0, ds::DSBPLAY_LOOPING), ds::DS_OK);
  EXPECT_EQ(Status(*lang), ds::DSBSTATUS_PLAYING | ds::DSBSTATUS_LOOPING);
  // Pins the numbers behind the names as well: 1 for playing plus 4 for looping.
  EXPECT_EQ(Status(*lang), 5u);
  ASSERT_EQ(lang->Stop(), ds::DS_OK);
  EXPECT_EQ(Status(*lang), 0u);

  ASSERT_EQ(kurz->Play(0, 0, 0), ds::DS_OK);
  EXPECT_EQ(Status(*kurz), 1u);
  EXPECT_TRUE(Warte([&] { return Status(*kurz) == 0; })) << "a buffer that played to its end is silent";

  // Asked to repeat while it plays once: the running playback repeats.
  ASSERT_EQ(kurz->Play(0, 0, 0), ds::DS_OK);
  // Play on a buffer that is already playing succeeds and changes it to looping, with no Stop in
  // between.
  ASSERT_EQ(kurz->Play(0, 0, ds::DSBPLAY_LOOPING), ds::DS_OK);
  EXPECT_EQ(Status(*kurz), 5u);
  bool immer = true;
  // 40 waits of 10 ms are about eight times the sound's length. immer stays false once a single
  // poll misses the looping state.
  for (int i = 0; i < 40; ++i) {  // well past its 50 ms
    immer = immer && Status(*kurz) == 5u;
    SDL_Delay(10);
  }
  EXPECT_TRUE(immer);
  ASSERT_EQ(kurz->Stop(), ds::DS_OK);
  EXPECT_EQ(Status(*kurz), 0u);
  // Twice the sound's length, enough for a leftover repeat to show itself.
  SDL_Delay(100);
  EXPECT_EQ(Status(*kurz), 0u) << "stopped stays stopped";

  // Every buffer has a channel of its own.
  auto b2 = Laden("b2.wav", 44100), b3 = Laden("b3.wav", 44100);
  ASSERT_EQ(b2->Play(0, 0, 0), ds::DS_OK);
  ASSERT_EQ(b3->Play(0, 0, 0), ds::DS_OK);
  EXPECT_EQ(Status(*b2), 1u);
  EXPECT_EQ(Status(*b3), 1u);
  // The long buffer was stopped earlier; the new playbacks must not appear in its status.
  EXPECT_EQ(Status(*lang), 0u);
}

TEST_F(Klang, FilesAreConvertedOrRefused) {
  ds::DSBUFFERDESC desc;
  std::unique_ptr<ds::SoundBuffer> b;
  EXPECT_EQ(geraet->CreateSoundBufferFromFile((ordner / "fehlt.wav").string(), desc, {}, b),
            ds::DSERR_FILENOTFOUND);
  EXPECT_FALSE(b);
  {
    std::ofstream o(ordner / "text.wav", std::ios::binary);
    o << "das ist kein Klang";
  }
  EXPECT_NE(geraet->CreateSoundBufferFromFile((ordner / "text.wav").string(), desc, {}, b), ds::DS_OK);
  SchreibeWav(ordner / "ganz.wav", 2, 22050, 16, 1000, [](int i, int) { return i; });
  const auto groesse = fs::file_size(ordner / "ganz.wav");
  // A plain PCM WAV header takes 44 bytes, so at 30 the file ends before its samples.
  fs::resize_file(ordner / "ganz.wav", 30);
  EXPECT_NE(geraet->CreateSoundBufferFromFile((ordner / "ganz.wav").string(), desc, {}, b), ds::DS_OK);
  EXPECT_GT(groesse, 30u);
  EXPECT_FALSE(b);

  // 8-bit mono at 11025 Hz: converted, and it plays.
  SchreibeWav(ordner / "alt.wav", 1, 11025, 8, 11025, [](int i, int) { return 128 + (i % 50) - 25; });
  // One second of samples between 103 and 152, around the 8-bit silence of 128.
  ASSERT_EQ(geraet->CreateSoundBufferFromFile((ordner / "alt.wav").string(), desc, {}, b), ds::DS_OK);
  ASSERT_TRUE(b);
  ASSERT_EQ(b->Play(0, 0, 0), ds::DS_OK);
  EXPECT_EQ(Status(*b), 1u);
  ASSERT_EQ(b->Stop(), ds::DS_OK);
  // An empty sound loads and plays out at once.
  SchreibeWav(ordner / "leer.wav", 2, 22050, 16, 0, [](int, int) { return 0; });
  ASSERT_EQ(geraet->CreateSoundBufferFromFile((ordner / "leer.wav").string(), desc, {}, b), ds::DS_OK);
  // Play succeeds even with no frames, and the status must still drop to 0 and not stay at
  // playing.
  ASSERT_EQ(b->Play(0, 0, 0), ds::DS_OK);
  EXPECT_TRUE(Warte([&] { return Status(*b) == 0; }));
}

TEST_F(Klang, ChannelLogRecordsEveryCall) {
  u.KanalProtokollAn();
  auto a = Laden("a.wav", 100), b = Laden("b.wav", 100);
  a->SetPan(-10000);
  a->Play(0, 0, 0);
  b->Play(0, 0, ds::DSBPLAY_LOOPING);
  b->Stop();
  // Pan, two plays and a stop; loading the files adds no entries. An ASSERT, as the entries are
  // indexed next.
  ASSERT_EQ(u.kanaele.size(), 4u);
  // Channel numbers: whatever they are, one per buffer.
  const std::string ka = u.kanaele[0].substr(4, u.kanaele[0].find(' ', 4) - 4);
  // Entry 2 is b's "play <channel> looping": skip the five characters of "play " and read up to
  // the next space. Entry 0 begins with "pan ", hence the 4 above.
  const std::string kb = u.kanaele[2].substr(5, u.kanaele[2].find(' ', 5) - 5);
  EXPECT_NE(ka, kb);
  EXPECT_EQ(u.kanaele, (std::vector<std::string>{"pan " + ka + " -10000", "play " + ka + " once",
                                                 "play " + kb + " looping", "stop " + kb}));
}

TEST(KeinGeraet, CreateFailsWhenNoDeviceOpens) {
  tu::Umgebung u;
  // SDL reads this variable when it opens audio, and an unknown driver name makes that fail.
  setenv("SDL_AUDIODRIVER", "kein_solcher_treiber", 1);
  std::unique_ptr<ds::DirectSound> g;
  EXPECT_NE(ds::DirectSound::Create("", g), ds::DS_OK);
  EXPECT_FALSE(g);
  // Back to the dummy driver, for the later tests and to show that a failed Create does not spoil
  // the next one.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(ds::DirectSound::Create("", g), ds::DS_OK);
}

TEST(KeinGeraet, SilenceByChoiceOpensNoDevice) {
  tu::Umgebung u;
  ds::OhneGeraet(true);
  std::unique_ptr<ds::DirectSound> g;
  EXPECT_EQ(ds::DirectSound::Create("", g), ds::DSERR_NODRIVER);
  EXPECT_FALSE(g);
  // SDL's audio subsystem was not even started; the refusal comes before any attempt to open it.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // The game takes its silent path, as on a machine without sound.
  Spielfenster s;
  s.InitSound();
  EXPECT_FALSE(s.klang.SoundAn);
  EXPECT_FALSE(s.klang.DirectSound);
  // Nothing is expected of this call but that it returns without a device.
  s.SoundSpielen(3, 0);
  // The switch applies beyond this test's objects, so it is turned off again, and Create works at
  // once.
  ds::OhneGeraet(false);
  EXPECT_EQ(ds::DirectSound::Create("", g), ds::DS_OK);
}

}  // namespace
