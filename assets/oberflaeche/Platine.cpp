// The circuit board of the menu background: one-pixel paths on which the
// runners travel. The menu background draws a visible trace along every path
// pixel, and the runner picture draws the same pixels in its path colour.
//
// The paths are straight runs and 45-degree chamfers (as staircases, so that
// every step is to one of the four direct neighbours), laid around the
// menu's plates: a frame line on the picture's edge, a ring just inside the
// frame, rings around the scope, the button housing and the title and display
// field, buses between them with T-junctions and crossings.
#include <stdexcept>
#include <string>

#include "Oberflaeche.h"

namespace ob {

namespace {

struct Bau {
  Platine p;
  void Setze(int x, int y) {
    if (x < 0 || y < 0 || x >= Platine::W || y >= Platine::H) throw std::logic_error("path off the board");
    p.maske[y * Platine::W + x] = 1;
  }
  void H(int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) Setze(x, y);
  }
  void V(int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) Setze(x, y);
  }
  // A 45-degree staircase of n steps from (x, y): each step one pixel across,
  // then one pixel down or up.
  void Treppe(int x, int y, int dx, int dy, int n) {
    Setze(x, y);
    for (int i = 0; i < n; ++i) {
      x += dx;
      Setze(x, y);
      y += dy;
      Setze(x, y);
    }
  }
  // A rectangle with corners cut at 45 degrees by c pixels.
  void Ring(int x1, int y1, int x2, int y2, int c) {
    H(x1 + c, x2 - c, y1);
    H(x1 + c, x2 - c, y2);
    V(x1, y1 + c, y2 - c);
    V(x2, y1 + c, y2 - c);
    if (c > 0) {
      Treppe(x2 - c, y1, 1, 1, c);   // top right
      Treppe(x2 - c, y2, 1, -1, c);  // bottom right
      Treppe(x1 + c, y1, -1, 1, c);  // top left
      Treppe(x1 + c, y2, -1, -1, c); // bottom left
    }
  }
};

Platine Baue() {
  using namespace lage;
  Bau b;
  // The frame line along the picture's four edges and the ring inside the frame.
  b.Ring(0, 0, 639, 479, 0);
  b.Ring(15, 15, 624, 464, 0);

  // Ring around title plate and display field, divided between the two.
  b.Ring(224, 22, 587, 431, 8);
  b.H(224, 587, 115);

  // Right column: a vertical bus crossed by links from the field ring to the frame ring.
  b.V(606, 15, 464);
  for (int y : {58, 170, 252, 334, 398}) b.H(587, 624, y);

  // Bottom bus, fed from the field ring and tied to the frame ring.
  b.H(15, 624, 448);
  for (int x : {282, 404, 528}) b.V(x, 431, 448);
  for (int x : {342, 468, 566}) b.V(x, 448, 464);

  // Left column: scope ring and button housing ring.
  b.Ring(50, 26, 186, 160, 14);
  b.Ring(34, 168, 201, 372, 6);
  b.V(118, 160, 168);

  // Vertical bus at the far left and its links.
  b.V(25, 15, 448);
  for (int y : {204, 336}) b.H(25, 34, y);
  for (int y : {66, 118}) b.H(25, 50, y);
  b.H(15, 25, 258);

  // Vertical bus between the left column and the field ring.
  b.V(212, 15, 448);
  for (int y : {206, 294}) b.H(201, 224, y);
  b.H(186, 212, 62);
  b.H(212, 224, 150);
  b.H(201, 212, 352);

  // Under the button housing, around the chip.
  b.V(44, 372, 448);
  b.V(190, 372, 448);
  b.H(44, 190, 438);

  Platine& p = b.p;
  for (int y = 0; y < Platine::H; ++y)
    for (int x = 0; x < Platine::W; ++x) {
      if (!p.Pfad(x, y)) continue;
      const int n = p.Nachbarn(x, y);
      if (n < 2) throw std::logic_error("dead end at " + std::to_string(x) + "," + std::to_string(y));
      if (n >= 3) p.knoten.emplace_back(x, y);
      if (p.Pfad(x + 1, y) && p.Pfad(x, y + 1) && p.Pfad(x + 1, y + 1))
        throw std::logic_error("trace wider than one pixel at " + std::to_string(x) + "," + std::to_string(y));
    }
  return p;
}

}  // namespace

const Platine& DiePlatine() {
  static const Platine p = Baue();
  return p;
}

}  // namespace ob
