// Screens composed from the sheets the way the game composes them: the menu
// pages with their panels, texts, runners and pointer, the start screen, and
// the background of a round at two camera positions under the status
// display (its labels lit in one, dim in the other). Every screen is shown
// through the game's 16-bit colours (RGB565).
#include <cmath>
#include <cstdio>

#include "Kontakt.h"
#include "Malen.h"
#include "Textzeile.h"

namespace kontakt {

namespace {

using kunst::Bild;

// Keeps the top 5, 6 and 5 bits of red, green and blue. The panel green (170, 226, 156) gives 21,
// 56 and 19, which pack to 0xAF13.
uint16_t Zu565(const uint8_t* p) { return uint16_t((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3)); }
// Fills the low bits with copies of the high ones, so 0 stays 0 and 31 becomes 255. 0xAF13 comes
// back as (173, 227, 156), and converting that again changes nothing more.
void Aus565(uint16_t v, uint8_t* p) {
  const int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
  p[0] = uint8_t(r << 3 | r >> 2);
  p[1] = uint8_t(g << 2 | g >> 4);
  p[2] = uint8_t(b << 3 | b >> 2);
}
void In565(Bild& b) {
  for (int y = 0; y < b.h; ++y)
    for (int x = 0; x < b.w; ++x) Aus565(Zu565(b.at(x, y)), b.at(x, y));
}

// The seed of the screens' runners and stars (not the game's generator).
constexpr uint64_t Saat = 20240611u;

// The menu runners as the game moves and draws them, after a second of running.
struct Laeufer {
  std::vector<uint8_t> maske = std::vector<uint8_t>(640 * 480, 0);
  // Filled for trail steps 1 to 64 and colour sets 1 to 3; row 0 and column 0 are unused.
  uint16_t farben[65][4] = {};
  // Runners count from 1. Index 0 of a trail is the head and 63 the oldest point; dx and dy hold
  // the direction of the last step. x and y have no initial values until the constructor fills
  // rows 1 to 50.
  int x[51][64], y[51][64], dx[51] = {}, dy[51] = {};
  // Points outside the picture count as no path, so callers may probe neighbours at the edge.
  bool Pfad(int px, int py) const { return px >= 0 && py >= 0 && px < 640 && py < 480 && maske[size_t(py) * 640 + px]; }

