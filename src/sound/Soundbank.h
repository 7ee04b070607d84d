// The sound bank: the device, the files and a buffer per index and copy.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/DirectSound.h"

struct Klangbank {
  bool SoundAn = false;
  std::unique_ptr<ds::DirectSound> DirectSound;
  std::string SoundPfad;
  std::array<std::string, 16> SoundDatei;
  std::array<std::array<std::unique_ptr<ds::SoundBuffer>, 11>, 16> SoundPuffer;
  std::array<std::array<bool, 11>, 16> PufferGeladen{};
};
