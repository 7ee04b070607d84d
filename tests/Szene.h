// The scene fixture of the drawing suites (Zeichne, SpielerZeichnen,
// WeltZeichnen, Anzeige): a game whose display and catalogue are set up with
// every sheet at its catalogue size, and filters of the blit log.
//
//   szene::Bereit(u) registers the sheets (plain non-black pictures, the text
//     line black), creates the game with its display and catalogue, fills the
//     glyph and gauge tables and puts a quiet round on it: in the truck at
//     12800, camera at 12480, the station at 20000, nothing exploding, all
//     lamps lit;
//   szene::Bild(u, s) logs one frame of Zeichne;
//   szene::Kopien(log, s, sheet) the copies from that sheet onto the back
//     buffer, in order; szene::Pixel(log, s) the pixels written onto it;
//     szene::Geflippt(log) whether the frame was flipped.
//
// Derive a fixture from szene::Test: SetUp gives `p` = Bereit(u), s() is the
// game, Bild() one logged frame, Von(log, sheet) its copies from that sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "Testumgebung.h"
#include "app/Spielfenster.h"

namespace szene {

struct Kopie {
  int32_t x, y, w, h, qx, qy;
  bool operator==(const Kopie&) const = default;
};

void PrintTo(const Kopie& k, std::ostream* os);

std::unique_ptr<Spielfenster> Bereit(tu::Umgebung& u);
std::vector<dd::BlitEintrag> Bild(tu::Umgebung& u, Spielfenster& s);
std::vector<Kopie> Kopien(const std::vector<dd::BlitEintrag>& log, const Spielfenster& s, const dd::SurfacePtr& bild);
std::vector<std::pair<int32_t, int32_t>> Pixel(const std::vector<dd::BlitEintrag>& log, const Spielfenster& s);
bool Geflippt(const std::vector<dd::BlitEintrag>& log);

class Test : public tu::Test {
 protected:
  void SetUp() override { p = Bereit(u); }
  Spielfenster& s() { return *p; }
  std::vector<dd::BlitEintrag> Bild() { return szene::Bild(u, *p); }
  std::vector<Kopie> Von(const std::vector<dd::BlitEintrag>& log, const dd::SurfacePtr& b) {
    return Kopien(log, *p, b);
  }
  std::unique_ptr<Spielfenster> p;
};

}  // namespace szene
