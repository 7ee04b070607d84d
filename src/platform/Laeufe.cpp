// The runs of a sheet's opaque pixels, made from its rows, and the keyed
// copies by runs, with the AVX2 build of the latter where the processor has it.
#include "platform/Laeufe.h"

#include "platform/ZeilenAvx2.h"

namespace dd {

namespace {

// True for a pixel inside the key range von..von + breite.
inline bool ImSchluessel(uint16_t v, uint16_t von, uint16_t breite) { return uint16_t(v - von) <= breite; }

// The runs of one row of w pixels appended to t.laeufe; false when the row
// is dense (nothing appended then).
bool ZeileBeschreiben(Laeufe& t, const uint16_t* p, int32_t w, uint16_t von, uint16_t breite) {
  const size_t anfang = t.laeufe.size();
  const size_t hoechstens = size_t(w / Laeufe::kDichte);
  const bool schwarz = von == 0 && breite == 0;
  int32_t x = 0;
  while (x < w) {
    // Key pixels, sixteen or four at a time where the key is the game's black.
    if (schwarz) {
#ifdef QUORVANE_VEKTOR
      while (x + 16 <= w && SechzehnSchwarz(p + x)) x += 16;
#endif
      for (uint64_t v; x + 4 <= w && (std::memcpy(&v, p + x, 8), v == 0);) x += 4;
    }
    while (x < w && ImSchluessel(p[x], von, breite)) ++x;
    if (x == w) break;
    const int32_t a = x;
    if (schwarz) {
#ifdef QUORVANE_VEKTOR
      while (x + 16 <= w && SechzehnFarbig(p + x)) x += 16;
#endif
      // Four pixels none of which is 0: no 16-bit lane is zero.
      constexpr uint64_t eins = 0x0001000100010001ull, hoch = 0x8000800080008000ull;
      for (uint64_t v; x + 4 <= w && (std::memcpy(&v, p + x, 8), ((v - eins) & ~v & hoch) == 0);) x += 4;
    }
    while (x < w && !ImSchluessel(p[x], von, breite)) ++x;
    if (t.laeufe.size() - anfang >= hoechstens) {
      t.laeufe.resize(anfang);
      return false;
    }
    t.laeufe.push_back({uint16_t(a), uint16_t(x)});
  }
  return true;
}

}  // namespace

void LaeufeBeschreiben(Laeufe& t, const uint16_t* p, int32_t w, int32_t h, int32_t a, uint16_t von, uint16_t bis) {
  t.gueltig = false;
  t.zeilen.clear();
  t.laeufe.clear();
  t.bloecke.clear();
  if (w > 65535 || bis < von) return;
  t.zeilen.resize(size_t(h) + 1);
  t.bloeckeJeZeile = (w + Laeufe::kBlock - 1) / Laeufe::kBlock;
  t.breite = w;
  t.bloecke.resize(size_t(t.bloeckeJeZeile) * size_t(h));
  for (int32_t y = 0; y < h; ++y) {
    const size_t erster = t.laeufe.size();
    t.zeilen[size_t(y)] = uint32_t(erster);
    if (!ZeileBeschreiben(t, p + int64_t(y) * a, w, von, uint16_t(bis - von))) {
      t.zeilen[size_t(y)] |= Laeufe::kDicht;
      continue;
    }
    size_t i = erster;
    for (int32_t k = 0; k < t.bloeckeJeZeile; ++k) {
      while (i < t.laeufe.size() && t.laeufe[i].bis <= k * Laeufe::kBlock) ++i;
      t.bloecke[size_t(y) * size_t(t.bloeckeJeZeile) + size_t(k)] = uint16_t(i - erster);
    }
  }
  t.zeilen[size_t(h)] = uint32_t(t.laeufe.size());
  t.laeufe.shrink_to_fit();
  if (t.Bytes() * 4 > size_t(a) * 2 * size_t(h)) {
    t.zeilen = {};
    t.laeufe = {};
    t.bloecke = {};
    return;
  }
  t.schluesselVon = von;
  t.schluesselBis = bis;
  t.gueltig = true;
}

void KopiereLaeufeOhneSchwarz(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za, const RECT& r) {
  const bool ganz = r.left == 0 && r.right == t.breite;
#ifdef QUORVANE_AVX2
  if (MitAvx2())
    return ganz ? avx2::GanzeZeilenOhneSchwarz(t, q, qa, z, za, r.top, r.bottom)
                : avx2::GeschnitteneZeilenOhneSchwarz(t, q, qa, z, za, r);
#endif
  const ZeilenOhneSchwarz zeile;
  if (ganz) return GanzeZeilenKopieren(t, q, qa, z, za, r.top, r.bottom, zeile, Zuege{});
  GeschnitteneZeilenKopieren(t, q, qa, z, za, r, zeile, Zuege{});
}

void KopiereLaeufeAusserBereich(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za,
                                const RECT& r, uint16_t von, uint16_t breite) {
  const auto zeile = [von, breite](uint16_t* zz, const uint16_t* qq, int32_t n) {
    ZeileAusserBereich(zz, qq, n, von, breite);
  };
  if (r.left == 0 && r.right == t.breite) return GanzeZeilenKopieren(t, q, qa, z, za, r.top, r.bottom, zeile, Zuege{});
  GeschnitteneZeilenKopieren(t, q, qa, z, za, r, zeile, Zuege{});
}

}  // namespace dd
