// F12's picture (see Bildschuss.h): a PNG written with zlib's deflate, one
// IDAT chunk, every row with filter 0.
#include "platform/Bildschuss.h"

#include <zlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <span>

#include "platform/Bildschirm.h"
#include "platform/Datei.h"
#include "platform/Protokoll.h"

namespace win {

namespace {

namespace fs = std::filesystem;

// Appends w with its most significant byte first, the order PNG uses for its numbers: 640 (0x280)
// becomes 00 00 02 80.
void Wort(std::vector<uint8_t>& v, uint32_t w) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(w >> s));
}

// Appends one chunk: length, four-letter type, data, checksum. The length counts the data alone,
// while the CRC covers type and data, so anfang is taken after the length is written. art must
// hold at least four characters.
void Abschnitt(std::vector<uint8_t>& png, const char* art, const std::vector<uint8_t>& daten) {
  Wort(png, uint32_t(daten.size()));
  const size_t anfang = png.size();
  png.insert(png.end(), art, art + 4);
  png.insert(png.end(), daten.begin(), daten.end());
  Wort(png, uint32_t(crc32(0, png.data() + anfang, uInt(png.size() - anfang))));
}

// The value of NAME="..." in user-dirs.dirs, $HOME expanded; empty if none.
std::string AusUserDirs(const fs::path& datei, const std::string& home) {
  std::ifstream f(datei);
  std::string zeile;
  const std::string name = "XDG_PICTURES_DIR=\"";
  while (std::getline(f, zeile)) {
    // The name must stand at the very start, so commented or indented lines are passed over. The
    // first line that matches decides: if its value is refused, later ones are not tried.
    if (zeile.rfind(name, 0) != 0) continue;
    const size_t ende = zeile.rfind('"');
    // Without a closing quote rfind lands on the opening one, the last character of name, and ende
    // falls short of name.size().
    if (ende < name.size()) return {};
    std::string wert = zeile.substr(name.size(), ende - name.size());
    if (wert.rfind("$HOME", 0) == 0) wert.replace(0, 5, home);
    // Only an absolute path, and never the home folder itself (the rule of
    // user-dirs.dirs: that means "not set").
    while (wert.size() > 1 && wert.back() == '/') wert.pop_back();
    if (wert.empty() || wert[0] != '/' || fs::path(wert) == fs::path(home)) return {};
    return wert;
  }
  return {};
}

}  // namespace

std::string BilderOrdner() {
  const char* h = std::getenv("HOME");
  // A relative HOME counts as none, as a relative XDG_CONFIG_HOME does below.
  if (!h || h[0] != '/') return {};
  const std::string home = h;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const fs::path konfig = xdg && xdg[0] == '/' ? fs::path(xdg) : fs::path(home) / ".config";
  const std::string aus = AusUserDirs(konfig / "user-dirs.dirs", home);
  return aus.empty() ? (fs::path(home) / "Pictures").string() : aus;
}

std::vector<uint8_t> PngAusBild(const uint16_t* pixel, int32_t abstand) {
  std::vector<uint8_t> roh;
  roh.reserve(size_t(BildHoehe) * (1 + 3 * BildBreite));
  for (int32_t y = 0; y < BildHoehe; ++y) {
    // Each row starts with its filter byte, so a row takes 1 + 3 * 640 = 1921 bytes.
    roh.push_back(0);
    for (int32_t x = 0; x < BildBreite; ++x) {
      const uint16_t v = pixel[int64_t(y) * abstand + x];
      // Scales five bits to the full range, so white stays white: 31 gives 255, 16 gives 131.
      // Green does the same with six bits.
      roh.push_back(uint8_t((v >> 11) * 255 / 31));
      roh.push_back(uint8_t(((v >> 5) & 63) * 255 / 63));
      roh.push_back(uint8_t((v & 31) * 255 / 31));
    }
  }
  // laenge goes in as the room available, the worst case for this input, and comes back as the
  // size used, to which gepackt is then cut.
  uLongf laenge = compressBound(uLong(roh.size()));
  std::vector<uint8_t> gepackt(laenge);
  if (compress2(gepackt.data(), &laenge, roh.data(), uLong(roh.size()), 6) != Z_OK) return {};
  gepackt.resize(laenge);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> kopf;
  Wort(kopf, BildBreite);
  Wort(kopf, BildHoehe);
  kopf.insert(kopf.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filter 0, no interlace
  Abschnitt(png, "IHDR", kopf);
  Abschnitt(png, "IDAT", gepackt);
  Abschnitt(png, "IEND", {});
  return png;
}

std::string BildSichern(const uint16_t* pixel, int32_t abstand) {
  const std::string ordner = BilderOrdner();
  std::string grund = "kein Bilderordner (HOME fehlt)";
  if (!ordner.empty()) {
    std::error_code ec;
    fs::create_directories(ordner, ec);
    const std::time_t t = std::time(nullptr);
    std::tm zeit{};
    localtime_r(&t, &zeit);
    char name[40];
    std::strftime(name, sizeof name, "quorvane-%Y-%m-%d-%H%M%S", &zeit);
    fs::path pfad = fs::path(ordner) / (std::string(name) + ".png");
    // The name is only exact to the second, so a second picture within it gets -2.
    for (int n = 2; fs::exists(pfad, ec) && n < 100; ++n) pfad = fs::path(ordner) / (std::string(name) + "-" + std::to_string(n) + ".png");
    const std::vector<uint8_t> png = PngAusBild(pixel, abstand);
    grund = png.empty() ? "nicht gepackt" : "";
    if (!png.empty() && DateiErsetzen(pfad.string(), std::span(png.data(), png.size()), grund)) return pfad.string();
    // By now grund holds either the packing failure or what DateiErsetzen left in it.
    grund = pfad.string() + ": " + grund;
  }
  Protokoll("Bild nicht gespeichert (" + grund + ")");
  return {};
}

}  // namespace win
