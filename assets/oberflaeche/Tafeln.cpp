// The three page panels of the menu, each 323 x 276, copied opaque onto the
// display field at (244, 136): help (text window, scroll track, key legend),
// highscore (headings, rank numbers, empty columns), credits (credit lines,
// round QUIT button).
#include <cmath>

#include "Oberflaeche.h"
#include "Textzeile.h"

namespace ob {

namespace {

constexpr int TW = 323, TH = 276;
// Panel positions on the screen, to place things where the menu needs them.
constexpr int TafelX = 244, TafelY = 136;

// The common ground of every panel: the light-green field with faint scan
// lines, a dark rim and corner brackets.
void Grund(cairo_t* cr) {
  VerlaufRadial(cr, TW / 2.0, TH / 2.0, 30, TW / 2.0, TH / 2.0, 230, {{0, farbe::FeldHell}, {1, farbe::Feld}});
  cairo_paint(cr);
  for (int y = 0; y < TH; y += 2) {
    Flaeche(cr, 0, y, TW, 1, farbe::TinteMittel, 0.05);
  }
  cairo_set_line_width(cr, 1);
  Quelle(cr, farbe::Tinte);
  cairo_rectangle(cr, 0.5, 0.5, TW - 1, TH - 1);
  cairo_stroke(cr);
  Quelle(cr, farbe::FeldHell);
  cairo_rectangle(cr, 1.5, 1.5, TW - 3, TH - 3);
  cairo_stroke(cr);
  // Corner brackets.
  Quelle(cr, farbe::TinteMittel);
  cairo_set_line_width(cr, 2);
  const double e = 4, l = 10;
  for (int k = 0; k < 4; ++k) {
    const double x = (k & 1) ? TW - e : e, y = (k & 2) ? TH - e : e;
    const double sx = (k & 1) ? -1 : 1, sy = (k & 2) ? -1 : 1;
    cairo_move_to(cr, x + sx * l, y);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x, y + sy * l);
    cairo_stroke(cr);
  }
}

void Ueberschrift(cairo_t* cr, const char* t, double x, double y, double bis) {
  ScharfeSchrift(cr);
  Text(cr, t, x, y, 14, true, farbe::Tinte);
  const double w = TextBreite(cr, t, 14, true);
  Flaeche(cr, x + w + 6, y - 5, bis - (x + w + 6), 2, farbe::TinteMittel);
}

// A recessed frame just outside the rectangle (x, y, w, h).
void Fenster(cairo_t* cr, double x, double y, double w, double h) {
  Flaeche(cr, x - 3, y - 3, w + 6, h + 6, farbe::Tinte);
  Quelle(cr, farbe::TinteMittel);
  cairo_rectangle(cr, x - 2, y - 2, w + 3, 1);
  cairo_rectangle(cr, x - 2, y - 2, 1, h + 3);
  cairo_fill(cr);
  Quelle(cr, farbe::FeldHell);
  cairo_rectangle(cr, x - 2, y + h + 1, w + 4, 1);
  cairo_rectangle(cr, x + w + 1, y - 2, 1, h + 4);
  cairo_fill(cr);
}

// A key cap with a symbol: 'l', 'r', 'o', 'u' arrows, or a letter.
void Taste(cairo_t* cr, double x, double y, double w, char was) {
  const double h = 20;
  Kappe(cr, x, y, w, h, 3, Rgb(237, 255, 230), Rgb(179, 219, 168), true);
  const double cx = x + w / 2, cy = y + h / 2;
  if (was == 'l' || was == 'r' || was == 'o' || was == 'u') {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, was == 'r' ? 0 : was == 'u' ? 1.5708 : was == 'l' ? 3.14159 : -1.5708);
    Quelle(cr, farbe::Tinte);
    cairo_move_to(cr, 6, 0);
    cairo_line_to(cr, 0, -5.5);
    cairo_line_to(cr, 0, -2);
    cairo_line_to(cr, -6, -2);
    cairo_line_to(cr, -6, 2);
    cairo_line_to(cr, 0, 2);
    cairo_line_to(cr, 0, 5.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  } else {
    const char s[2] = {was, 0};
    ScharfeSchrift(cr);
    Text(cr, s, cx, cy + 5, 13, true, farbe::Tinte, 1);
  }
}

// A legend line right of its keys, up to the panel's margin.
void Legende(cairo_t* cr, double y, const char* text) {
  ScharfeSchrift(cr);
  Passt(text, TextBreite(cr, text, 11, true, "DejaVu Sans Condensed"), TW - 14 - 92);
  Text(cr, text, 92, y + 14, 11, true, farbe::Tinte, 0, "DejaVu Sans Condensed");
}

}  // namespace

