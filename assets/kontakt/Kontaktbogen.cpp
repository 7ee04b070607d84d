// kontaktbogen_werkzeug BILDERDIR OUT.png [ENDIR]: the contact sheet of every
// BMP in BILDERDIR and of the English twins in ENDIR (labelled en/...).
// Each sheet is magnified (2x for small sheets, 4x for tiny ones,
// screen-sized ones as they are), framed, with the frames the game cuts from
// it drawn over it and a label; below them screens composed from the sheets,
// in German and, with ENDIR, again in English.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Kontakt.h"

namespace {

// One bitmap with its place on the contact sheet. w() and h() give the whole cell, including the
// label band above the picture, while x and y are the picture's own top left corner, below that
// band.
struct Eintrag {
  std::string name;  // as on disk
  std::string klein; // lower case
  kunst::Bild bild;
  std::string fehler;
  int v = 1;
  int x = 0, y = 0;  // place of the picture on the sheet
  // Narrow pictures still take 300 pixels, so that their labels have room beside the next cell.
  int w() const { return std::max(bild.w * v, 300); }
  int h() const { return bild.h * v + Beschriftung; }
  static constexpr int Beschriftung = 36;
};

constexpr int Breite = 2400, Rand = 16;

// The tests run from small to large. A 330 x 110 sheet gets 4x and becomes 1320 wide; at 331 x 110
// it gets 2x, and anything wider than 520 stays as it is.
int Vergroesserung(const kunst::Bild& b) {
  if (b.w <= 330 && b.h <= 110) return 4;
  if (b.w <= 520) return 2;
  return 1;
}

void Bild(cairo_t* cr, const kunst::Bild& b, double x, double y, int v) {
  // The surface belongs to this function and is released at its end, after the painting is done.
  cairo_surface_t* s = kunst::AlsFlaeche(b);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, v, v);
  cairo_set_source_surface(cr, s, 0, 0);
  // The filter belongs to the source pattern, so it has to be set after the source.
  // Nearest-neighbour sampling keeps the magnified pixels as hard-edged squares.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

void Beschriften(cairo_t* cr, const std::string& t, double x, double y, double groesse, bool fett) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         fett ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, groesse);
  // x and y give the start of the baseline, so the letters stand above y. The text colour stays
  // set in the context, and later drawing must choose its own.
  cairo_set_source_rgb(cr, 0.9, 0.93, 0.9);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, t.c_str());
}

// Reads every BMP of ordner into eintraege (names after praefix) and
// blaetter (by lower-case file name).
void Lies(const std::string& ordner, const std::string& praefix, std::vector<Eintrag>& eintraege,
          std::map<std::string, kunst::Bild>& blaetter) {
  for (const auto& e : std::filesystem::directory_iterator(ordner)) {
    std::string klein = e.path().filename().string();
    std::transform(klein.begin(), klein.end(), klein.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (klein.size() < 4 || klein.substr(klein.size() - 4) != ".bmp") continue;
    Eintrag n;
    n.name = praefix + e.path().filename().string();
    n.klein = klein;
    try {
      n.bild = kunst::LeseBmp(e.path().string());
      blaetter[klein] = n.bild;
    } catch (const std::exception& f) {
      n.fehler = f.what();
      n.bild = kunst::Bild(300, 40);
    }
    n.v = Vergroesserung(n.bild);
    eintraege.push_back(std::move(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s BILDERDIR OUT.png [ENDIR]\n", argv[0]);
    return 2;
  }
  try {
    std::vector<Eintrag> eintraege;
    std::map<std::string, kunst::Bild> blaetter;
    Lies(argv[1], "", eintraege, blaetter);
    // The English screens: the German sheets with their English twins in place.
    std::map<std::string, kunst::Bild> englisch = blaetter;
    if (argc == 4) Lies(argv[3], std::string(kunst::EnglischOrdner) + "/", eintraege, englisch);
    // Shelves: tallest first, left to right; an English twin after its German sheet.
    std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
      return a.h() != b.h() ? a.h() > b.h() : a.klein != b.klein ? a.klein < b.klein : a.name.size() < b.name.size();
    });
    int x = Rand, y = Rand + 40, regal = 0;
    for (Eintrag& e : eintraege) {
      if (x > Rand && x + e.w() > Breite - Rand) {
        x = Rand;
        y += regal + Rand;
        regal = 0;
      }
      e.x = x;
      e.y = y + Eintrag::Beschriftung;
      x += e.w() + Rand;
      regal = std::max(regal, e.h());
    }
    y += regal + 2 * Rand;
    std::vector<kontakt::Bildschirm> schirme = kontakt::Probebilder(blaetter, kunst::Sprache::Deutsch);
    if (argc == 4)
      for (kontakt::Bildschirm& b : kontakt::Probebilder(englisch, kunst::Sprache::Englisch))
        schirme.push_back({"English: " + b.titel, std::move(b.bild)});
    const int proReihe = (Breite - Rand) / (640 + Rand);
    const int reihen = (int(schirme.size()) + proReihe - 1) / proReihe;
    const int hoehe = y + 40 + reihen * (480 + Eintrag::Beschriftung + Rand) + Rand;

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Breite, hoehe);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.19);
    cairo_paint(cr);
    Beschriften(cr, std::string("Quorvane: bitmaps in ") + argv[1] + (argc == 4 ? std::string(" and ") + argv[3] : ""),
                Rand, Rand + 18, 20, true);
    for (const Eintrag& e : eintraege) {
      std::string titel = e.name + "   " + std::to_string(e.bild.w) + " x " + std::to_string(e.bild.h);
      if (e.v > 1) titel += "   (" + std::to_string(e.v) + "x)";
      Beschriften(cr, titel, e.x, e.y - 21, 13, true);
      Beschriften(cr, kontakt::Notiz(e.klein), e.x, e.y - 6, 11, false);
      if (!e.fehler.empty()) {
        Beschriften(cr, e.fehler, e.x, e.y + 20, 12, false);
        continue;
      }
      Bild(cr, e.bild, e.x, e.y, e.v);
      // The sheet's edge, then the frames the game cuts from it.
      cairo_set_line_width(cr, 1);
      cairo_set_source_rgb(cr, 0.45, 0.48, 0.5);
      cairo_rectangle(cr, e.x - 0.5, e.y - 0.5, e.bild.w * e.v + 1, e.bild.h * e.v + 1);
      cairo_stroke(cr);
      cairo_set_source_rgba(cr, 1.0, 0.2, 0.85, 0.75);
      for (const kontakt::Rechteck& r : kontakt::Rahmen(e.klein)) {
        cairo_rectangle(cr, e.x + r.x * e.v + 0.5, e.y + r.y * e.v + 0.5, r.w * e.v - 1, r.h * e.v - 1);
        cairo_stroke(cr);
      }
    }
    Beschriften(cr, "Screens composed from the bitmaps", Rand, y + 18, 20, true);
    y += 40;
    for (size_t i = 0; i < schirme.size(); ++i) {
      const int sx = Rand + int(i % proReihe) * (640 + Rand);
      const int sy = y + int(i / proReihe) * (480 + Eintrag::Beschriftung + Rand) + Eintrag::Beschriftung;
      Beschriften(cr, schirme[i].titel, sx, sy - 10, 13, true);
      Bild(cr, schirme[i].bild, sx, sy, 1);
    }
    cairo_destroy(cr);
    kunst::SchreibePng(argv[2], s);
    cairo_surface_destroy(s);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kontaktbogen: %s\n", e.what());
    return 1;
  }
  return 0;
}
