// The sound operations over SDL2_mixer: one mixer channel per buffer. The
// device runs at 22050 Hz, 16-bit stereo; every WAV is converted to that on
// loading. Every playback runs on its channel as an endless loop through one
// effect of ours, which applies the stereo position (the pan law: the other
// side is attenuated by |pan| / 100 dB) and, for a buffer that plays once,
// silences everything after the sound's end. So a buffer asked to repeat
// while it plays once simply goes on without a gap, and the position costs
// nothing when a playback starts: two buffers started together sound together.
#include "platform/DirectSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __EMSCRIPTEN__
#include "platform/web/Browser.h"
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ds {

namespace {

constexpr int kFrequenz = 22050;
// 512 frames: 23 ms from a request to the speakers (and one more buffer in
// the device); the mixer of ten copies of an effect and the music takes
// well under a millisecond of it.
constexpr int kPufferFrames = 512;
constexpr int kKanaeleMax = 1024;
// The most a sound may take while it is converted: far above any sound of the
// game (the longest, a music half, is a few MB), far below what the
// converter's int lengths hold. A file whose format claims more (a rate of
// 1 Hz blows an 8 KB file up by a factor of tens of thousands) is refused.
constexpr uint64_t kKlangHoechstens = uint64_t(128) << 20;

std::vector<std::string>* g_protokoll = nullptr;
bool g_ohneGeraet = false;
int32_t g_lautstaerke = 100;
bool g_stumm = false;

int32_t g_musik = 100, g_effekte = 100;
std::vector<bool> g_musikKanal;  // the channel plays repeating: the music

void PegelAnwenden() {
  Mix_MasterVolume(g_stumm ? 0 : int(std::lround(MIX_MAX_VOLUME * Verstaerkung(g_lautstaerke))));
}

// Music and effects on their own: by channel, the music being what repeats.
void KanalPegel(int kanal) {
  const bool musik = size_t(kanal) < g_musikKanal.size() && g_musikKanal[size_t(kanal)];
  Mix_Volume(kanal, int(std::lround(MIX_MAX_VOLUME * Verstaerkung(musik ? g_musik : g_effekte))));
}

void KanalPegelAlle() {
  for (size_t k = 0; k < g_musikKanal.size(); ++k) KanalPegel(int(k));
}

void Protokolliere(const std::string& zeile) {
  if (g_protokoll) g_protokoll->push_back(zeile);
}

std::function<void()> g_startHaken;
std::vector<SoundBuffer*> g_vorgemerkt;  // held back to start together

// The mixer's timing (MischertaktMessen): written on the mixer's thread,
// read under the device's lock.
struct Takt {
  bool an = false;
  uint64_t letzte = 0;   // performance counter at the end of the last mix
  uint64_t beginn = 0;   // at the first effect of the mix now running
  Mischertakt werte;
};
Takt g_takt;
SDL_AudioDeviceID g_geraetId = 0;

uint64_t Jetzt() { return SDL_GetPerformanceCounter(); }
double Ms(uint64_t zaehler) { return double(zaehler) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

void SDLCALL NachDemMischen(void*, Uint8*, int) {
  Takt& t = g_takt;
  if (!t.an) return;
  const uint64_t jetzt = Jetzt();
  if (t.letzte) {
    const double luecke = Ms(jetzt - t.letzte);
    t.werte.laengsteLueckeMs = std::max(t.werte.laengsteLueckeMs, luecke);
    if (luecke > t.werte.pufferMs * 1.5) ++t.werte.spaet;
    if (luecke > t.werte.pufferMs * 2) ++t.werte.aussetzer;
  }
  if (t.beginn) t.werte.laengsteMischungMs = std::max(t.werte.laengsteMischungMs, Ms(jetzt - t.beginn));
  ++t.werte.mischungen;
  t.letzte = jetzt;
  t.beginn = 0;
}

// The one audio device, shared by every DirectSound object and buffer.
struct Geraet {
  int kanaele = 0;  // channels handed out so far
  SDL_AudioDeviceID id = 0;  // the device the mixer opened, for its lock
  Geraet() = default;
  Geraet(const Geraet&) = delete;  // closing it twice would close the mixer under the other
  Geraet& operator=(const Geraet&) = delete;
  ~Geraet() {
    Mix_SetPostMix(nullptr, nullptr);
    g_geraetId = 0;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

std::weak_ptr<Geraet>& GeraetRef() {
  static std::weak_ptr<Geraet> g;
  return g;
}

// The output devices open now. SDL_mixer does not say which one is its own:
// it is the one that was not open before it opened one.
std::vector<SDL_AudioDeviceID> OffeneGeraete() {
  std::vector<SDL_AudioDeviceID> ids;
  for (SDL_AudioDeviceID id = 1; id <= 64; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) ids.push_back(id);
  }
  return ids;
}

std::shared_ptr<Geraet> GeraetOeffnen() {
  if (auto g = GeraetRef().lock()) return g;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  // No format changes allowed: SDL converts to the hardware behind the mixer,
  // and every buffer is in exactly this format.
  const std::vector<SDL_AudioDeviceID> vorher = OffeneGeraete();
  if (Mix_OpenAudioDevice(kFrequenz, AUDIO_S16SYS, 2, kPufferFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(0);
  PegelAnwenden();
  auto g = std::make_shared<Geraet>();
  for (const SDL_AudioDeviceID id : OffeneGeraete()) {
    if (std::find(vorher.begin(), vorher.end(), id) == vorher.end()) g->id = id;
  }
  g_geraetId = g->id;
  Mix_SetPostMix(&NachDemMischen, nullptr);
  GeraetRef() = g;
  return g;
}

}  // namespace

void PanFaktoren(int32_t pan, double& links, double& rechts) {
  const int32_t p = pan < DSBPAN_LEFT ? DSBPAN_LEFT : (pan > DSBPAN_RIGHT ? DSBPAN_RIGHT : pan);
  const double daempfung = (p == DSBPAN_LEFT || p == DSBPAN_RIGHT) ? 0.0 : std::pow(10.0, -std::abs(p) / 2000.0);
  links = p > 0 ? daempfung : 1.0;
  rechts = p < 0 ? daempfung : 1.0;
}

namespace {

int16_t Saettigen(double v) {
  const long w = std::lrint(v);
  return int16_t(w < -32768 ? -32768 : (w > 32767 ? 32767 : w));
}

// What a playing channel's effect reads and writes on the mixer's thread.
struct Wiedergabe {
  std::atomic<float> links{1}, rechts{1};
  std::atomic<bool> schleife{false};
  std::atomic<bool> zuEnde{false};  // a single playback has passed the sound's end
  int64_t laenge = 0;               // bytes of the sound
  int64_t stelle = 0;               // bytes of the current pass mixed so far (mixer thread)
};

// The channel's effect: the stereo position and the end of a single playback.
void SDLCALL Effekt(int, void* strom, int len, void* udata) {
  Wiedergabe& w = *static_cast<Wiedergabe*>(udata);
  if (g_takt.an && !g_takt.beginn) g_takt.beginn = Jetzt();
  int16_t* s = static_cast<int16_t*>(strom);
  const double links = w.links.load(std::memory_order_relaxed);
  const double rechts = w.rechts.load(std::memory_order_relaxed);
  const bool schleife = w.schleife.load(std::memory_order_acquire);
  const bool voll = links == 1.0 && rechts == 1.0;
  int64_t stelle = w.stelle;
  for (int i = 0; i + 1 < len / 2; i += 2, stelle += 4) {
    if (stelle >= w.laenge) {
      if (!schleife) {
        s[i] = s[i + 1] = 0;
        w.zuEnde.store(true, std::memory_order_release);
        continue;
      }
      stelle -= w.laenge;
    }
    if (!voll) {
      s[i] = Saettigen(s[i] * links);
      s[i + 1] = Saettigen(s[i + 1] * rechts);
    }
  }
  w.stelle = stelle;
}

}  // namespace

struct SoundBuffer::Innen {
  std::shared_ptr<Geraet> geraet;
  int kanal = -1;
  std::vector<int16_t> daten;  // interleaved stereo, as loaded; the chunk plays it
  Mix_Chunk* chunk = nullptr;
  int32_t pan = 0;
  Wiedergabe wiedergabe;

  bool Spielt() const {
    return Mix_Playing(kanal) != 0 && Mix_GetChunk(kanal) == chunk &&
           !wiedergabe.zuEnde.load(std::memory_order_acquire);
  }

  // Halting the channel also removes its effect.
  void Anhalten() {
    if (Mix_Playing(kanal) != 0) Mix_HaltChannel(kanal);
  }
};

SoundBuffer::SoundBuffer(std::unique_ptr<Innen> innen) : innen_(std::move(innen)) {}

namespace {
// A buffer that is played, stopped or destroyed is no longer held back.
void Vergessen(const SoundBuffer* p) {
  g_vorgemerkt.erase(std::remove(g_vorgemerkt.begin(), g_vorgemerkt.end(), p), g_vorgemerkt.end());
}
}  // namespace

SoundBuffer::~SoundBuffer() {
  Vergessen(this);
  if (!innen_) return;
  innen_->Anhalten();
  if (innen_->chunk) Mix_FreeChunk(innen_->chunk);
}

HRESULT SoundBuffer::Play(uint32_t, uint32_t, uint32_t flags) {
  Vergessen(this);
  Innen& in = *innen_;
  const bool schleife = (flags & DSBPLAY_LOOPING) != 0;
  Protokolliere("play " + std::to_string(in.kanal) + (schleife ? " looping" : " once"));
  if (in.Spielt()) {
    if (schleife) {  // the running playback repeats from its end on
      in.wiedergabe.schleife.store(true, std::memory_order_release);
      return DS_OK;
    }
    if (!in.wiedergabe.schleife.load()) return DS_OK;  // plays on once, as it is
    // A repeating buffer asked to play once: once, from the start.
  }
  in.Anhalten();
  double links = 1, rechts = 1;
  PanFaktoren(in.pan, links, rechts);
  in.wiedergabe.links = float(links);
  in.wiedergabe.rechts = float(rechts);
  in.wiedergabe.schleife = schleife;
  in.wiedergabe.zuEnde = false;
  in.wiedergabe.stelle = 0;
  if (size_t(in.kanal) >= g_musikKanal.size()) g_musikKanal.resize(size_t(in.kanal) + 1);
  g_musikKanal[size_t(in.kanal)] = schleife;
  KanalPegel(in.kanal);
  if (Mix_RegisterEffect(in.kanal, &Effekt, nullptr, &in.wiedergabe) == 0) return DSERR_GENERIC;
  if (Mix_PlayChannel(in.kanal, in.chunk, -1) < 0) {
    Mix_UnregisterAllEffects(in.kanal);
    return DSERR_GENERIC;
  }
  if (g_startHaken) g_startHaken();
  return DS_OK;
}

void Vormerken(SoundBuffer& p) {
  if (std::find(g_vorgemerkt.begin(), g_vorgemerkt.end(), &p) == g_vorgemerkt.end()) g_vorgemerkt.push_back(&p);
}

bool HatVorgemerkte() { return !g_vorgemerkt.empty(); }

HRESULT SpieleVorgemerkte(SoundBuffer* dazu) {
  std::vector<SoundBuffer*> puffer;
  puffer.swap(g_vorgemerkt);
  if (dazu && std::find(puffer.begin(), puffer.end(), dazu) == puffer.end()) puffer.push_back(dazu);
  // The mixer runs under the device's lock, which SDL lets the holding
  // thread take again: while it is held here no mix can come between the
  // starts.
  SDL_AudioDeviceID id = 0;
  for (const SoundBuffer* p : puffer) {
    if (p->innen_->geraet) id = p->innen_->geraet->id;
  }
  if (id) SDL_LockAudioDevice(id);
  HRESULT hr = DS_OK;
  for (SoundBuffer* p : puffer) {
    const HRESULT h = p->Play(0, 0, 0);
    if (h != DS_OK) hr = h;
  }
  if (id) SDL_UnlockAudioDevice(id);
  return hr;
}

HRESULT SoundBuffer::Stop() {
  Innen& in = *innen_;
  Protokolliere("stop " + std::to_string(in.kanal));
  Vergessen(this);
  in.Anhalten();
  in.wiedergabe.schleife = false;
  return DS_OK;
}

HRESULT SoundBuffer::SetPan(int32_t pan) {
  Innen& in = *innen_;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  Protokolliere("pan " + std::to_string(in.kanal) + " " + std::to_string(pan));
  in.pan = pan;
  return DS_OK;
}

HRESULT SoundBuffer::GetStatus(uint32_t& status) const {
  const Innen& in = *innen_;
  status = 0;
  if (in.Spielt()) status = DSBSTATUS_PLAYING | (in.wiedergabe.schleife.load() ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}

struct DirectSound::Innen {
  std::shared_ptr<Geraet> geraet;
};

DirectSound::DirectSound() : innen_(std::make_unique<Innen>()) {}
DirectSound::~DirectSound() = default;

HRESULT DirectSound::Create(std::string_view geraet, std::unique_ptr<DirectSound>& out) {
  if (!geraet.empty()) return DSERR_INVALIDPARAM;
  if (g_ohneGeraet) return DSERR_NODRIVER;
  auto g = GeraetOeffnen();
  if (!g) return DSERR_NODRIVER;
  out.reset(new DirectSound());
  out->innen_->geraet = std::move(g);
  return DS_OK;
}

HRESULT DirectSound::SetCooperativeLevel(win::Fenster&, uint32_t level) {
  return level == DSSCL_PRIORITY ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT DirectSound::CreateSoundBufferFromFile(const std::string& pfad, const DSBUFFERDESC&, const WAVEFORMATEX&,
                                               std::unique_ptr<SoundBuffer>& out) {
#ifdef __EMSCRIPTEN__
  win::web::KlaengeAbwarten();  // the page brings the sounds after the start screen
#endif
  SDL_RWops* rw = SDL_RWFromFile(pfad.c_str(), "rb");
  if (!rw) return DSERR_FILENOTFOUND;
  SDL_AudioSpec spec;
  Uint8* roh = nullptr;
  Uint32 laenge = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &roh, &laenge)) return DSERR_BADFORMAT;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, kFrequenz) < 0) {
    SDL_FreeWAV(roh);
    return DSERR_BADFORMAT;
  }
  const uint64_t bedarf = uint64_t(laenge) * uint64_t(cvt.len_mult > 0 ? cvt.len_mult : 1);
  if (bedarf > kKlangHoechstens) {
    SDL_FreeWAV(roh);
    return DSERR_BADFORMAT;
  }
  std::vector<uint8_t> puffer(static_cast<size_t>(bedarf));
  if (!puffer.empty()) std::memcpy(puffer.data(), roh, laenge);
  SDL_FreeWAV(roh);
  cvt.buf = puffer.data();
  cvt.len = int(laenge);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return DSERR_BADFORMAT;
  const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(laenge);

  auto in = std::make_unique<SoundBuffer::Innen>();
  in->geraet = innen_->geraet;
  if (in->geraet->kanaele >= kKanaeleMax) return DSERR_GENERIC;
  in->daten.resize(bytes / 4 * 2);
  if (!in->daten.empty()) std::memcpy(in->daten.data(), puffer.data(), in->daten.size() * 2);
  if (in->daten.empty()) in->daten.assign(2, 0);  // an empty sound: one silent frame
  in->wiedergabe.laenge = int64_t(in->daten.size()) * 2;
  in->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(in->daten.data()), Uint32(in->daten.size() * 2));
  if (!in->chunk) return DSERR_BADFORMAT;
  in->kanal = in->geraet->kanaele++;
  if (Mix_AllocateChannels(-1) < in->geraet->kanaele) Mix_AllocateChannels(in->geraet->kanaele);
  out = std::make_unique<SoundBuffer>(std::move(in));
  return DS_OK;
}

void KanalProtokoll(std::vector<std::string>* log) { g_protokoll = log; }

void MischertaktMessen(bool an) {
  if (g_geraetId) SDL_LockAudioDevice(g_geraetId);
  g_takt = Takt{};
  g_takt.an = an;
  int frequenz = kFrequenz, kanaele = 2;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequenz, &format, &kanaele) == 0) frequenz = kFrequenz;
  g_takt.werte.pufferMs = kPufferFrames * 1000.0 / frequenz;
  if (g_geraetId) SDL_UnlockAudioDevice(g_geraetId);
}

