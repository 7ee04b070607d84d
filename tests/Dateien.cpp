// Files the tests write and read; see Dateien.h.
#include "Dateien.h"

#include "app/Spielfenster.h"
#include "game/Runde.h"
#include "ui/Highscore.h"
#include "ui/Menue.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace dateien {

namespace {

// The process id keeps test programs running side by side apart. Outside a running test info is
// null and the name ends after the id.
fs::path OrdnerFuer(const std::string& art) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "quorvane_" + art + "_" + std::to_string(getpid());
  if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised suites and cases
  }
  return fs::temp_directory_path() / name;
}

}  // namespace

// The base path is set first, so *this already names the folder in the body. Two objects with the
// same art in one test get the same path, and the second empties the first's folder.
Testordner::Testordner(const std::string& art) : fs::path(OrdnerFuer(art)) {
  fs::remove_all(*this);
  fs::create_directories(*this);
}

// The error_code overloads keep the destructor from throwing, which would end the program. Full
// owner rights come back first because entries cannot be unlinked from a folder without write
// permission.
Testordner::~Testordner() {
  std::error_code fehler;
  fs::permissions(*this, fs::perms::owner_all, fs::perm_options::add, fehler);
  fs::remove_all(*this, fehler);
}

std::vector<uint8_t> LeseDatei(const fs::path& pfad) {
  std::ifstream f(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void SchreibeDatei(const fs::path& pfad, const std::vector<uint8_t>& bytes) {
  std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Haenge16(std::vector<uint8_t>& bytes, uint16_t w) {
  bytes.push_back(uint8_t(w));
  bytes.push_back(uint8_t(w >> 8));
}

void Haenge32(std::vector<uint8_t>& bytes, uint32_t w) {
  Haenge16(bytes, uint16_t(w));
  Haenge16(bytes, uint16_t(w >> 16));
}

std::vector<uint8_t> Tabelle(const std::vector<std::pair<std::string, int32_t>>& eintraege) {
  std::vector<uint8_t> d;
  for (size_t r = 0; r < 10; ++r) {
    std::string name = r < eintraege.size() ? eintraege[r].first : "";
    // resize pads and cuts alike: "ANNA" gets four blanks, a longer name loses all after its
    // eighth byte. With the score that makes 12 bytes a record, 120 in all.
    name.resize(8, ' ');
    d.insert(d.end(), name.begin(), name.end());
    Haenge32(d, r < eintraege.size() ? uint32_t(eintraege[r].second) : 0);
  }
  return d;
}

std::vector<uint8_t> WavKopf(uint16_t format, uint16_t kanaele, uint32_t rate, uint16_t bits, uint32_t daten) {
  std::vector<uint8_t> b;
  auto w32 = [&](uint32_t v) { Haenge32(b, v); };
  auto w16 = [&](uint16_t v) { Haenge16(b, v); };
  auto text = [&](const char* t) {
    for (; *t; ++t) b.push_back(uint8_t(*t));
  };
  text("RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and length: 44 - 8 = 36, plus the samples.
  w32(36 + daten);
  text("WAVEfmt ");
  w32(16);
  w16(format);
  w16(kanaele);
  w32(rate);                          // frames per second
  w32(rate * kanaele * bits / 8);     // bytes per second
  w16(uint16_t(kanaele * bits / 8));  // bytes per frame
  w16(bits);                          // bits per sample
  text("data");
  w32(daten);
  return b;
}

void SchreibeTon(const fs::path& pfad, double sekunden, int16_t hoehe) {
  const uint32_t frames = uint32_t(sekunden * 22050);
  std::vector<uint8_t> b = WavKopf(1, 2, 22050, 16, frames * 4);  // PCM, stereo
  for (uint32_t i = 0; i < frames; ++i) {
    const auto v = uint16_t((i / 25) % 2 ? hoehe : int16_t(-hoehe));  // 25 frames up, 25 down: 441 Hz
    for (int kanal = 0; kanal < 2; ++kanal) Haenge16(b, v);
  }
  SchreibeDatei(pfad, b);
}

Bmp LiesBmp(const fs::path& pfad) {
  const std::vector<uint8_t> d = LeseDatei(pfad);
  Bmp b;
  // Every header field read below lies within the first 54 bytes, so this check must come before
  // u32 is used.
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return b;
  const auto u32 = [&](size_t o) {
    return uint32_t(d[o]) | uint32_t(d[o + 1]) << 8 | uint32_t(d[o + 2]) << 16 | uint32_t(d[o + 3]) << 24;
  };
  const int hoehe = int(int32_t(u32(22)));
  b.w = int(u32(18));
  b.h = std::abs(hoehe);
  b.bits = d[28] | d[29] << 8;
  b.kompression = u32(30);
  b.ok = true;
  // Here ok stays true but rgb is empty, so at() may not be called on such a picture.
  if (b.bits != 24 || b.kompression != 0) return b;
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15, stored as 16.
  const size_t start = u32(10), zeile = size_t((b.w * 3 + 3) & ~3);
  if (b.w <= 0 || d.size() < start + zeile * size_t(b.h)) {
    b.ok = false;
    return b;
  }
  b.rgb.resize(size_t(b.w) * size_t(b.h) * 3);
  for (int y = 0; y < b.h; ++y) {
    // A positive height means the bottom row is stored first: with 480 rows, y 0 reads stored row
    // 479.
    const uint8_t* z = &d[start + zeile * size_t(hoehe > 0 ? b.h - 1 - y : y)];
    uint8_t* p = &b.rgb[size_t(y) * size_t(b.w) * 3];
    for (int x = 0; x < b.w; ++x, p += 3) {
      p[0] = z[x * 3 + 2];
      p[1] = z[x * 3 + 1];
      p[2] = z[x * 3];
    }
  }
  return b;
}

Bmp BuildBild(const std::string& name) { return LiesBmp(fs::path(QUORVANE_BUILD_DIR) / "bilder" / name); }

void RundeVorbei(Spielfenster& s, const fs::path& ordner, int32_t punkte) {
  s.highscore.HighscoreOrdner = ordner.string();
  s.runde.Punkte = punkte;
  s.menue.MenueSeite = 3;
  s.menue.EintragOffen = true;
  s.HighscoreEinfuegen(punkte);
}

int AlsNutzer(uid_t uid, const std::function<int()>& fn) {
  const pid_t kind = fork();
  if (kind < 0) return -1;
  // Groups are changed before the user, since setuid gives up the right to change them.
  if (kind == 0) {
    // Root's supplementary groups go too, or they would still open files.
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(99);
    // _exit runs no destructors or exit handlers, so the child does not delete the parent's
    // Testordner. Only the low 8 bits of fn's result arrive; changes to memory stay in the child.
    _exit(fn());
  }
  int st = 0;
  waitpid(kind, &st, 0);
  if (WIFSIGNALED(st)) return 200 + WTERMSIG(st);
  return WEXITSTATUS(st);
}

}  // namespace dateien
