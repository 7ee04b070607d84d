// The sound operations over SDL2_mixer: one mixer channel per buffer. The
// device runs at 22050 Hz, 16-bit stereo; every WAV is converted to that on
// loading. The stereo position is applied to the buffer's own samples when a
// playback starts (the pan law: the other side is attenuated by |pan| / 100
// dB), so it survives the mixer's looping; a buffer asked to repeat while it
// plays once is restarted looping by the mixer the moment its playback ends,
// without a gap.
#include "sound/DirectSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ds {

namespace {

constexpr int kFrequenz = 22050;
constexpr int kKanaeleMax = 1024;

std::vector<std::string>* g_protokoll = nullptr;

void Protokolliere(const std::string& zeile) {
  if (g_protokoll) g_protokoll->push_back(zeile);
}

// Per mixer channel, read by the mixer's thread: the chunk to restart looping
// when the running playback ends.
std::atomic<Mix_Chunk*> g_wiederholen[kKanaeleMax];

void KanalFertig(int kanal) {
  if (kanal < 0 || kanal >= kKanaeleMax) return;
  if (Mix_Chunk* c = g_wiederholen[kanal].exchange(nullptr)) Mix_PlayChannel(kanal, c, -1);
}

// The one audio device, shared by every DirectSound object and buffer.
struct Geraet {
  int kanaele = 0;  // channels handed out so far
  ~Geraet() {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (auto& w : g_wiederholen) w.store(nullptr);
  }
};

std::weak_ptr<Geraet>& GeraetRef() {
  static std::weak_ptr<Geraet> g;
  return g;
}

std::shared_ptr<Geraet> GeraetOeffnen() {
  if (auto g = GeraetRef().lock()) return g;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  // No format changes allowed: SDL converts to the hardware behind the mixer,
  // and every buffer is in exactly this format.
  if (Mix_OpenAudioDevice(kFrequenz, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  for (auto& w : g_wiederholen) w.store(nullptr);
  Mix_AllocateChannels(0);
  Mix_ChannelFinished(&KanalFertig);
  auto g = std::make_shared<Geraet>();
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

int16_t Saettigen(int32_t v) { return int16_t(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); }

}  // namespace

struct SoundBuffer::Innen {
  std::shared_ptr<Geraet> geraet;
  int kanal = -1;
  std::vector<int16_t> original;  // interleaved stereo, as loaded
  std::vector<int16_t> daten;     // what the mixer plays: original with the pan applied
  Mix_Chunk* chunk = nullptr;
  int32_t pan = 0;
  int32_t panAngewendet = 0;
  bool schleife = false;

  bool Spielt() const { return Mix_Playing(kanal) != 0 && Mix_GetChunk(kanal) == chunk; }

  void PanAnwenden() {
    if (pan == panAngewendet) return;
    double links = 1, rechts = 1;
    PanFaktoren(pan, links, rechts);
    for (size_t i = 0; i + 1 < original.size(); i += 2) {
      daten[i] = Saettigen(int32_t(std::lrint(original[i] * links)));
      daten[i + 1] = Saettigen(int32_t(std::lrint(original[i + 1] * rechts)));
    }
    panAngewendet = pan;
  }

  void Anhalten() {
    g_wiederholen[kanal].store(nullptr);
    if (Spielt()) Mix_HaltChannel(kanal);
  }
};

SoundBuffer::SoundBuffer(std::unique_ptr<Innen> innen) : innen_(std::move(innen)) {}

SoundBuffer::~SoundBuffer() {
  if (!innen_) return;
  innen_->Anhalten();
  if (innen_->chunk) Mix_FreeChunk(innen_->chunk);
}

HRESULT SoundBuffer::Play(uint32_t, uint32_t, uint32_t flags) {
  Innen& in = *innen_;
  const bool schleife = (flags & DSBPLAY_LOOPING) != 0;
  Protokolliere("play " + std::to_string(in.kanal) + (schleife ? " looping" : " once"));
  if (in.Spielt()) {
    if (schleife == in.schleife) return DS_OK;  // plays on as it is
    if (schleife) {
      // The running playback repeats: the mixer restarts it looping when it
      // ends. If it has ended meanwhile, start it looping here.
      in.schleife = true;
      g_wiederholen[in.kanal].store(in.chunk);
      if (!in.Spielt() && g_wiederholen[in.kanal].exchange(nullptr))
        if (Mix_PlayChannel(in.kanal, in.chunk, -1) < 0) return DSERR_GENERIC;
      return DS_OK;
    }
    in.Anhalten();  // a repeating buffer asked to play once: once from the start
  }
  g_wiederholen[in.kanal].store(nullptr);
  in.PanAnwenden();
  if (Mix_PlayChannel(in.kanal, in.chunk, schleife ? -1 : 0) < 0) return DSERR_GENERIC;
  in.schleife = schleife;
  return DS_OK;
}

HRESULT SoundBuffer::Stop() {
  Innen& in = *innen_;
  Protokolliere("stop " + std::to_string(in.kanal));
  in.Anhalten();
  in.schleife = false;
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
  if (in.Spielt()) status = DSBSTATUS_PLAYING | (in.schleife || g_wiederholen[in.kanal].load() ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}

struct DirectSound::Innen {
  std::shared_ptr<Geraet> geraet;
};

DirectSound::DirectSound() : innen_(std::make_unique<Innen>()) {}
DirectSound::~DirectSound() = default;

HRESULT DirectSound::Create(std::string_view geraet, std::unique_ptr<DirectSound>& out) {
  if (!geraet.empty()) return DSERR_INVALIDPARAM;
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
  std::vector<uint8_t> puffer(size_t(laenge) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
  if (!puffer.empty()) std::memcpy(puffer.data(), roh, laenge);
  SDL_FreeWAV(roh);
  cvt.buf = puffer.data();
  cvt.len = int(laenge);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return DSERR_BADFORMAT;
  const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(laenge);

  auto in = std::make_unique<SoundBuffer::Innen>();
  in->geraet = innen_->geraet;
  if (in->geraet->kanaele >= kKanaeleMax) return DSERR_GENERIC;
  in->original.resize(bytes / 4 * 2);
  if (!in->original.empty()) std::memcpy(in->original.data(), puffer.data(), in->original.size() * 2);
  if (in->original.empty()) in->original.assign(2, 0);  // an empty sound: one silent frame
  in->daten = in->original;
  in->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(in->daten.data()), Uint32(in->daten.size() * 2));
  if (!in->chunk) return DSERR_BADFORMAT;
  in->kanal = in->geraet->kanaele++;
  if (Mix_AllocateChannels(-1) < in->geraet->kanaele) Mix_AllocateChannels(in->geraet->kanaele);
  out = std::make_unique<SoundBuffer>(std::move(in));
  return DS_OK;
}

void KanalProtokoll(std::vector<std::string>* log) { g_protokoll = log; }

}  // namespace ds
