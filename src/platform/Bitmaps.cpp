// The bitmap resources: the table of bitmaps embedded in the program, the
// bitmaps registered over them (by tests; in the browser the English twins
// the page brings), and the direct 24-bit BMP reader.
#include "platform/Bitmaps.h"

#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DirectDraw.h"
#include "platform/Sprache.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// The bitmaps embedded in the program: a table ending with a null name. Weak,
// so that a program linked without them still links and finds none.
extern "C" {
struct QuorvaneRessource {
  const char* name;
  const uint8_t* begin;
  const uint8_t* end;
};
#if defined(__GNUC__)
extern const QuorvaneRessource quorvane_ressourcen[] __attribute__((weak));
#else
extern const QuorvaneRessource quorvane_ressourcen[];
#endif
}

namespace dd {

namespace {

std::map<std::string, std::vector<uint8_t>>& Registriert() {
  static std::map<std::string, std::vector<uint8_t>> m;
  return m;
}

std::string Klein(std::string_view s) {
  std::string k(s);
  for (char& c : k) c = char(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

const QuorvaneRessource* EingebetteteTabelle() {
  const QuorvaneRessource* t = quorvane_ressourcen;
#if defined(__GNUC__)
  asm("" : "+r"(t));  // a weak symbol may be absent: keep the null test
#endif
  return t;
}

// True when the bytes lie inside one of the bitmaps embedded in the program
// (not one a test registered).
[[maybe_unused]] bool Eingebettet(std::span<const uint8_t> d) {
  if (const QuorvaneRessource* t = EingebetteteTabelle()) {
    for (; t->name; ++t)
      if (d.data() >= t->begin && d.data() + d.size() <= t->end) return true;
  }
  return false;
}

}  // namespace

void Zurueckgeben(std::span<const uint8_t> d) {
#if defined(__linux__)
  if (!Eingebettet(d)) return;
  const uintptr_t seite = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t von = (uintptr_t(d.data()) + seite - 1) & ~(seite - 1);
  const uintptr_t bis = (uintptr_t(d.data()) + d.size()) & ~(seite - 1);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): whole pages inside the bitmap, rounded in
  if (bis > von) madvise(reinterpret_cast<void*>(von), bis - von, MADV_DONTNEED);
#else
  (void)d;
#endif
}

// On x86-64 Linux there is a second build of it for AVX2, chosen when the
// program starts on a processor that has it.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void ZeileAus24(uint16_t* __restrict z, const uint8_t* __restrict q, int32_t n) {
  for (int32_t x = 0; x < n; ++x, q += 3) z[x] = uint16_t(((q[2] >> 3) << 11) | ((q[1] >> 2) << 5) | (q[0] >> 3));
}

Bmp24 LiesBmp24(std::span<const uint8_t> d) {
  const auto u16 = [&](size_t i) { return uint32_t(d[i]) | uint32_t(d[i + 1]) << 8; };
  const auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
  Bmp24 b;
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return b;
  const uint32_t anfang = u32(10), kopf = u32(14);
  const int32_t w = int32_t(u32(18)), h = int32_t(u32(22));
  if (kopf < 40 || u16(26) != 1 || u16(28) != 24 || u32(30) != 0) return b;
  if (w <= 0 || h == 0 || h == INT32_MIN || uint64_t(anfang) < 14 + uint64_t(kopf)) return b;
  const int32_t hoehe = h < 0 ? -h : h;
  const int64_t zeile = (int64_t(w) * 3 + 3) & ~int64_t(3);
  if (uint64_t(anfang) + uint64_t(zeile) * uint64_t(hoehe) > d.size()) return b;
  b.daten = d.data() + anfang;
  b.w = w;
  b.h = hoehe;
  b.zeile = zeile;
  b.vonOben = h < 0;
  return b;
}

void RegistriereRessource(const std::string& name, std::vector<uint8_t> bmp) { Registriert()[Klein(name)] = std::move(bmp); }

void EntferneRegistrierteRessourcen() { Registriert().clear(); }

namespace {

std::span<const uint8_t> FindeGenau(const std::string& k) {
  const auto it = Registriert().find(k);
  if (it != Registriert().end()) return {it->second.data(), it->second.size()};
  if (const QuorvaneRessource* t = EingebetteteTabelle()) {
    for (; t->name; ++t)
      if (Klein(t->name) == k && t->end >= t->begin) return {t->begin, size_t(t->end - t->begin)};
  }
  return {};
}

#ifdef __EMSCRIPTEN__
// The page embeds the German set alone and brings the English twins apart,
// for an English visit only: each as its difference (XOR) from the German
// picture of the same name and size, in /bilder/en/NAME.xor of the program's
// file system. The twin is made once and kept registered.
std::span<const uint8_t> ZwillingAusDerSeite(const std::string& k) {
  const std::span<const uint8_t> de = FindeGenau(k);
  std::ifstream f("/bilder/en/" + k + ".xor", std::ios::binary);
  std::vector<uint8_t> en(de.size());
  if (de.empty() || !f.read(reinterpret_cast<char*>(en.data()), std::streamsize(en.size())) ||
      f.peek() != std::ifstream::traits_type::eof())
    return {};
  for (size_t i = 0; i < en.size(); ++i) en[i] ^= de[i];
  RegistriereRessource("en/" + k, std::move(en));
  return FindeGenau("en/" + k);
}
#endif

}  // namespace

// In English a picture's English twin (en/NAME) where there is one: the
// pictures without words have one set for both languages.
std::span<const uint8_t> FindeRessource(std::string_view name) {
  const std::string k = Klein(name);
  if (win::AktuelleSprache() == win::Sprache::Englisch) {
    if (const auto en = FindeGenau("en/" + k); !en.empty()) return en;
#ifdef __EMSCRIPTEN__
    if (const auto en = ZwillingAusDerSeite(k); !en.empty()) return en;
#endif
  }
  return FindeGenau(k);
}

}  // namespace dd
