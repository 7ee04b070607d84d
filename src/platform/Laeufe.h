// A sheet's runs of opaque pixels and the keyed copies that move them: the
// tables are made from a sheet's rows when its pixels are set, and a copy
// of any rectangle walks them. Plain functions on pixel rows, no SDL.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/DirectDraw.h"
#include "platform/Zeilen.h"

namespace dd {

// A sheet's opaque pixels, row by row: the runs of pixels outside its
// colour-key range, made once when its pixels are set (creation, a write
// through a lock) so that a keyed copy of any rectangle moves only those
// pixels, whole runs at a time, and skips the key pixels without reading
// them. Rows whose runs are so short and many that merging the whole row
// costs less are marked dense and keep the row copiers above.
struct Lauf {
  uint16_t von, bis;  // pixels von..bis - 1 of the row
};

struct Laeufe {
  static constexpr uint32_t kDicht = 0x80000000u;  // in zeilen[y]: row y is copied by merging
  // A row is dense when it has more than one run per kDichte pixels.
  static constexpr int32_t kDichte = 12;
  // A rectangle's first run in a row is found from the run that ends first
  // after the start of its block of 64 columns.
  static constexpr int32_t kBlock = 64;
  // Rectangles this narrow (glyphs, ground tiles) are merged row by row: a
  // row of them costs less than finding its runs.
  static constexpr int32_t kSchmal = 32;
  std::vector<uint32_t> zeilen;  // h + 1 entries: the first run of each row, the end
  std::vector<Lauf> laeufe;
  std::vector<uint16_t> bloecke;  // per row and block: its first run, counted from the row's first
  int32_t bloeckeJeZeile = 0;
  int32_t breite = 0;  // of the sheet
  uint16_t schluesselVon = 0, schluesselBis = 0;  // the key range they were made for
  bool gueltig = false;

  size_t Bytes() const {
    return zeilen.capacity() * sizeof(uint32_t) + laeufe.capacity() * sizeof(Lauf) +
           bloecke.capacity() * sizeof(uint16_t);
  }
};

// The runs of every row of a sheet of w x h pixels (a pixels per row) for
// the key range von..bis; t is left invalid (gueltig false) when the runs
// would take more than a quarter of the pixels' memory: the sheet is then
// copied by merging its rows.
void LaeufeBeschreiben(Laeufe& t, const uint16_t* p, int32_t w, int32_t h, int32_t a, uint16_t von, uint16_t bis);

// A keyed copy of the sheet rectangle r (q at its top left corner, qa pixels
// per row) to z by the sheet's runs: each run is cut to the rectangle's
// columns and moved whole. A row goes through zeile instead when it is dense,
// or when its runs in the rectangle's blocks are so many for its width that
// merging the row costs less (a run costs about what merging kLaufPreis
// pixels does: the narrow rectangles of sprites and glyphs). With the game's
// black as the key (Schwarz), the AVX2 build where the processor has it.
// The key range von..von + breite, any other: rows through ZeileAusserBereich.
void KopiereLaeufeOhneSchwarz(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za, const RECT& r);
void KopiereLaeufeAusserBereich(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za,
                                const RECT& r, uint16_t von, uint16_t breite);

namespace {

constexpr int32_t kLaufPreis = 16;  // see KopiereLaeufe

// Whole rows, as the sky tiles: nothing to cut.
template <class Zeile, class Zug>
QUORVANE_INNEN void GanzeZeilenKopieren(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z, int32_t za,
                                        int32_t y0, int32_t y1, Zeile zeile, Zug zug) {
  const Lauf* laeufe = t.laeufe.data();
  const int32_t hoechstens = t.breite / kLaufPreis;
  for (int32_t y = y0; y < y1; ++y, q += qa, z += za) {
    const uint32_t von = t.zeilen[size_t(y)], bis = t.zeilen[size_t(y) + 1] & ~Laeufe::kDicht;
    if ((von & Laeufe::kDicht) || int32_t(bis - von) > hoechstens) {
      zeile(z, q, t.breite);
      continue;
    }
    for (const Lauf* l = laeufe + von; l != laeufe + bis; ++l) zug(z + l->von, q + l->von, l->bis - l->von);
  }
}

// Any other rectangle: each row's runs from the first that reaches into it.
template <class Zeile, class Zug>
QUORVANE_INNEN void GeschnitteneZeilenKopieren(const Laeufe& t, const uint16_t* q, int32_t qa, uint16_t* z,
                                               int32_t za, const RECT& r, Zeile zeile, Zug zug) {
  const int32_t w = r.right - r.left;
  const Lauf* laeufe = t.laeufe.data();
  const size_t links = size_t(r.left / Laeufe::kBlock), rechts = size_t((r.right - 1) / Laeufe::kBlock) + 1;
  const bool bisEnde = rechts >= size_t(t.bloeckeJeZeile);
  for (int32_t y = r.top; y < r.bottom; ++y, q += qa, z += za) {
    const uint32_t von = t.zeilen[size_t(y)], bis = t.zeilen[size_t(y) + 1] & ~Laeufe::kDicht;
    if (von & Laeufe::kDicht) {
      zeile(z, q, w);
      continue;
    }
    const uint16_t* b = t.bloecke.data() + size_t(y) * size_t(t.bloeckeJeZeile);
    const Lauf* l = laeufe + von + b[links];
    const Lauf* ende = laeufe + bis;
    if ((bisEnde ? ende : laeufe + von + b[rechts]) - l > w / kLaufPreis) {
      zeile(z, q, w);
      continue;
    }
    while (l != ende && l->bis <= r.left) ++l;
    for (; l != ende && l->von < r.right; ++l) {
      const int32_t a = std::max<int32_t>(l->von, r.left), e = std::min<int32_t>(l->bis, r.right);
      zug(z + (a - r.left), q + (a - r.left), e - a);
    }
  }
}

}  // namespace

}  // namespace dd
