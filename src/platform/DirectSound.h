// The sound operations the game uses, in the shape of the old static-buffer
// sound API: one buffer per copy of a WAV file, played once or looping, with a
// stereo position and a status word. Implemented over SDL2_mixer with one
// mixer channel per buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win { class Fenster; }

namespace ds {

using HRESULT = int32_t;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_GENERIC = static_cast<int32_t>(0x80004005u);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<int32_t>(0x80070057u);
constexpr HRESULT DSERR_NODRIVER = static_cast<int32_t>(0x88780078u);
constexpr HRESULT DSERR_BADFORMAT = static_cast<int32_t>(0x88780064u);
constexpr HRESULT DSERR_FILENOTFOUND = static_cast<int32_t>(0x80070002u);

constexpr uint32_t DSSCL_PRIORITY = 2;
constexpr uint32_t DSBCAPS_STATIC = 2;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 32;
constexpr uint32_t DSBCAPS_CTRLPAN = 64;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 128;
constexpr uint32_t DSBPLAY_LOOPING = 1;
constexpr uint32_t DSBSTATUS_PLAYING = 1;
constexpr uint32_t DSBSTATUS_LOOPING = 4;
constexpr int32_t DSBPAN_LEFT = -10000;
constexpr int32_t DSBPAN_CENTER = 0;
constexpr int32_t DSBPAN_RIGHT = 10000;

struct WAVEFORMATEX {
  uint16_t wFormatTag = 1;  // PCM
  uint16_t nChannels = 2;
  uint32_t nSamplesPerSec = 22050;
  uint32_t nAvgBytesPerSec = 88200;
  uint16_t nBlockAlign = 4;
  uint16_t wBitsPerSample = 16;
};

struct DSBUFFERDESC {
  uint32_t dwFlags = 0;
  uint32_t dwBufferBytes = 0;
};

class SoundBuffer {
 public:
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;
  // 0: plays once to its end; DSBPLAY_LOOPING: repeats without end (on a
  // buffer that plays already, the running playback repeats).
  HRESULT Play(uint32_t reserved1, uint32_t priority, uint32_t flags);
  HRESULT Stop();
  // -10000 (left only) .. 0 (both) .. 10000 (right only), hundredths of a
  // decibel of attenuation on the other side; applies to the next playback.
  HRESULT SetPan(int32_t pan);
  HRESULT GetStatus(uint32_t& status) const;

  struct Innen;
  explicit SoundBuffer(std::unique_ptr<Innen> innen);
 private:
  friend HRESULT SpieleVorgemerkte(SoundBuffer* dazu);
  std::unique_ptr<Innen> innen_;
};

// Buffers that start together (the music's two halves, asked for one after
// the other): Vormerken holds back p's start; SpieleVorgemerkte plays every
// held-back buffer and `dazu` (nullptr: none), each as Play(0, 0, 0) would,
// in one step: the mixer cannot run between their starts, so they start in
// the same sample. A buffer destroyed while held back is forgotten.
void Vormerken(SoundBuffer& p);
bool HatVorgemerkte();
HRESULT SpieleVorgemerkte(SoundBuffer* dazu);

class DirectSound {
 public:
  // DirectSoundCreate: opens the default audio device; fails when none opens.
  static HRESULT Create(std::string_view geraet, std::unique_ptr<DirectSound>& out);
  ~DirectSound();
  DirectSound(const DirectSound&) = delete;
  DirectSound& operator=(const DirectSound&) = delete;
  HRESULT SetCooperativeLevel(win::Fenster& fenster, uint32_t level);
  // Loads the WAV at the full path; other PCM formats are converted to the
  // device's. Fails on a missing, unreadable or malformed file.
  HRESULT CreateSoundBufferFromFile(const std::string& pfad, const DSBUFFERDESC& desc,
                                    const WAVEFORMATEX& format, std::unique_ptr<SoundBuffer>& out);

  struct Innen;
 private:
  DirectSound();
  std::unique_ptr<Innen> innen_;
};

// Silence by choice: while set, Create opens no device and fails as on a
// machine without one, so the game takes its silent path.
void OhneGeraet(bool an);

// The master volume over every buffer, 0..100 percent in steps of ten that
// the ear hears alike (kDbJeSchritt each, 0 silent), and muting, which keeps
// the volume. Kept while no device is open and applied when one opens.
constexpr int32_t kLautstaerkeSchritt = 10;
constexpr double kDbJeSchritt = 3;
// The gain of a volume: 1 at 100, 3 dB less each step down, 0 at 0.
double Verstaerkung(int32_t prozent);
// Music (what plays repeating) and effects have volumes of their own, the
// same scale, under the master volume.
void SetzeMusik(int32_t prozent);
int32_t Musik();
void SetzeEffekte(int32_t prozent);
int32_t Effekte();
void SetzeLautstaerke(int32_t prozent);
int32_t Lautstaerke();
// One step louder (+1) or softer (-1); a step also ends muting.
void Lautstaerkeschritt(int32_t richtung);
void SetzeStumm(bool an);
bool Stumm();
// The mixer's master level now in effect, 0..128 (tests).
int32_t MischerPegel();

// DirectSound's pan law as gains of the left and right channel: the side
// away from the position is attenuated by |pan| hundredths of a decibel,
// +-10000 silences it; the near side keeps full volume.
void PanFaktoren(int32_t pan, double& links, double& rechts);

// Test seam: every Play, Stop and SetPan as a line of text ("play 3 once",
// "pan 3 -10000", ...) with the channel number, when a test switches it on.
void KanalProtokoll(std::vector<std::string>* log);

// The mixer's timing, measured while switched on (the soak in bench/): how
// many mixes ran, the longest gap between two, how many came more than one
// and a half or two buffers after the one before (with a real device, two
// buffers empty is an underrun), and the longest time one mix took. Each
// mix's time runs from its first channel's effect to the end of the mix.
struct Mischertakt {
  int64_t mischungen = 0;
  int64_t spaet = 0;      // gap > 1.5 buffers
  int64_t aussetzer = 0;  // gap > 2 buffers
  double laengsteLueckeMs = 0;
  double laengsteMischungMs = 0;
  double pufferMs = 0;    // one buffer of the device
};
void MischertaktMessen(bool an);
Mischertakt MischertaktLesen();

// Test seam: runs after every start of a buffer (lets time pass between the
// starts of SpieleZusammen, where the mixer must still not run).
void StartHaken(std::function<void()> haken);

}  // namespace ds
