// The frame layout of every sheet, as the game cuts it.
#include "Kontakt.h"
#include "Textzeile.h"

namespace kontakt {

namespace {

// Appends the cells row by row, so a cell's index is its row times spalten plus its column,
// counted from what r already holds. Several calls on one list therefore number their frames
// consecutively.
void Gitter(std::vector<Rechteck>& r, int x0, int y0, int w, int h, int spalten, int zeilen) {
  for (int j = 0; j < zeilen; ++j)
    for (int i = 0; i < spalten; ++i) r.push_back({x0 + i * w, y0 + j * h, w, h});
}

}  // namespace

// Names are compared exactly, and a name that matches no branch yields an empty list. The order of
// the rectangles is the frame numbering.
std::vector<Rechteck> Rahmen(const std::string& n) {
  std::vector<Rechteck> r;
  if (n == "astronaut.bmp") Gitter(r, 0, 0, 54, 60, 2, 5);
  if (n == "boden.bmp") Gitter(r, 0, 0, 25, 20, 6, 1);
  if (n == "feuer.bmp") {
    Gitter(r, 0, 0, 15, 30, 3, 1);
    // Frames 3 to 8: this block starts at y 30, right below the three upright cells, with rows at
    // y 30 and 45.
    Gitter(r, 0, 30, 30, 15, 3, 2);
  }
  if (n == "auto.bmp") Gitter(r, 0, 0, 150, 58, 2, 1);
  if (n == "rad1.bmp") Gitter(r, 0, 0, 44, 44, 1, 12);
  if (n == "rad2.bmp") Gitter(r, 0, 0, 38, 38, 1, 12);
  if (n == "kanone.bmp") Gitter(r, 0, 0, 64, 48, 2, 11);
  if (n == "feind1.bmp") {
    const int frames[6] = {9, 9, 9, 6, 7, 11};
    // Each k is one 50 pixel column of its own length, numbered downwards before the next begins:
    // column 3 starts at index 9 + 9 + 9 = 27, and the sheet has 51 frames.
    for (int k = 0; k < 6; ++k) Gitter(r, 50 * k, 0, 50, 50, 1, frames[k]);
  }
  if (n == "explosion.bmp") Gitter(r, 0, 0, 50, 50, 2, 16);
  if (n == "bombe.bmp") Gitter(r, 0, 0, 50, 50, 2, 1);
  if (n == "startion.bmp") {
    // This assignment replaces the list, so it has to come before the Gitter call that appends to
    // it.
    r = {{0, 0, 80, 40}, {0, 40, 80, 40}, {0, 80, 80, 40}, {90, 0, 40, 64}, {90, 64, 40, 64}};
    Gitter(r, 0, 120, 90, 32, 1, 4);
  }
  if (n == "anzeige.bmp") {
    r.push_back({0, 0, 73, 73});
    // Starts at x 73, the right edge of the gauge, and ends with i = 24 at x 487.
    for (int i = 1; i <= 24; ++i) r.push_back({55 + 18 * i, 0, 18, 18});
    r.push_back({73, 18, 12, 25});
    r.push_back({88, 18, 12, 25});
    Gitter(r, 93, 48, 12, 12, 10, 1);
    r.push_back({213, 41, 95, 27});
    // x is the outer loop, so both rows at x 353 come before those at x 428.
    for (int x : {353, 428})
      for (int y : {41, 46}) r.push_back({x, y, 75, 5});
    Gitter(r, 0, 73, 36, 30, 2, 1);
  }
  if (n == "berge.bmp") Gitter(r, 0, 0, 640, 160, 1, 3);
  if (n == "galaxy.bmp") Gitter(r, 0, 0, 250, 250, 1, 7);
  if (n == "menue.bmp") {
    r.push_back({0, 0, 640, 480});
    for (int i = 1; i <= 4; ++i) {
      // Row i = 1 lies at y 480, directly under the background; row 4 ends at y 652, where the
      // panels begin.
      r.push_back({0, 437 + 43 * i, 135, 43});
      r.push_back({135, 437 + 43 * i, 135, 43});
    }
    r.push_back({270, 642, 10, 10});
    Gitter(r, 0, 652, 323, 276, 1, 3);
    r.push_back({324, 480, 268, 1000});
    r.push_back({592, 480, 48, 1000});
  }
  if (n == "menuelaeufer.bmp") r.push_back({1, 2, 64, 5});
  if (n == "pointer.bmp") Gitter(r, 0, 0, 41, 25, 6, 1);
  if (n == "schriftsatz.bmp")
    for (int stil : {0, 48}) {
      // A glyph's width is the distance to the next boundary, so 29 glyphs read 30 table entries.
      for (int streifen : {0, 16})
        for (int g = 0; g < 29; ++g)
          r.push_back({kunst::GlyphenBuchstaben[g], stil + streifen,
                       kunst::GlyphenBuchstaben[g + 1] - kunst::GlyphenBuchstaben[g], 16});
      for (int g = 0; g < 18; ++g)
        r.push_back({kunst::GlyphenZiffern[g], stil + 32, kunst::GlyphenZiffern[g + 1] - kunst::GlyphenZiffern[g], 16});
    }
  return r;
}

std::string Notiz(const std::string& n) {
  if (n == "astronaut.bmp") return "2 x 5 cells 54 x 60: left / right; steps 0-3, flying";
  if (n == "boden.bmp") return "6 tiles 25 x 20";
  if (n == "feuer.bmp") return "jet flames 15 x 30; exhaust 30 x 15 right, left";
  if (n == "auto.bmp") return "truck body left, right";
  if (n == "rad1.bmp" || n == "rad2.bmp") return "12 rotation frames";
  if (n == "kanone.bmp") return "left / right x 11 elevations";
  if (n == "feind1.bmp") return "fire ball, meteor, plasma, disk, lander, cluster";
  if (n == "explosion.bmp") return "2 x 16 frames";
  if (n == "bombe.bmp") return "red lamps, green lamps";
  if (n == "startion.bmp") return "tops, base, towers, rocket x 4";
  if (n == "anzeige.bmp") return "gauge, lamps, arrows, digits, labels, lives";
  if (n == "berge.bmp") return "3 strips of one 1920 px panorama";
  if (n == "galaxy.bmp") return "5 sky tiles, billboard, unused";
  if (n == "menue.bmp") return "background, buttons, knob, panels, help text";
  if (n == "menuelaeufer.bmp") return "runner paths; ramps in rows 2, 4, 6";
  if (n == "pointer.bmp") return "6 pointers 41 x 25";
  if (n == "schriftsatz.bmp") return "glyph spans, styles 0 and 48";
  // This sheet and start.bmp have a note but no branch in Rahmen, which returns no frames for
  // them.
  if (n == "temptxt.bmp") return "text line, black";
  if (n == "start.bmp") return "start picture";
  return "";
}

}  // namespace kontakt