kunst::Bild ZeichneHilfeTafel(Sprache s) {
  kunst::Leinwand l(TW, TH);
  cairo_t* cr = l.cr;
  Grund(cr);
  Ueberschrift(cr, Wort(s, "HILFE", "HELP"), 16, 23, 300);
  // The text window: the menu copies the help text to (261, 170), 268 x 133.
  Fenster(cr, 261 - TafelX, 170 - TafelY, 268, 133);
  Flaeche(cr, 261 - TafelX, 170 - TafelY, 268, 133, farbe::FeldDunkel);
  // The scroll track: the knob (10 x 10) runs at x 555, y 166..305.
  const int kx = 555 - TafelX, oben = 166 - TafelY, unten = 306 - TafelY;
  Flaeche(cr, kx - 2, oben - 2, 14, unten - oben + 4, farbe::Tinte);
  kunst::Bild zwischen = Deckend(l);
  for (int y = oben; y < unten; ++y)
    for (int i = 0; i < 10; ++i) Punkt(zwischen, kx + i, y, SchienenFarbe(i));
  for (int y = oben - 1; y <= unten; ++y) {
    Punkt(zwischen, kx - 1, y, farbe::TinteMittel);
    Punkt(zwischen, kx + 10, y, farbe::FeldDunkel);
  }
  Malen(cr, zwischen, 0, 0);
  // Notches beside the track.
  Quelle(cr, farbe::TinteMittel);
  for (int i = 0; i <= 10; ++i) {
    const double y = oben + 5 + i * (unten - oben - 10) / 10.0;
    cairo_rectangle(cr, kx - 8, std::round(y), i % 5 == 0 ? 5 : 3, 1);
    cairo_fill(cr);
  }
  // The key legend.
  Flaeche(cr, 14, 176, 281, 1, farbe::TinteMittel);
  Taste(cr, 16, 183, 22, 'l');
  Taste(cr, 41, 183, 22, 'o');
  Taste(cr, 66, 183, 22, 'r');
  Legende(cr, 183, Wort(s, "RICHTUNG", "DIRECTION"));
  Taste(cr, 41, 213, 22, 'u');
  Legende(cr, 213, Wort(s, "AUSSTEIGEN / EINSTEIGEN", "GET OUT / GET IN"));
  Taste(cr, 41, 243, 22, 'Y');
  Legende(cr, 243, Wort(s, "GREIFEN / LOSLASSEN / PFLASTERN", "GRAB / DROP / PATCH"));
  return Deckend(l);
}

kunst::Bild ZeichneHighscoreTafel(const kunst::Bild& schrift, Sprache s) {
  kunst::Leinwand l(TW, TH);
  cairo_t* cr = l.cr;
  Grund(cr);
  // Row r of the list stands at screen y 194 + 17 r: names at x 315, scores at x 473.
  const int nameX = 315 - TafelX, punkteX = 473 - TafelX;
  auto zeileY = [](int r) { return 194 + 17 * r - TafelY; };
  for (int r = 1; r <= 10; ++r) {
    Flaeche(cr, 8, zeileY(r) - 1, TW - 16, 17, farbe::TinteMittel, r % 2 ? 0.10 : 0.04);
  }
  Quelle(cr, farbe::TinteMittel, 0.45);
  cairo_rectangle(cr, nameX - 7, 50, 1, zeileY(10) + 16 - 50);
  cairo_rectangle(cr, punkteX - 7, 50, 1, zeileY(10) + 16 - 50);
  cairo_fill(cr);
  ScharfeSchrift(cr);
  const double kopf = zeileY(1) - 12;
  // Each heading stays left of the next column's rule (the last of the panel's margin).
  const struct {
    const char* text;
    double x, bis;
  } koepfe[] = {{Wort(s, "RANG", "RANK"), 14, nameX - 7.0},
                {"NAME", double(nameX), punkteX - 7.0},
                {"HIGHSCORE", double(punkteX), TW - 8.0}};
  for (const auto& k : koepfe) {
    Passt(k.text, TextBreite(cr, k.text, 11, true, "DejaVu Sans Condensed"), k.bis - k.x - 2);
    Text(cr, k.text, k.x, kopf, 11, true, farbe::Tinte, 0, "DejaVu Sans Condensed");
  }
  Flaeche(cr, 8, kopf + 4, TW - 16, 2, farbe::Tinte);
  Flaeche(cr, 8, zeileY(10) + 18, TW - 16, 1, farbe::TinteMittel);
  // The OK button's key cap under the place where the page writes "OK" in
  // the font (505, 390), filling its click area 500 < x < 530, 385 < y < 410.
  Kappe(cr, 501 - TafelX, 386 - TafelY, 28, 23, 4, Rgb(237, 255, 230), Rgb(179, 219, 168), true);
  kunst::Bild b = Deckend(l);
  // The rank numbers in the game's own font, right-aligned before the names.
  for (int r = 1; r <= 10; ++r) {
    const std::string t = std::to_string(r) + ".";
    kunst::Bild probe(640, 20);
    const int breite = kunst::Textzeile(probe, schrift, 0, 0, t, 0);
    kunst::Textzeile(b, schrift, 50 - breite, zeileY(r), t, 0);
  }
  return b;
}

