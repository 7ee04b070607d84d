// Files the tests write and read (Highscore, Menue, Namenseingabe, Schleife,
// Soundbank, Gefahren, Klang).
//
//   dateien::Testordner ordner{"art"}: a fresh, empty folder under the
//     system's temp folder, named after art, the process and the running test
//     (quorvane_<art>_<pid>_<suite>_<test>); it is a fs::path, so
//     `ordner / "x.wav"` and `ordner.string()` work. Removed with everything
//     in it when the object goes, also after a test took its write
//     permission away.
//   dateien::LeseDatei(pfad) / SchreibeDatei(pfad, bytes): a whole file in
//     or out (a missing file reads as empty; writing replaces it).
//   dateien::Tabelle({{name, punkte}, ...}): the bytes of hiscore.dat for
//     these ranks from the top: ten records of the name padded with blanks
//     to 8 bytes and the score as 4 bytes little-endian; ranks not given are
//     blank with 0 points.
//   dateien::Haenge16(bytes, w) / Haenge32(bytes, w): w appended little-endian.
//   dateien::WavKopf(format, kanaele, rate, bits, daten): the 44 bytes of a
//     WAV file's header (RIFF, fmt and data chunk heads) for a data chunk of
//     daten bytes; the samples are the caller's to append.
//   dateien::RundeVorbei(s, ordner, punkte): s at the end of a round with
//     these points, its table in ordner: the highscore page with the entry
//     open and the score ranked (HighscoreEinfuegen).
//   dateien::AlsNutzer(uid, fn): runs fn in a child process as that user
//     (when this process is root, whose writes no permission bit stops) and
//     returns the child's exit status (200 + the signal when one ended it,
//     99 when the user could not be taken on); dateien::Niemand is the
//     unprivileged user the tests run as.
//   dateien::LiesBmp(pfad): a BMP file's size, depth and compression, and for
//     an uncompressed 24-bit one its pixels as r, g, b bytes, top row first
//     (bottom-up and top-down files alike); ok is false for a missing, foreign
//     or short file. dateien::BuildBild(name): the same for a bitmap the
//     build drew (<build>/bilder/name).
//   dateien::SchreibeTon(pfad, sekunden, hoehe): a WAV in the game's format
//     (PCM, 22050 Hz, 16 bit, stereo): a 441 Hz square of +-hoehe, the same
//     in both channels; hoehe 0 is silence.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Spielfenster;

namespace dateien {

namespace fs = std::filesystem;

class Testordner : public fs::path {
 public:
  explicit Testordner(const std::string& art);
  ~Testordner();
  Testordner(const Testordner&) = delete;
  Testordner& operator=(const Testordner&) = delete;
};

std::vector<uint8_t> LeseDatei(const fs::path& pfad);
void SchreibeDatei(const fs::path& pfad, const std::vector<uint8_t>& bytes);

std::vector<uint8_t> Tabelle(const std::vector<std::pair<std::string, int32_t>>& eintraege);

void Haenge16(std::vector<uint8_t>& bytes, uint16_t w);
void Haenge32(std::vector<uint8_t>& bytes, uint32_t w);

std::vector<uint8_t> WavKopf(uint16_t format, uint16_t kanaele, uint32_t rate, uint16_t bits, uint32_t daten);
void SchreibeTon(const fs::path& pfad, double sekunden, int16_t hoehe);

struct Bmp {
  bool ok = false;
  int w = 0, h = 0, bits = 0;
  uint32_t kompression = 0;
  std::vector<uint8_t> rgb;  // 24-bit uncompressed only: w x h pixels, top row first
  const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; }
};
Bmp LiesBmp(const fs::path& pfad);
Bmp BuildBild(const std::string& name);
void RundeVorbei(Spielfenster& s, const fs::path& ordner, int32_t punkte);

constexpr uid_t Niemand = 65534;
int AlsNutzer(uid_t uid, const std::function<int()>& fn);

}  // namespace dateien
