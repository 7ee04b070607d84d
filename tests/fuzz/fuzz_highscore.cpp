// libFuzzer target: hiscore.dat of any content through the reader, the
// writer and the ranking. Oracle: a file reads as its ten records from
// offset 0, name bytes beyond its end as spaces and score bytes as 0; saving
// writes exactly those 120 bytes at offset 0 and keeps every byte after
// them, so a file of 120 bytes or more saves to the same bytes; ranking puts
// the score below every equal one and writes the table back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Spielfenster.h"
#include "ui/Highscore.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Falsch(const char* was) {
  std::fprintf(stderr, "hiscore oracle: %s\n", was);
  std::abort();
}

std::vector<uint8_t> Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

const fs::path& Ordner() {
  static const fs::path p = [] {
    fs::path d = fs::temp_directory_path() / ("quorvane_fuzz_hiscore_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return p;
}

uint8_t Byte(const uint8_t* d, size_t n, size_t i, uint8_t sonst) { return i < n ? d[i] : sonst; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t n) {
  if (n > 4096) return 0;
  const fs::path datei = Ordner() / "hiscore.dat";
  {
    std::ofstream f(datei, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(daten), std::streamsize(n));
  }
  static Spielfenster s;
  s.highscore.HighscoreOrdner = Ordner().string();
  s.HighscoreLaden();
  for (size_t r = 1; r <= 10; ++r) {
    const size_t o = (r - 1) * 12;
    if (HighscoreNamen[r].size() != 8) Falsch("a name is not eight characters");
    for (size_t i = 0; i < 8; ++i)
      if (uint8_t(HighscoreNamen[r][i]) != Byte(daten, n, o + i, ' ')) Falsch("a name byte");
    uint32_t p = 0;
    for (size_t i = 0; i < 4; ++i) p |= uint32_t(Byte(daten, n, o + 8 + i, 0)) << (8 * i);
    if (HighscorePunkte[r] != int32_t(p)) Falsch("a score");
  }
  s.HighscoreSpeichern();
  const std::vector<uint8_t> nachher = Lies(datei);
  if (nachher.size() != (n > 120 ? n : 120)) Falsch("the saved file's length");
  for (size_t i = 0; i < nachher.size(); ++i) {
    const size_t feld = i % 12;
    const uint8_t soll = i < n ? daten[i] : (feld < 8 && i < 120 ? ' ' : 0);
    if (nachher[i] != soll) Falsch("a saved byte");
  }

  // Ranking a score taken from the input.
  const int32_t score = int32_t(uint32_t(Byte(daten, n, 0, 0)) | uint32_t(Byte(daten, n, n / 2, 0)) << 8 |
                                uint32_t(Byte(daten, n, n - 1, 0)) << 16);
  std::array<int32_t, 11> vorher = HighscorePunkte;
  std::array<std::string, 11> namenVorher = HighscoreNamen;
  s.HighscoreEinfuegen(score);
  int32_t i = 10;
  while (i > 0 && vorher[size_t(i)] < score) --i;
  const int32_t rang = i + 1;
  if (HighscoreRang != rang) Falsch("the rank");
  for (int32_t r = 1; r <= 10; ++r) {
    int32_t soll = vorher[size_t(r)];
    std::string name = namenVorher[size_t(r)];
    if (r == rang) soll = score, name = std::string(8, ' ');
    if (r > rang) soll = vorher[size_t(r - 1)], name = namenVorher[size_t(r - 1)];
    if (HighscorePunkte[size_t(r)] != soll || HighscoreNamen[size_t(r)] != name) Falsch("the table after ranking");
  }
  const std::vector<uint8_t> gerankt = Lies(datei);
  if (gerankt.size() != nachher.size()) Falsch("ranking changed the file's length");
  for (size_t k = 120; k < gerankt.size(); ++k)
    if (gerankt[k] != nachher[k]) Falsch("ranking lost a byte after the table");
  return 0;
}
