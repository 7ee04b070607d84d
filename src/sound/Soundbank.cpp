// The sound bank: sounds are played by their index on up to ten copies each,
// every copy a buffer of its own that is created from the WAV file the first
// time it is needed. Without a sound device every request returns at once and
// no file is ever opened.
#include <string>

#include "platform/Fenster.h"
#include "app/Spielfenster.h"
#include "sound/Soundbank.h"
#include "platform/System.h"
#include "platform/Ordner.h"

namespace {

// The WAV file of each sound index; 9, 11, 12 and 13 share the explosion but
// keep buffers of their own.
constexpr const char* DateiNamen[Klaenge::Letzter + 1] = {
    "",             "back_l.wav",   "back_r.wav", "start.wav",  "hilfe.wav",  "high.wav",  "ende.wav",
    "Pflaster.wav", "einsteig.wav", "Planet.wav", "sterben.wav", "Planet.wav", "Planet.wav", "Planet.wav",
};

constexpr int32_t Kopien = 10;

// A sound index outside the bank's table is an internal fault, like any
// other index outside a table: the caller's failure path handles it.
void IndexPruefen(int32_t i) {
  if (i < 0 || i > 15)
    throw Fehlschlag(ds::DSERR_INVALIDPARAM, "Klangnummer " + std::to_string(i) + " außerhalb 0..15");
}

}  // namespace

void Spielfenster::InitSound() {
  klang.SoundAn = true;
  klang.SoundPfad = win::ProgrammOrdner() + "/sound/";
  for (int32_t i = 1; i <= Klaenge::Letzter; ++i) klang.SoundDatei[size_t(i)] = klang.SoundPfad + DateiNamen[i];
  for (int32_t i = 1; i <= 15; ++i) {
    for (int32_t k = 1; k <= Kopien; ++k) klang.PufferGeladen[size_t(i)][size_t(k)] = false;
  }
  // From here on a failing step is skipped and the next one runs.
  if (!klang.DirectSound) {
    std::unique_ptr<ds::DirectSound> geraet;
    if (ds::DirectSound::Create("", geraet) == ds::DS_OK && geraet) klang.DirectSound = std::move(geraet);
  }
  if (!klang.DirectSound) {
    klang.SoundAn = false;
    return;  // the cooperative level has no device to be set on
  }
  // A device that refuses the priority level still plays: ignored.
  (void)klang.DirectSound->SetCooperativeLevel(win::Fenster::Instanz(), ds::DSSCL_PRIORITY);
}

namespace {

// The copy of sound i that plays next, loaded and positioned at PosX: the
// first copy that has no buffer yet, or whose buffer is not busy. Busy means
// exactly "playing": a copy that loops (playing | looping) or that has
// played to its end is taken over. 0 when all ten copies are busy.
int32_t Bereitlegen(Spielfenster& f, int32_t i, int32_t PosX) {
  IndexPruefen(i);
  auto& puffer = f.klang.SoundPuffer[size_t(i)];
  auto& geladen = f.klang.PufferGeladen[size_t(i)];
  int32_t k = 1;
  for (; k <= Kopien; ++k) {
    if (!geladen[size_t(k)]) break;
    if (!puffer[size_t(k)]) throw Fehlschlag(ds::DSERR_GENERIC, "Klang " + std::to_string(i) + " hat keinen Puffer");
    uint32_t status = 0;
    Pruefe(puffer[size_t(k)]->GetStatus(status), "Klangstatus");
    if (status != ds::DSBSTATUS_PLAYING) break;
  }
  if (k > Kopien) return 0;  // all ten copies busy: dropped
  if (!geladen[size_t(k)]) {
    geladen[size_t(k)] = true;
    f.LoadWave(i, k, f.klang.SoundDatei[size_t(i)]);
  }
  Pruefe(puffer[size_t(k)]->SetPan(PosX), "Klangposition");
  return k;
}

}  // namespace

void Spielfenster::SoundSpielen(int32_t i, int32_t PosX) {
  if (!klang.SoundAn) return;
  // A music half still waiting for its other half is not going to get it
  // before this sound: it starts now.
  if (ds::HatVorgemerkte()) Pruefe(ds::SpieleVorgemerkte(nullptr), "Klang abspielen");
  const int32_t k = Bereitlegen(*this, i, PosX);
  if (k > 0) Pruefe(klang.SoundPuffer[size_t(i)][size_t(k)]->Play(0, 0, 0), "Klang abspielen");
}

// The music's two halves are asked for one after the other, and each is
// played as SoundSpielen plays a sound; the first waits for the second, and
// both start in one step, in the same sample.
void Spielfenster::MusikSpielen(int32_t i, int32_t PosX) {
  if (!klang.SoundAn) return;
  const int32_t k = Bereitlegen(*this, i, PosX);
  if (k == 0) return;
  ds::SoundBuffer& puffer = *klang.SoundPuffer[size_t(i)][size_t(k)];
  if (ds::HatVorgemerkte())
    Pruefe(ds::SpieleVorgemerkte(&puffer), "Klang abspielen");
  else
    ds::Vormerken(puffer);
}

void Spielfenster::LoadWave(int32_t i, int32_t k, const std::string& sfile) {
  IndexPruefen(i);
  if (k < 0 || k > Kopien) {
    throw Fehlschlag(ds::DSERR_INVALIDPARAM, "Klangkopie " + std::to_string(k) + " außerhalb des Bereichs");
  }
  ds::DSBUFFERDESC beschreibung;
  beschreibung.dwFlags = ds::DSBCAPS_STATIC | ds::DSBCAPS_CTRLFREQUENCY | ds::DSBCAPS_CTRLPAN | ds::DSBCAPS_CTRLVOLUME;
  beschreibung.dwBufferBytes = 0;  // the size comes from the file
  ds::WAVEFORMATEX format;
  format.wFormatTag = 1;  // PCM
  format.nChannels = 2;
  format.nSamplesPerSec = 22050;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = 88200;
  std::unique_ptr<ds::SoundBuffer> puffer;
  const ds::HRESULT hr = klang.DirectSound
                             ? klang.DirectSound->CreateSoundBufferFromFile(sfile, beschreibung, format, puffer)
                             : ds::DSERR_NODRIVER;
  if (hr != ds::DS_OK || !puffer) {
    // A missing or unreadable sound file ends the program at once.
    win::MessageBox("unable to find " + sfile);
    throw ProgrammEnde{1};
  }
  klang.SoundPuffer[size_t(i)][size_t(k)] = std::move(puffer);
}