Mischertakt MischertaktLesen() {
  if (g_geraetId) SDL_LockAudioDevice(g_geraetId);
  const Mischertakt w = g_takt.werte;
  if (g_geraetId) SDL_UnlockAudioDevice(g_geraetId);
  return w;
}

void StartHaken(std::function<void()> haken) { g_startHaken = std::move(haken); }

void OhneGeraet(bool an) { g_ohneGeraet = an; }

double Verstaerkung(int32_t prozent) {
  if (prozent <= 0) return 0;
  return std::pow(10.0, (std::min(prozent, 100) - 100) * (kDbJeSchritt / kLautstaerkeSchritt) / 20.0);
}

void SetzeLautstaerke(int32_t prozent) {
  g_lautstaerke = std::clamp(prozent, 0, 100);
  PegelAnwenden();
}

int32_t Lautstaerke() { return g_lautstaerke; }

void Lautstaerkeschritt(int32_t richtung) {
  g_stumm = false;
  SetzeLautstaerke(g_lautstaerke + richtung * kLautstaerkeSchritt);
}

void SetzeMusik(int32_t prozent) {
  g_musik = std::clamp(prozent, 0, 100);
  KanalPegelAlle();
}
int32_t Musik() { return g_musik; }
void SetzeEffekte(int32_t prozent) {
  g_effekte = std::clamp(prozent, 0, 100);
  KanalPegelAlle();
}
int32_t Effekte() { return g_effekte; }

void SetzeStumm(bool an) {
  g_stumm = an;
  PegelAnwenden();
}

bool Stumm() { return g_stumm; }

int32_t MischerPegel() { return Mix_MasterVolume(-1); }

}  // namespace ds
