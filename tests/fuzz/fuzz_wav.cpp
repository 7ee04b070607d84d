// libFuzzer target: WAV files of any content through the sound layer
// (ds::DirectSound::CreateSoundBufferFromFile on a file, then the buffer's
// operations). A file is either refused with a failure code or gives a
// buffer that plays, loops, pans and stops; nothing else may happen.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/DirectSound.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Falsch(const char* was) {
  std::fprintf(stderr, "sound layer: %s\n", was);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return 0;
}

// SDL's WAV loader allocates the size a chunk claims before it reads the
// chunk (a file claiming 4 GB of samples asks for 4 GB); inputs claiming more
// than 64 MB are left out so the fuzzer can go on past that known case.
bool RiesigerBlock(const uint8_t* d, size_t n) {
  // Any four letters (a chunk's name, wherever it stands) followed by a size.
  auto buchstabe = [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' '; };
  for (size_t i = 4; i + 4 <= n; ++i) {
    if (!buchstabe(d[i - 4]) || !buchstabe(d[i - 3]) || !buchstabe(d[i - 2]) || !buchstabe(d[i - 1])) continue;
    const uint32_t l = uint32_t(d[i]) | uint32_t(d[i + 1]) << 8 | uint32_t(d[i + 2]) << 16 | uint32_t(d[i + 3]) << 24;
    if (l > (64u << 20)) return true;
  }
  return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t n) {
  if (n > 1 << 20 || RiesigerBlock(daten, n)) return 0;
  static std::unique_ptr<ds::DirectSound> geraet = [] {
    std::unique_ptr<ds::DirectSound> g;
    if (ds::DirectSound::Create("", g) != ds::DS_OK || !g) Falsch("no sound device with the dummy driver");
    return g;
  }();
  static const fs::path datei = fs::temp_directory_path() / ("quorvane_fuzz_" + std::to_string(::getpid()) + ".wav");
  {
    // An input ending in 'L' and a count k stands for a longer file: the
    // input before them, then its bytes repeated over (k + 1) * 4 KB. So a
    // short input reaches the long files at odd rates that once overflowed
    // the converter, and the corpus stays small.
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    const bool lang = n >= 3 && daten[n - 1] == 'L';
    const size_t kopf = lang ? n - 2 : n;
    f.write(reinterpret_cast<const char*>(daten), std::streamsize(kopf));
    if (lang && kopf > 0) {
      const size_t mehr = (size_t(daten[n - 2]) + 1) * 4096;
      std::string rest(mehr, '\0');
      for (size_t i = 0; i < mehr; ++i) rest[i] = char(daten[i % kopf]);
      f.write(rest.data(), std::streamsize(mehr));
    }
  }
  ds::DSBUFFERDESC b;
  b.dwFlags = ds::DSBCAPS_STATIC | ds::DSBCAPS_CTRLFREQUENCY | ds::DSBCAPS_CTRLPAN | ds::DSBCAPS_CTRLVOLUME;
  ds::WAVEFORMATEX w;
  std::unique_ptr<ds::SoundBuffer> puffer;
  const ds::HRESULT hr = geraet->CreateSoundBufferFromFile(datei.string(), b, w, puffer);
  if (hr != ds::DS_OK) {
    if (puffer) Falsch("a refused file gave a buffer");
    return 0;
  }
  if (!puffer) Falsch("success without a buffer");
  const int32_t pan = n ? int32_t(daten[n - 1] % 251) * 80 - 10000 : 0;  // -10000..10000
  uint32_t st = 0;
  if (puffer->SetPan(pan) != ds::DS_OK) Falsch("SetPan");
  if (puffer->Play(0, 0, 0) != ds::DS_OK) Falsch("Play");
  if (puffer->GetStatus(st) != ds::DS_OK) Falsch("GetStatus");
  if (puffer->Play(0, 0, ds::DSBPLAY_LOOPING) != ds::DS_OK) Falsch("Play looping");
  if (puffer->GetStatus(st) != ds::DS_OK || (st & ds::DSBSTATUS_PLAYING) == 0) Falsch("status while looping");
  if (puffer->Stop() != ds::DS_OK) Falsch("Stop");
  if (puffer->GetStatus(st) != ds::DS_OK || (st & ds::DSBSTATUS_PLAYING) != 0) Falsch("status after Stop");
  return 0;
}
