// Files the tests write and read; see Dateien.h.
#include "Dateien.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace dateien {

namespace {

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

Testordner::Testordner(const std::string& art) : fs::path(OrdnerFuer(art)) {
  fs::remove_all(*this);
  fs::create_directories(*this);
}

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

std::vector<uint8_t> Tabelle(const std::vector<std::pair<std::string, int32_t>>& eintraege) {
  std::vector<uint8_t> d;
  for (size_t r = 0; r < 10; ++r) {
    std::string name = r < eintraege.size() ? eintraege[r].first : "";
    name.resize(8, ' ');
    const uint32_t p = r < eintraege.size() ? uint32_t(eintraege[r].second) : 0;
    d.insert(d.end(), name.begin(), name.end());
    for (int i = 0; i < 4; ++i) d.push_back(uint8_t(p >> (8 * i)));
  }
  return d;
}

std::vector<uint8_t> WavKopf(uint16_t format, uint16_t kanaele, uint32_t rate, uint16_t bits, uint32_t daten) {
  std::vector<uint8_t> b;
  auto w32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto w16 = [&](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  auto text = [&](const char* t) {
    for (; *t; ++t) b.push_back(uint8_t(*t));
  };
  text("RIFF");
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
    for (int kanal = 0; kanal < 2; ++kanal) {
      b.push_back(uint8_t(v));
      b.push_back(uint8_t(v >> 8));
    }
  }
  SchreibeDatei(pfad, b);
}

int AlsNutzer(uid_t uid, const std::function<int()>& fn) {
  const pid_t kind = fork();
  if (kind < 0) return -1;
  if (kind == 0) {
    // Root's supplementary groups go too, or they would still open files.
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(99);
    _exit(fn());
  }
  int st = 0;
  waitpid(kind, &st, 0);
  if (WIFSIGNALED(st)) return 200 + WTERMSIG(st);
  return WEXITSTATUS(st);
}

}  // namespace dateien