  explicit Laeufer(const Bild& l) {
    // The top left pixel defines the path colour. Comparing in 16 bits also accepts shades that
    // differ only in the dropped bits.
    const uint16_t pfad = Zu565(l.at(0, 0));
    for (int j = 0; j < 480; ++j)
      for (int i = 0; i < 640; ++i) maske[size_t(j) * 640 + i] = Zu565(l.at(i, j)) == pfad;
    // The trail colours are read from the picture itself: columns 1 to 64 of rows 2, 4 and 6.
    for (int k = 1; k <= 64; ++k)
      for (int f = 1; f <= 3; ++f) farben[k][f] = Zu565(l.at(k, 2 * f));
    kunst::Zufall r(Saat);
    for (int k = 1; k <= 50; ++k) {
      int px = int(std::nearbyint(r() * 639)), py = int(std::nearbyint(r() * 479));
      while (!Pfad(px, py) && py < 480) ++py;
      // The last match wins: up beats down, down beats left and left beats right. A runner with
      // paths to the right and below starts downwards.
      if (Pfad(px + 1, py)) dx[k] = 1, dy[k] = 0;
      if (Pfad(px - 1, py)) dx[k] = -1, dy[k] = 0;
      if (Pfad(px, py + 1)) dx[k] = 0, dy[k] = 1;
      if (Pfad(px, py - 1)) dx[k] = 0, dy[k] = -1;
      for (int t = 0; t < 64; ++t) x[k][t] = px, y[k][t] = py;
    }
    // In 60 frames runners 1 to 33 take 180 steps each and the others 240. All draw from the same
    // generator, so changing the order of these loops changes the picture.
    for (int bild = 0; bild < 60; ++bild) {
      for (int n = 0; n < 3; ++n)
        for (int k = 1; k <= 17; ++k) Schritt(k, r);
      for (int n = 0; n < 3; ++n)
        for (int k = 18; k <= 33; ++k) Schritt(k, r);
      for (int n = 0; n < 4; ++n)
        for (int k = 34; k <= 50; ++k) Schritt(k, r);
    }
  }
  void Schritt(int k, kunst::Zufall& r) {
    const int px = x[k][0], py = y[k][0];
    int kx[4], ky[4], n = 0;
    // Collects the open neighbours except the one straight behind, so a runner never turns back.
    // One moving left cannot pick right, but one moving up or down may pick either side.
    if (Pfad(px + 1, py) && dx[k] != -1) kx[n] = 1, ky[n++] = 0;
    if (Pfad(px - 1, py) && dx[k] != 1) kx[n] = -1, ky[n++] = 0;
    if (Pfad(px, py + 1) && dy[k] != -1) kx[n] = 0, ky[n++] = 1;
    if (Pfad(px, py - 1) && dy[k] != 1) kx[n] = 0, ky[n++] = -1;
    if (n == 0) return;  // a dead end; the runner picture has none
    // Each candidate gets an equal share: with n = 3, a draw of 0.7 gives 2.1 and so index 2. The
    // draw has to stay below 1, or w would point past the candidates.
    const int w = int(r() * n);
    dx[k] = kx[w];
    dy[k] = ky[w];
    // Shifts from the old end, so that each point is read before it is overwritten.
    for (int t = 63; t >= 1; --t) x[k][t] = x[k][t - 1], y[k][t] = y[k][t - 1];
    x[k][0] = px + dx[k];
    y[k][0] = py + dy[k];
  }
  void Zeichnen(Bild& b) const {
    // Draws from the tail to the head, so the black head lies on top of its own trail. The colour
    // set follows the number: runners 1, 2 and 3 use sets 2, 3 and 1.
    for (int k = 1; k <= 50; ++k)
      for (int t = 63; t >= 0; --t) Aus565(t == 0 ? 0 : farben[t][k % 3 + 1], b.at(x[k][t], y[k][t]));
  }
};

std::string Punkte(int p) {
  char b[16];
  // Pads with zeros to six digits, so 42 becomes 000042; longer numbers keep all their digits.
  std::snprintf(b, sizeof b, "%06d", p);
  return b;
}

Bild Menue(const std::map<std::string, Bild>& s, kunst::Sprache sprache, int seite, int reglerY, int maus, int px,
           int py) {
  const Bild& m = s.at("menue.bmp");
  const Bild& schrift = s.at("schriftsatz.bmp");
  Bild b(640, 480);
  kunst::Kopiere(b, 0, 0, m, 0, 0, 640, 480, true);
  for (int i = 1; i <= 4; ++i) {
    if (i == seite) kunst::Kopiere(b, 51, 142 + 43 * i, m, 135, 437 + 43 * i, 134, 42, true);
    else if (i == maus) kunst::Kopiere(b, 50, 141 + 43 * i, m, 135, 437 + 43 * i, 135, 43, true);
    else kunst::Kopiere(b, 50, 141 + 43 * i, m, 0, 437 + 43 * i, 135, 43, true);
  }
  kunst::Kopiere(b, 244, 136, m, 0, 652 + 276 * (seite - 2), 323, 276, false);
  if (seite == 2) {
    kunst::Kopiere(b, 555, reglerY - 5, m, 270, 642, 10, 10, false);
    const int sc = int(std::nearbyint(756.0 / 114.0 * (reglerY - 171)));
    kunst::Kopiere(b, 261, 170, m, 324, 480 + sc, 268, 133, false);
  }
  if (seite == 3) {
    kunst::Textzeile(b, schrift, 256, 150, kunst::Wort(sprache, "Sie haben den 4. Rang erreicht", "You have reached rank 4"), 0);
    kunst::Textzeile(b, schrift, 505, 390, "OK", 0);
    const char* namen[11] = {"", "Kommandant", "Luna", "Zorbax", "", "Müller", "ÖLPRINZ", "Jürgen", "Astro_7",
                             "x@y.de", "Neuling"};
    const int punkte[11] = {0, 98765, 45210, 31000, 25040, 12000, 9000, 5000, 1250, 42, 5};
    for (int r = 1; r <= 10; ++r) {
      std::string name = kunst::Nach1252(namen[r]).substr(0, 8);
      if (r == 4) name = "Gast_";  // the entry row with its cursor
      kunst::Textzeile(b, schrift, 315, 194 + 17 * r, name, 0);
      kunst::Textzeile(b, schrift, 473, 194 + 17 * r, Punkte(punkte[r]), 0);
    }
  }
  In565(b);
  if (s.count("menuelaeufer.bmp")) Laeufer(s.at("menuelaeufer.bmp")).Zeichnen(b);
  if (s.count("pointer.bmp")) {
    Bild z = s.at("pointer.bmp");
    In565(z);
    kunst::Kopiere(b, px - 20, py, z, 0, 0, 41, 25, true);
  }
  return b;
}

// The status display as the round draws it at the top of the screen, at the
// time zeit (ms): score, labels, gauges (lamps off), level, three lives.
void Status(Bild& b, const Bild& a, int zeit) {
  const int punkte = 4250, level = 3, leben = 3;
  for (int n = 0, teiler = 100000; n < 6; ++n, teiler /= 10)
    kunst::Kopiere(b, 20 + 12 * n, 11, a, 93 + 12 * (punkte / teiler % 10), 48, 12, 12, true);
  const int band = (zeit / 1000) % 2 == 0 ? 41 : 46;
  for (const int gx : {20, 547}) {
    kunst::Kopiere(b, gx, 110, a, gx == 20 ? 353 : 428, band, 75, 5, true);
    kunst::Kopiere(b, gx, 30, a, 0, 0, 73, 73, true);
  }
  kunst::Kopiere(b, 500, 4, a, 213, 41, 95, 27, true);
  kunst::Kopiere(b, 596, 11, a, 93 + 12 * (level / 10), 48, 12, 12, true);
  kunst::Kopiere(b, 608, 11, a, 93 + 12 * (level % 10), 48, 12, 12, true);
  for (int i = 1; i <= 5; ++i) kunst::Kopiere(b, 40 * i + 182, 14, a, i <= leben ? 0 : 36, 73, 36, 30, true);
}

// The background layers of a round at camera position k as the round draws
// them (sky tiles, stars, mountains, billboard), the ground, the status
// display at the time zeit and a message.
Bild Runde(const std::map<std::string, Bild>& s, double k, int zeit, const char* meldung) {
  const Bild& g = s.at("galaxy.bmp");
  Bild b(640, 480);
  const long B = std::lrint(25600 - k * 0.3);
  const int kacheln[5][3] = {{7000, 50, 0}, {6360, 100, 750}, {5720, 100, 250}, {7640, 100, 1000}, {8280, 120, 500}};
  for (const auto& t : kacheln) kunst::Kopiere(b, int(B % 12800) - t[0], t[1], g, 0, t[2], 250, 250, true);
  kunst::Zufall r(Saat);
  uint8_t versatzX[2001], versatzY[2001];
  for (int i = 0; i <= 2000; ++i) versatzX[i] = uint8_t(r() * 60), versatzY[i] = uint8_t(r() * 60);
  const long S = std::lrint(k + 25600) % 12800;
  int n = 0;
  for (double f : {0.32, 0.31, 0.30})
    for (int gx = 0; gx <= 600; gx += 60)
      for (int gy = 0; gy <= 480; gy += 60) {
        ++n;
        const long x = std::lrint(16777216 - S * f + gx + versatzX[n]) % 640;
        const int y = versatzY[n] + gy;
        if (x > 0 && y > 0 && y < 480) {
          uint8_t* p = b.at(int(x), y);
          p[0] = p[1] = p[2] = 255;
        }
      }
  if (s.count("berge.bmp")) {
    const long M = std::lrint(25600 - k * 0.45);
    const int rr = int(M % 1920), f = rr % 640, st = (1919 - rr) / 640;
    kunst::Kopiere(b, 0, 310, s.at("berge.bmp"), 640 - f, 160 * st, f, 160, true);
    kunst::Kopiere(b, f, 310, s.at("berge.bmp"), 0, 160 * ((st + 1) % 3), 640 - f, 160, true);
  }
  const long C = std::lrint(25600 - k * 0.75);
  kunst::Kopiere(b, int(C % 12800) - 7000, 230, g, 0, 1250, 250, 250, true);
  if (s.count("boden.bmp"))
    for (int x = 0; x < 640; x += 25) kunst::Kopiere(b, x, 460, s.at("boden.bmp"), (x / 25) % 9 == 4 ? 125 : 0, 0, 25, 20, true);
  if (s.count("anzeige.bmp")) Status(b, s.at("anzeige.bmp"), zeit);
  if (meldung && s.count("schriftsatz.bmp")) kunst::Textzeile(b, s.at("schriftsatz.bmp"), 235, 200, meldung, 48);
  In565(b);
  return b;
}

// Every text the game shows, in the style it uses, on the grounds it is
// shown on: the menu's panel green (style 0) and the round's sky (style 48).
Bild Texte(const Bild& schrift) {
  Bild b(640, 480);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 640; ++x) {
      uint8_t* p = b.at(x, y);
      p[0] = 170, p[1] = 226, p[2] = 156;
    }
  // These strings are written directly in code page 1252. A hex escape swallows every hex digit
  // after it, so a letter from a to f behind one needs a split literal.
  const char* menue[] = {"Hier sehen Sie die besten Spieler", "Sie haben den 10. Rang erreicht",
                         "Sie sind nicht im Highscore", "OK   SPIELER   XAVER IX   MAXIMILIAN",
                         "0123456789   000125   098765   @,.-:;_/", "Kommandant  Luna  Zorbax  Gast_",
                         "M\xfcller  \xd6LPRINZ  J\xfcrgen  Astro_7  x@y.de"};
  int y = 8;
  for (const char* t : menue) {
    kunst::Textzeile(b, schrift, 12, y, t, 0);
    y += 20;
  }
  const char* runde[] = {"Game Over", "Rakete gestartet!", "Ihr Truck ist in gefahr", "SPIELER XAVER IX"};
  // Starts below row 300, where the green ends.
  y = 320;
  for (const char* t : runde) {
    kunst::Textzeile(b, schrift, 12, y, t, 48);
    y += 20;
  }
  In565(b);
  return b;
}

}  // namespace