kunst::Bild ZeichneAbspannTafel(Sprache s) {
  kunst::Leinwand l(TW, TH);
  cairo_t* cr = l.cr;
  Grund(cr);
  ScharfeSchrift(cr);
  Text(cr, "QUORVANE", TW / 2.0, 40, 24, true, farbe::Tinte, 1);
  const char* unterzeile = Wort(s, "Ein Abenteuer auf dem Ringplaneten", "An adventure on the ring planet");
  Passt(unterzeile, TextBreite(cr, unterzeile, 11, false, "DejaVu Sans Condensed"), TW - 80);
  Text(cr, unterzeile, TW / 2.0, 58, 11, false, farbe::TinteMittel, 1, "DejaVu Sans Condensed");
  Flaeche(cr, 40, 66, TW - 80, 1, farbe::TinteMittel);
  struct Zeile {
    const char* wer;
    const char* was;
  };
  const Zeile zeilen[] = {
      {Wort(s, "Spielidee und Programm", "Game idea and program"), Wort(s, "Das Quorvane-Team", "The Quorvane team")},
      {Wort(s, "Grafik", "Graphics"), Wort(s, "in Code gezeichnet mit Cairo", "drawn in code with Cairo")},
      {Wort(s, "Musik und Klänge", "Music and sounds"), Wort(s, "Ton für Ton synthetisiert", "synthesised note by note")},
      {Wort(s, "Schrift", "Font"), "DejaVu"},
      {Wort(s, "Getestet von", "Tested by"), Wort(s, "vielen tapferen Astronauten", "many brave astronauts")},
  };
  double y = 88;
  for (const Zeile& z : zeilen) {
    // The lines end before the QUIT button's label column.
    Passt(z.wer, TextBreite(cr, z.wer, 10, true, "DejaVu Sans Condensed"), TW - 16 - 16);
    Passt(z.was, TextBreite(cr, z.was, 11, false, "DejaVu Sans"), TW - 16 - 30);
    Text(cr, z.wer, 16, y, 10, true, farbe::TinteMittel, 0, "DejaVu Sans Condensed");
    Text(cr, z.was, 30, y + 13, 11, false, farbe::Tinte, 0, "DejaVu Sans");
    y += 28;
  }
  const char* danke = Wort(s, "Danke fürs Spielen!", "Thanks for playing!");
  Passt(danke, TextBreite(cr, danke, 12, true), 541 - 24 - TafelX - 16);  // clear of the QUIT button
  Text(cr, danke, 16, y + 8, 12, true, farbe::Tinte);
  // The round QUIT button: the menu ends the program on a click inside
  // 516 < x < 566, 360 < y < 410.
  const double cx = 541 - TafelX, cy = 385 - TafelY;
  // The label and its arrow stay clear of the button's ring (radius 24).
  const char* beenden = Wort(s, "Programm beenden", "Quit the game");
  Passt(beenden, TextBreite(cr, beenden, 10, true, "DejaVu Sans Condensed"), cx - 40 - 16);
  Text(cr, beenden, cx - 40, cy + 4, 10, true, farbe::TinteMittel, 2, "DejaVu Sans Condensed");
  Vieleck(cr, {{cx - 37, cy - 4}, {cx - 37, cy + 4}, {cx - 30, cy}});
  Quelle(cr, farbe::TinteMittel);
  cairo_fill(cr);
  Scheibe(cr, cx + 1.5, cy + 2, 24, farbe::Tinte, 0.45);
  VerlaufLinear(cr, cx - 24, cy - 24, cx + 24, cy + 24, {{0, {0.85, 0.88, 0.9}}, {1, {0.25, 0.27, 0.3}}});
  cairo_arc(cr, cx, cy, 24, 0, 6.2832);
  cairo_fill(cr);
  VerlaufRadial(cr, cx - 6, cy - 8, 2, cx, cy, 20, {{0, {1.0, 0.62, 0.55}}, {0.6, {0.80, 0.12, 0.10}}, {1, {0.45, 0.04, 0.04}}});
  cairo_arc(cr, cx, cy, 19.5, 0, 6.2832);
  cairo_fill(cr);
  Quelle(cr, Rgb(60, 10, 10));
  cairo_set_line_width(cr, 1);
  cairo_arc(cr, cx, cy, 19.5, 0, 6.2832);
  cairo_stroke(cr);
  Text(cr, "QUIT", cx, cy + 4, 11, true, Rgb(255, 236, 228), 1);
  return Deckend(l);
}

}  // namespace ob