std::vector<Bildschirm> Probebilder(const std::map<std::string, Bild>& s, kunst::Sprache sprache) {
  std::vector<Bildschirm> v;
  const bool menue = s.count("menue.bmp") && s.count("schriftsatz.bmp");
  if (menue) {
    v.push_back({"Menu: help page, text at the top", Menue(s, sprache, 2, 171, 0, 420, 250)});
    v.push_back({"Menu: help page, knob at the bottom (end of the text)", Menue(s, sprache, 2, 301, 3, 110, 285)});
    v.push_back({"Menu: highscore page, name entry in row 4", Menue(s, sprache, 3, 171, 0, 515, 395)});
    v.push_back({"Menu: END page, pointer on QUIT", Menue(s, sprache, 4, 171, 1, 541, 385)});
  }
  // The game's own texts are German; the English ones are not pictures.
  if (s.count("schriftsatz.bmp") && sprache == kunst::Sprache::Deutsch)
    v.push_back({"Texts of the menus and the round", Texte(s.at("schriftsatz.bmp"))});
  if (s.count("start.bmp")) {
    Bild b = s.at("start.bmp");
    In565(b);
    if (s.count("pointer.bmp")) {
      Bild z = s.at("pointer.bmp");
      In565(z);
      kunst::Kopiere(b, 300, 300 - 12, z, 0, 0, 41, 25, true);
    }
    v.push_back({"Start screen", b});
  }
  if (s.count("galaxy.bmp")) {
    v.push_back({"Round: sky, mountains, billboard (camera x 24150), labels lit", Runde(s, 24150, 0, nullptr)});
    v.push_back({"Round: sky tiles (camera x 20000), a message, labels dim",
                 Runde(s, 20000, 1000, kunst::Wort(sprache, "Rakete gestartet!", "Rocket launched!"))});
  }
  return v;
}

}  // namespace kontakt
